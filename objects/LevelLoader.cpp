/*
 * Builds game objects from JSON: an archetype file becomes one object made of component blocks,
 * and a level file becomes a series of placed objects. Both open their file through the shared
 * JsonFile and need a root object named after it. For a level the camera is set up first; then
 * each entry is read in full, its object created, its settings handed to the behaviors and its
 * partner linked. Placement values carry over from one accepted entry to the next, so the order of
 * entries in the file matters.
 */
#include "objects/LevelLoader.h"

#include "behaviors/Behavior.h"
#include "behaviors/BehaviorDoor.h"
#include "behaviors/BehaviorLoadLevel.h"
#include "behaviors/BehaviorMovingPlatform.h"
#include "engine/FileUtils.h"
#include "engine/GSM.h"
#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"
#include "objects/ComponentFactory.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorScroll.h"
#include "ui/BehaviorSplash.h"

#include <utility>
#include <vector>

namespace
{
constexpr float kDefaultZoom = 32.0f;
constexpr float kTransitionSeconds = 2.0f;

void ReportMissingRoot(const std::string& name)
{
    JsonFile::Shared().ReportError("root",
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
        json.ReportError("component [" + name + "]", "no component has that name; the block is skipped");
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
    // Attaching comes before reading, so ReadJSON runs with the component already on its object,
    // beside those from earlier blocks but not those from later ones. A duplicate stays in `made`
    // and is destroyed when this function returns.
    const bool attached = !object.HasComponent(component->GetType());
    if (attached)
    {
        object.Attach(std::move(made));
    }
    // ReadJSON takes no argument, so the block is handed over as the current member. It is cleared
    // straight afterwards so that the pointer does not stay set once this block is done.
    json.SetCurrentMember(&member);
    const bool ok = component->ReadJSON();
    json.SetCurrentMember(nullptr);
    if (attached && !ok)
    {
        // The reader has written the line naming the key; the component goes.
        object.RemoveComponent(component);
    }
}

// Values an entry inherits when it leaves them out. Scale starts at 0 by 0, so objects are created
// with that until some entry gives one. A carried move goal reaches a door only if the door's own
// entry has the "MoveGoal" key.
struct CarriedValues
{
    Point3d translation{0, 0, 0};
    Vector2d scale{0, 0};
    float rotation = 0.0f;
    Point3d moveGoal{0, 0, 0};
};

// What one level entry says, read and checked before anything is created.
struct LevelEntry
{
    CarriedValues carried;
    bool hasMoveGoal = false;
    bool hasCameraSize = false;
    int cameraSize = 0;
    bool hasNextLevel = false;
    std::string nextLevel;
    bool hasPrevLevel = false;
    std::string prevLevel;
    bool hasMovementSpeed = false;
    float movementSpeed = 0.0f;
    float pauseTime = 0.0f;
    int cogId = 0;
};

// Expects `read.carried` to hold the inherited values already, and a block the caller has found to
// be an object. A bad value does not end the reading: the remaining keys are still gone through,
// and the reader's Ok() at the end decides for the whole entry.
bool ReadLevelEntry(JsonReader& entry, LevelEntry& read)
{
    for (const JsonMember& member : entry.Block()->GetObject())
    {
        const std::string name = member.name.GetString();
        if (name == "Translation")
        {
            entry.PointValue(member.value, "Translation", read.carried.translation);
        }
        else if (name == "Scale")
        {
            entry.Vector2Value(member.value, "Scale", read.carried.scale);
        }
        else if (name == "MoveGoal")
        {
            read.hasMoveGoal = true;
            entry.PointValue(member.value, "MoveGoal", read.carried.moveGoal);
        }
    }
    entry.OptionalFloat("Rotation", read.carried.rotation);
    int unusedId = 0;
    entry.OptionalInt("ID", unusedId);
    read.hasCameraSize = entry.Has("CameraSize");
    if (entry.OptionalInt("CameraSize", read.cameraSize) && read.hasCameraSize && read.cameraSize <= 0)
    {
        // The camera width divides the projection: a width of 0 or less would show nothing at all.
        entry.Fail("CameraSize", "must be above 0");
    }
    read.hasNextLevel = entry.Has("NextLevel");
    entry.OptionalString("NextLevel", read.nextLevel);
    read.hasPrevLevel = entry.Has("PrevLevel");
    entry.OptionalString("PrevLevel", read.prevLevel);
    read.hasMovementSpeed = entry.Has("MovementSpeed");
    // "PauseTime" is looked at only beside "MovementSpeed"; on its own it is not read, and the
    // platform keeps the pause it has.
    if (read.hasMovementSpeed)
    {
        entry.Float("MovementSpeed", read.movementSpeed);
        entry.Float("PauseTime", read.pauseTime);
    }
    entry.OptionalInt("CogID", read.cogId);
    return entry.Ok();
}

// Objects waiting for their "CogID" partner while one level file is read. Pointers are to objects of the
// level being loaded and live only for the read.
using CogList = std::vector<std::pair<int, GameObject*>>;

// The link goes one way: `object` learns of `partner`, not the reverse. An object without a
// behavior is left as it is.
void LinkBehavior(GameObject* object, GameObject* partner)
{
    if (Behavior* behavior = object->GetComponent<Behavior>())
    {
        behavior->SetLinkedObject(partner);
    }
}

// Links each object with a negative id to the one with the matching positive id, whichever comes
// first in the file. For the ids -3, -3, 3, -3 the first two wait in the list; 3 is linked to
// both, removes them and stays; the last -3 finds it at once and is not stored. If two objects
// share a positive id, later negatives get the first.
void PairCogs(CogList& cogs, int id, GameObject* object)
{
    if (id < 0)
    {
        for (const auto& [pairId, pairObject] : cogs)
        {
            if (pairId == -id)
            {
                LinkBehavior(object, pairObject);
                return;
            }
        }
        cogs.emplace_back(id, object);
        return;
    }
    for (auto it = cogs.begin(); it != cogs.end();)
    {
        if (it->first == -id)
        {
            LinkBehavior(it->second, object);
            it = cogs.erase(it);
        }
        else
        {
            ++it;
        }
    }
    cogs.emplace_back(id, object);
}

void SetCurrentStateZoom(float zoom)
{
    if (GameState* state = GSM::GetCurrentState())
    {
        state->SetCameraZoom(zoom);
    }
}

// Looks up "Main Camera" ahead of the entry loop, because the camera move below needs the zoom
// wherever that entry stands in the file.
void SetupLevelCamera(const JsonValue& levelObject)
{
    // A bad "CameraSize" is reported once, by the entry loop; here it only falls back to the default.
    float zoom = kDefaultZoom;
    const auto camera = levelObject.FindMember("Main Camera");
    if (camera != levelObject.MemberEnd() && camera->value.IsObject())
    {
        const auto size = camera->value.FindMember("CameraSize");
        if (size != camera->value.MemberEnd() && size->value.IsInt() && size->value.GetInt() > 0)
        {
            zoom = static_cast<float>(size->value.GetInt());
        }
    }
    SetCurrentStateZoom(zoom);

    if (!GSM::HasChangedState())
    {
        return;
    }
    Point3d target = Graphics::GetCameraPosition();
    float duration = 0.0f;
    const GSM::TransitionInfo transition = GSM::GetTransitionInfo();
    if (transition.transition)
    {
        // Moves the target right by half of each width, so that views of the two widths would meet
        // edge to edge. With a zoom of 32 and a saved zoom of 40 that is 16 + 20 = 36 units.
        target.x += zoom * 0.5f + 0.5f * transition.savedZoom;
        duration = kTransitionSeconds;
    }
    Graphics::MoveCamera(target, duration, zoom);
}

// GetComponent gives null for a behavior of another class, so a setting the object has no use for
// is passed over without a report.
void ApplyEntryToBehavior(GameObject* object, const LevelEntry& entry)
{
    // Per-object settings of exits, buttons, doors and moving platforms reach their behaviors here.
    if (auto* exit = object->GetComponent<BehaviorLoadLevel>())
    {
        if (entry.hasNextLevel)
        {
            exit->SetNextLevel(entry.nextLevel);
        }
        if (entry.hasPrevLevel)
        {
            exit->SetPrevLevel(entry.prevLevel);
        }
    }
    // Menu screens name their targets per object too, so one archetype serves every screen.
    if (entry.hasNextLevel)
    {
        if (auto* button = object->GetComponent<BehaviorButton>())
        {
            button->SetNextLevel(entry.nextLevel);
        }
        else if (auto* splash = object->GetComponent<BehaviorSplash>())
        {
            splash->SetNextLevel(entry.nextLevel);
        }
        else if (auto* scroll = object->GetComponent<BehaviorScroll>())
        {
            scroll->SetNextLevel(entry.nextLevel);
        }
    }
    if (auto* door = object->GetComponent<BehaviorDoor>(); door != nullptr && entry.hasMoveGoal)
    {
        door->SetMoveGoal(entry.carried.moveGoal);
    }
    if (auto* platform = object->GetComponent<BehaviorMovingPlatform>();
        platform != nullptr && entry.hasMovementSpeed)
    {
        platform->SetMovementSpeed(entry.movementSpeed);
        platform->SetPauseTime(entry.pauseTime);
    }
}
} // namespace

std::unique_ptr<GameObject> LoadArchetype(const std::string& path)
{
    const std::string name = FileStem(path);
    JsonFile& json = JsonFile::Shared();
    if (!json.Open(path))
    {
        // This line is for a file that could not be opened; one that opened but did not parse gets
        // no message here.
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
        json.ReportError("root member [" + name + "]",
                         "must be an object of component blocks; the file is skipped");
        return nullptr;
    }

    auto object = std::make_unique<GameObject>(name);
    // A block that fails costs the object only that component: the archetype is still returned
    // with the others.
    for (const JsonMember& member : root->GetObject())
    {
        AddComponentFromBlock(*object, member);
    }
    return object;
}

// Returns the "IsGameLevel" flag, so false means either a file that could not be used or a level
// that was loaded without the flag set.
bool LoadLevelFile(const std::string& levelName)
{
    const std::string path = "..\\Assets\\Levels\\" + levelName + ".json";
    JsonFile& json = JsonFile::Shared();
    if (!json.Open(path))
    {
        if (!json.FailedToParse())
        {
            Trace::Stream() << "FACTORY: level file: " << levelName << "Failed to open!";
        }
        return false;
    }
    const JsonValue* root = json.RootMember(levelName);
    if (root == nullptr)
    {
        ReportMissingRoot(levelName);
        return false;
    }
    if (!root->IsObject())
    {
        json.ReportError("root member [" + levelName + "]",
                         "must be an object of level entries, file skipped");
        return false;
    }

    bool isGameLevel = false;
    CarriedValues carried;
    CogList cogs;
    SetupLevelCamera(*root);

    for (const JsonMember& member : root->GetObject())
    {
        const std::string name = member.name.GetString();
        // The flag is a plain value among the entries, so it is taken out before the check below
        // that skips whatever is not an object.
        if (name == "IsGameLevel")
        {
            JsonReader level(root, levelName, "the level is not a game level");
            level.BoolValue(member.value, "IsGameLevel", isGameLevel);
            continue;
        }
        JsonReader entryReader(&member.value, levelName + "/" + name);
        LevelEntry entry;
        entry.carried = carried;
        if (!entryReader.IsObject() || !ReadLevelEntry(entryReader, entry))
        {
            continue;
        }
        // Kept only once the entry has been accepted. If A sets a scale of 2 by 2 and B gives only
        // a translation, B is also 2 by 2; if B is rejected, the next entry still starts from A's
        // values.
        carried = entry.carried;

        // An entry with a camera size creates no object, whatever its name, but a translation or
        // scale in it has already been carried on to the entries after it.
        if (entry.hasCameraSize)
        {
            SetCurrentStateZoom(static_cast<float>(entry.cameraSize));
            continue;
        }
        GameObject* object = CreateLevelObject(name, carried.translation, carried.scale, carried.rotation);
        if (object == nullptr)
        {
            continue;
        }
        ApplyEntryToBehavior(object, entry);
        // 0 stands for no partner, since the sign of the id tells the two sides of a pair apart.
        if (entry.cogId != 0)
        {
            PairCogs(cogs, entry.cogId, object);
        }
    }
    return isGameLevel;
}
