// Level editor: a level file as its author wrote it. The document keeps every member of the file in
// file order, the keys the loader knows as typed values and anything else (an unknown key, a value the
// loader would refuse) as its JSON text, so that writing the document back loses nothing. It sits
// above the object model: the editor changes the document and the game loads what the document writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DocumentPoint
{
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const DocumentPoint&) const = default;
};

struct DocumentVector
{
    double x = 0;
    double y = 0;
    bool operator==(const DocumentVector&) const = default;
};

// A key of an entry kept as it was read: its name and its value as compact JSON text.
struct RawField
{
    std::string key;
    std::string json;
    bool operator==(const RawField&) const = default;
};

// One member of the level's object: an object entry (an archetype's name, or "Main Camera"), the
// "IsGameLevel" flag, or a member whose value is no object, kept as text.
struct LevelMember
{
    enum class Kind
    {
        Entry,
        GameLevelFlag,
        Raw,
    };
    Kind kind = Kind::Entry;
    std::string name;

    // GameLevelFlag
    bool isGameLevel = false;
    // Raw: the whole value
    std::string rawJson;

    // Entry: each key the loader reads, when the entry gives it.
    std::optional<DocumentPoint> translation;
    std::optional<DocumentVector> scale;
    std::optional<double> rotation;
    std::optional<DocumentPoint> moveGoal;
    std::optional<double> movementSpeed;
    std::optional<double> pauseTime;
    std::optional<std::string> nextLevel;
    std::optional<std::string> prevLevel;
    std::optional<int> cogId;
    std::optional<int> cameraSize;
    std::optional<int> id;
    // Keys the loader does not know, second copies of a key, and known keys whose value the loader
    // would refuse, in file order.
    std::vector<RawField> otherFields;
    // A known key held a value the loader refuses: the game skips the whole entry.
    bool refusedByLoader = false;

    bool operator==(const LevelMember&) const = default;

    static LevelMember Object(std::string archetype, DocumentPoint place, DocumentVector scale);
};

// The place, scale and turn an entry's object gets once the values carried from earlier entries are
// filled in.
struct ResolvedPlacement
{
    DocumentPoint translation;
    DocumentVector scale;
    double rotation = 0;
};

class LevelDocument
{
public:
    // Reads the text of a level file. False, with `problem` saying why, when the text is not JSON, its
    // root is not an object or it has no object member named `levelName`.
    static bool Parse(const std::string& text, const std::string& levelName, LevelDocument& out,
                      std::string& problem);

    const std::string& LevelName() const { return m_levelName; }
    void SetLevelName(std::string name) { m_levelName = std::move(name); }

    std::vector<LevelMember>& Members() { return m_members; }
    const std::vector<LevelMember>& Members() const { return m_members; }
    // Members of the file's root besides the level's own, kept as text, in file order, with their
    // place: `before` is true for those written ahead of the level's member.
    struct RootMember
    {
        std::string name;
        std::string json;
        bool before = false;
        bool operator==(const RootMember&) const = default;
    };
    const std::vector<RootMember>& OtherRootMembers() const { return m_otherRoot; }

    // Where the game puts the object of member `index`: its own values, or those carried on from the
    // entries before it. Entries the loader skips carry nothing.
    ResolvedPlacement Resolve(std::size_t index) const;
    // Gives member `index` every carried value it relies on as its own, so that removing or changing
    // the entry before it cannot move, resize or turn it.
    void MakePlacementExplicit(std::size_t index);

    bool operator==(const LevelDocument&) const = default;

private:
    std::string m_levelName;
    std::vector<LevelMember> m_members;
    std::vector<RootMember> m_otherRoot;
};
