/*
 * Chooses a medal kind from two data flags and reads the matching flag out of a level's record.
 */
#include "ui/MedalMode.h"

#include "engine/JsonFile.h"

bool ReadMedalMode(JsonReader& block, MedalMode& mode)
{
    bool checkTimer = false;
    bool checkCollectable = false;
    const bool timer = block.Bool("CheckTimer", checkTimer);
    const bool collectable = block.Bool("CheckCollectable", checkCollectable);
    // Both keys were read before this test, so a bad first key does not keep the second from being
    // checked.
    if (!timer || !collectable)
    {
        return false;
    }
    // With both flags true the timer wins.
    mode = checkTimer ? MedalMode::TIME : checkCollectable ? MedalMode::COLLECTABLE : MedalMode::FINISH;
    return true;
}

bool MedalFlag(const LevelInfo& record, MedalMode mode)
{
    switch (mode)
    {
    case MedalMode::TIME:
        // True by default even for an unfinished level, so a caller showing earned medals must
        // look at finished first.
        return record.time;
    case MedalMode::COLLECTABLE:
        return record.collected;
    case MedalMode::FINISH:
        return record.finished;
    }
    return false;
}
