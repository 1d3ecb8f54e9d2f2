// Menus and progression: the three medal flags of one level, as the run of the level left them.
#pragma once

struct LevelInfo
{
    // The time medal: the level's timer had not run out when the level was finished.
    bool time = true;
    // The collectable medal: a collectable was collected in this run.
    bool collected = false;
    // The exit was used in this run.
    bool finished = false;
};
