/*
 * Turns archetype files into objects and level files into entries, reporting bad data and keeping
 * what can still be used. LoadArchetype builds one object from its component blocks.
 * LevelFileReader opens a level when constructed and gives out one well-formed entry per call to
 * Next, and ReadLevelFile drains such a reader into a whole description. They all parse through
 * the one shared JsonFile, so a level must be read to its end before another file is opened. A
 * text held under a level's name is read in place of its file.
 */
#include "game/LevelLoader.h"

#include "behaviors/BehaviorMovingPlatform.h"
#include "engine/FileUtils.h"
#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "game/ComponentFactory.h"
#include "objects/GameObject.h"
#include "platform/Assert.h"

#include <map>
#include <utility>

namespace
{
constexpr float kDefaultZoom = 32.0f;

void ReportMissingRoot(const std::string& name)
{
    JsonFile::Shared().ReportError("root", "",
                                   "has no member named [" + name + "] (it must be named after the file)");
}

// Builds one component from its block; drops it when the block is malformed or the object already had a
// component of its type.
void AddComponentFromBlock(GameObject& object, const JsonMember& member)
{
    JsonFile& json = JsonFile::Shared();
    const std::string name = member.name.GetString();
    const ComponentCreator* creator = ComponentFactory::Find(name);
    if (creator == nullptr)
    {
        json.ReportError("component [" + name + "]", name,
                         "no component has that name; the block is skipped" +
                             Findings::DidYouMean(name, ComponentFactory::Names()));
        return;
    }
    std::unique_ptr<Component> made = creator->Create(&object);
    if (made == nullptr)
    {
        return;
    }
    // The first component of a type wins; a later one is still read, so its block is checked like any
    // other, and then dropped.
    Component* component = made.get();
    // Tested before attaching, since afterwards the object would have the type in either case.
    const bool attached = !object.HasComponent(component->GetType());
    if (attached)
    {
        // The object owns the component from here on, while the plain pointer above still reaches
        // it for reading; one that is not attached stays with `made` and is destroyed on return.
        object.Attach(std::move(made));
    }
    JsonReader block = JsonReader::ForMember(member);
    const bool ok = component->ReadJSON(block);
    if (attached && !ok)
    {
        // The reader has written the line naming the key; the component goes.
        object.RemoveComponent(component);
    }
    if (!attached)
    {
        // The game drops it in silence (one component of each kind); the author hears of it here.
        Findings::Record({json.Path(), name,
                          std::string("is a second ") + ComponentTypeName(component->GetType()) +
                              " component of the object and is ignored: an object has one of each kind"});
    }
}

// The view's width the first "Main Camera" member gives.
float ReadCameraZoom(const JsonValue& levelObject)
{
    // A bad "CameraSize" is reported once, by the entry loop; here it only falls back to the default.
    float zoom = kDefaultZoom;
    const auto camera = levelObject.FindMember("Main Camera");
    if (camera != levelObject.MemberEnd() && camera->value.IsObject())
    {
        const auto size = camera->value.FindMember("CameraSize");
        // Only a whole number above 0 counts: 20 gives a zoom of 20, while 0 or 20.5 leaves the
        // default of 32.
        if (size != camera->value.MemberEnd() && size->value.IsInt() && size->value.GetInt() > 0)
        {
            zoom = static_cast<float>(size->value.GetInt());
        }
    }
    return zoom;
}
} // namespace

// The root member must carry the file's own name without folder or extension. A bad component
// block costs the object that component only, so the object returned may have fewer components
// than the file lists.
std::unique_ptr<GameObject> LoadArchetype(const std::string& path)
{
    const std::string name = FileStem(path);
    JsonFile& json = JsonFile::Shared();
    if (!json.Open(path))
    {
        if (!json.FailedToParse())
        {
            Trace::Stream() << "FACTORY: archetype file: " << path << " failed to open!\n";
        }
        return nullptr;
    }
    const JsonValue* root = json.RootMember(name);
    if (root == nullptr)
    {
        ReportMissingRoot(name);
        return nullptr;
    }
    if (!root->IsObject())
    {
        json.ReportError("root member [" + name + "]", name,
                         "must be an object of component blocks; the file is skipped");
        return nullptr;
    }

    auto object = std::make_unique<GameObject>(name);
    for (const JsonMember& member : root->GetObject())
    {
        AddComponentFromBlock(*object, member);
    }
    return object;
}

namespace
{
std::map<std::string, std::string>& HeldTexts()
{
    static std::map<std::string, std::string> texts;
    return texts;
}
} // namespace

// A later text for the same level replaces the earlier one. It is used by readers constructed
// after this call, until it is released.
void HoldLevelText(const std::string& levelName, std::string text)
{
    HeldTexts()[levelName] = std::move(text);
}

void ReleaseLevelText(const std::string& levelName)
{
    HeldTexts().erase(levelName);
}

void ReleaseAllLevelTexts()
{
    HeldTexts().clear();
}

LevelFileReader::LevelFileReader(const std::string& levelName)
{
    m_level.name = levelName;
    m_level.path = "..\\Assets\\Levels\\" + levelName + ".json";
    JsonFile& json = JsonFile::Shared();
    const auto held = HeldTexts().find(levelName);
    // The held text is opened under the file's own path, so reports name that path and the check
    // in Next works the same for both sources.
    const bool opened =
        held != HeldTexts().end() ? json.OpenText(m_level.path, held->second) : json.Open(m_level.path);
    if (!opened)
    {
        m_level.read = json.FailedToParse() ? LevelFileRead::Malformed : LevelFileRead::NotOpened;
        if (m_level.read == LevelFileRead::NotOpened)
        {
            Trace::Stream() << "FACTORY: level file: " << levelName << "Failed to open!";
        }
        return;
    }
    // Set ahead of the checks so that both early returns below leave it in place; only a root that
    // is an object turns it into Read.
    m_level.read = LevelFileRead::Malformed;
    const JsonValue* root = json.RootMember(levelName);
    if (root == nullptr)
    {
        ReportMissingRoot(levelName);
        return;
    }
    if (!root->IsObject())
    {
        json.ReportError("root member [" + levelName + "]", levelName,
                         "must be an object of level entries, file skipped");
        return;
    }
    m_level.read = LevelFileRead::Read;
    m_level.cameraZoom = ReadCameraZoom(*root);
    m_root = root;
}

// Fills `read` from one entry, starting from the values carried over from earlier entries. A
// Translation or Scale the entry leaves out keeps the carried value: after an entry at (5, 2, 0),
// one without a Translation is placed at (5, 2, 0) as well. The caller must have checked that the
// entry is an object.
bool LevelFileReader::ReadEntry(JsonReader& entry, Carried& carried, LevelEntry& read)
{
    for (const JsonMember& member : entry.Block()->GetObject())
    {
        const std::string name = member.name.GetString();
        if (name == "Translation")
        {
            entry.PointValue(member.value, "Translation", carried.translation);
        }
        else if (name == "Scale")
        {
            entry.Vector2Value(member.value, "Scale", carried.scale);
            read.givesScale = true;
        }
        else if (name == "MoveGoal")
        {
            entry.PointValue(member.value, "MoveGoal", carried.moveGoal);
        }
    }
    entry.OptionalFloat("Rotation", carried.rotation);
    // The ID is read only so that its type is checked; the value is dropped.
    int unusedId = 0;
    entry.OptionalInt("ID", unusedId);
    int cameraSize = 0;
    if (entry.Has("CameraSize") && entry.Int("CameraSize", cameraSize))
    {
        read.cameraSize = cameraSize;
        if (cameraSize <= 0)
        {
            // The camera width divides the projection: a width of 0 or less would show nothing at all.
            entry.Fail("CameraSize", "must be above 0");
        }
    }
    std::string level;
    if (entry.Has("NextLevel") && entry.String("NextLevel", level))
    {
        read.settings.nextLevel = level;
    }
    if (entry.Has("PrevLevel") && entry.String("PrevLevel", level))
    {
        read.settings.prevLevel = level;
    }
    // PauseTime is read only together with MovementSpeed; alone it passes as a known key and has
    // no effect.
    if (entry.Has("MovementSpeed"))
    {
        float speed = 0.0f;
        entry.Float("MovementSpeed", speed);
        entry.Float("PauseTime", read.settings.pauseTime);
        read.settings.movementSpeed = speed;
        BehaviorMovingPlatform::CheckTravel(entry, "MovementSpeed", "PauseTime");
    }
    int cogId = 0;
    if (entry.Has("CogID") && entry.Int("CogID", cogId))
    {
        read.cogId = cogId;
    }
    // A key read above must be listed here too, or entries that use it would be reported.
    entry.CheckKnownKeys({"Translation", "Scale", "Rotation", "MoveGoal", "ID", "CameraSize", "NextLevel",
                          "PrevLevel", "MovementSpeed", "PauseTime", "CogID"});
    read.translation = carried.translation;
    read.scale = carried.scale;
    read.rotation = carried.rotation;
    return entry.Ok();
}

bool LevelFileReader::Next(LevelEntry& entry)
{
    // The level object lives in the shared document: another file opened since would have replaced it.
    GAME_ASSERT(m_root == nullptr || JsonFile::Shared().Path() == m_level.path, "LevelFileReader");
    while (m_root != nullptr && m_nextMember < m_root->MemberCount())
    {
        const JsonMember& member = *(m_root->MemberBegin() + m_nextMember);
        // Moves on before the member is judged, so a skipped one is not met again at the next
        // call.
        ++m_nextMember;
        const std::string name = member.name.GetString();
        // This flag sits among the entries and may come last, so the level's isGameLevel is final
        // only once Next has returned false.
        if (name == "IsGameLevel")
        {
            JsonReader level(m_root, m_level.name, "the level is not a game level");
            level.BoolValue(member.value, "IsGameLevel", m_level.isGameLevel);
            continue;
        }
        // A malformed entry places nothing: the object is not created at all.
        JsonReader reader(&member.value, m_level.name + "/" + name, "the object is not created at all");
        // Works on a copy, so a malformed entry passes nothing on. If A is at x = 3, B gives x = 9
        // but fails on another key, and C has no Translation, C is placed at x = 3.
        Carried carried = m_carried;
        LevelEntry read;
        read.name = name;
        if (!reader.IsObject() || !ReadEntry(reader, carried, read))
        {
            continue;
        }
        m_carried = carried;
        entry = std::move(read);
        return true;
    }
    return false;
}

LevelDescription ReadLevelFile(const std::string& levelName)
{
    LevelFileReader reader(levelName);
    std::vector<LevelEntry> entries;
    LevelEntry entry;
    while (reader.Next(entry))
    {
        entries.push_back(std::move(entry));
    }
    // Taken after the loop because Next may still change the level's fields while it reads. For a
    // file that could not be read the entries are empty, and the `read` field tells why.
    LevelDescription level = reader.Level();
    level.entries = std::move(entries);
    return level;
}
