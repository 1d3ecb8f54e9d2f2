// Menus and progression: which of a level's three medals a podium or a medal badge stands for, and how
// their data blocks choose it.
#pragma once

#include "ui/LevelInfo.h"

class JsonReader;

enum class MedalMode
{
    TIME,
    COLLECTABLE,
    FINISH,
};

// "CheckTimer" (bool) true gives the time medal; otherwise "CheckCollectable" (bool) true gives the
// collectable medal; otherwise the finish medal. Both keys are required: a missing or malformed one is
// reported and clears the reader's Ok(), and `mode` is left unchanged.
bool ReadMedalMode(JsonReader& block, MedalMode& mode);

// The record's flag for `mode`: time kept, collectable collected, or level finished.
bool MedalFlag(const LevelInfo& record, MedalMode mode);
