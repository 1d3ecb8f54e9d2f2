// Game objects: reading archetype and level files. An archetype file's root has one member named after
// the file's stem whose members are component blocks, created in file order. A level file's root has
// one member named after the level whose members are object entries (names may repeat: each is one
// object), "IsGameLevel", and "Main Camera". Translation, scale, rotation and move goal are carried
// from entry to entry: an entry that omits one uses the last value given.
#pragma once

#include <memory>
#include <string>

class GameObject;

// The archetype in the file at the game path `path`, or null when the file cannot be read (reported).
// A component block with no creator, or one its component reports malformed, is reported and skipped.
std::unique_ptr<GameObject> LoadArchetype(const std::string& path);

// Where a level file's camera goes: a level loaded for play moves the camera and sets its state's zoom; a
// level read apart (for the data checker while the game runs) leaves both as they are.
enum class LevelPlacement
{
    Play,
    Apart,
};

// Creates the objects of the level file "..\Assets\Levels\" + `levelName` + ".json" in the current
// level's sleep list and sets up the camera. Returns the file's "IsGameLevel" (false when the file cannot
// be read). A malformed entry is reported and skipped, the rest of the file is read.
bool LoadLevelFile(const std::string& levelName, LevelPlacement placement = LevelPlacement::Play);
