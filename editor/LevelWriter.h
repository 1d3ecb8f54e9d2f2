// Level editor: writes a level document as a level file, the inverse of the loader. The layout is
// fixed so that a saved file diffs cleanly: the level's object on the root, one member a line in the
// document's order, and inside an entry the keys in one order (Translation, Scale, Rotation, MoveGoal,
// MovementSpeed, PauseTime, NextLevel, PrevLevel, CogID, CameraSize, ID, then any other key as read).
#pragma once

#include "editor/LevelDocument.h"

#include <string>

// The whole text of the level file, ending in a line break.
std::string WriteLevelDocument(const LevelDocument& document);
// The text of one member's value, as it stands on its line.
std::string WriteMemberValue(const LevelMember& member);
