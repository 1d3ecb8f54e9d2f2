// Game objects: reading archetype and level files. An archetype file's root has one member named after
// the file's stem whose members are component blocks, created in file order. A level file's root has
// one member named after the level whose members are object entries (names may repeat: each is one
// object), "IsGameLevel", and "Main Camera". Translation, scale, rotation and move goal are carried
// from entry to entry: an entry that omits one uses the last value given.
//
// The level loader only reads: it returns what the file says, and the object manager (Factory) places
// it, copying the archetypes, setting the camera and pairing the cogs. Reading writes the trace lines of
// malformed data; placing writes the lines of the objects made.
#pragma once

#include "behaviors/Behavior.h"
#include "engine/JsonFile.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameObject;

// The archetype in the file at the game path `path`, or null when the file cannot be read (reported).
// A component block with no creator, or one its component reports malformed, is reported and skipped.
std::unique_ptr<GameObject> LoadArchetype(const std::string& path);

// One well-formed entry of a level file, with the values carried from the entries before it.
struct LevelEntry
{
    // The member's name: the archetype the entry copies.
    std::string name;
    // Where the object goes, before the camera offset; its scale multiplies the archetype's.
    Point3d translation{0, 0, 0};
    Vector2d scale{0, 0};
    float rotation = 0.0f;
    // True when this entry gives "Scale" itself (the others carry the last one given).
    bool givesScale = false;
    // A camera entry: it places nothing and sets the state's camera zoom to this width.
    std::optional<int> cameraSize;
    // What the entry sets on its object's behavior.
    LevelEntrySettings settings;
    // "CogID" as given, 0 included (it pairs nothing); none when the entry has no such key.
    std::optional<int> cogId;
};

// How far the level file was read.
enum class LevelFileRead
{
    Read,
    // The file could not be opened (it is missing, or the Assets folder is).
    NotOpened,
    // It opened but is not JSON, or holds no level object named after the level.
    Malformed,
};

// What a level file says, for the object manager to place and the data checker to check.
struct LevelDescription
{
    std::string name;
    // The game path the file was read from.
    std::string path;
    LevelFileRead read = LevelFileRead::NotOpened;
    // "IsGameLevel"; false when the file was not read.
    bool isGameLevel = false;
    // The view's width from the first "Main Camera" member, or 32 without a good one.
    float cameraZoom = 32.0f;
    // In file order; a malformed entry is reported and left out, and carries nothing to the next.
    std::vector<LevelEntry> entries;
};

// Reads a level file one entry at a time: the object manager places each entry as it is read, so the
// trace tells an entry's problems between the lines of the objects before and after it. Reads through
// the shared JsonFile: nothing else may open a file while the reader is in use.
class LevelFileReader
{
public:
    // Opens the level file "..\Assets\Levels\" + `levelName` + ".json" (or its held text, below) and
    // reads the camera's width. A file that cannot be read is reported and has no entries.
    explicit LevelFileReader(const std::string& levelName);
    LevelFileReader(const LevelFileReader&) = delete;
    LevelFileReader& operator=(const LevelFileReader&) = delete;

    // The level-wide part of the description (its entries stay empty: Next hands them out);
    // "IsGameLevel" is final once Next has returned false.
    const LevelDescription& Level() const { return m_level; }
    // The next well-formed entry; false at the end of the file. A malformed entry is reported and
    // skipped, and carries nothing to the entries after it.
    bool Next(LevelEntry& entry);

private:
    // What an entry that omits a key takes from the entries before it.
    struct Carried
    {
        Point3d translation{0, 0, 0};
        Vector2d scale{0, 0};
        float rotation = 0.0f;
        // Read and checked like the others, though no behavior takes it any more.
        Point3d moveGoal{0, 0, 0};
    };
    // Reads one entry over the values carried so far; false (reported) when it is malformed.
    static bool ReadEntry(JsonReader& block, Carried& carried, LevelEntry& entry);

    LevelDescription m_level;
    // The level object of the shared document, or null when the file was not read.
    const JsonValue* m_root = nullptr;
    rapidjson::SizeType m_nextMember = 0;
    Carried m_carried;
};

// The whole description of the level file of `levelName`, read as LevelFileReader reads it.
LevelDescription ReadLevelFile(const std::string& levelName);

// While a level's text is held, ReadLevelFile reads it in place of the level's file: the level editor
// shows and test-plays the level as it stands, unsaved, and a restart or a death in test play starts
// that same text again. Releasing it goes back to the file.
void HoldLevelText(const std::string& levelName, std::string text);
void ReleaseLevelText(const std::string& levelName);
void ReleaseAllLevelTexts();
