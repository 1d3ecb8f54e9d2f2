#include "game/LevelLoader.h"

#include "behaviors/Behavior.h"
#include "behaviors/BehaviorDoor.h"
#include "behaviors/BehaviorLoadLevel.h"
#include "behaviors/BehaviorMovingPlatform.h"
#include "engine/FileUtils.h"
#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "game/ComponentFactory.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "ui/BehaviorButton.h"
#include "ui/BehaviorScroll.h"

#include <cmath>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
constexpr float kDefaultZoom = 32.0f;
constexpr float kTransitionSeconds = 2.0f;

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
    const bool attached = !object.HasComponent(component->GetType());
    if (attached)
    {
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
    if (read.hasMovementSpeed)
    {
        entry.Float("MovementSpeed", read.movementSpeed);
        entry.Float("PauseTime", read.pauseTime);
        BehaviorMovingPlatform::CheckTravel(entry, "MovementSpeed", "PauseTime");
    }
    entry.OptionalInt("CogID", read.cogId);
    entry.CheckKnownKeys({"Translation", "Scale", "Rotation", "MoveGoal", "ID", "CameraSize", "NextLevel",
                          "PrevLevel", "MovementSpeed", "PauseTime", "CogID"});
    return entry.Ok();
}

// Objects waiting for their "CogID" partner while one level file is read. Pointers are to objects of the
// level being loaded and live only for the read.
using CogList = std::vector<std::pair<int, GameObject*>>;

void LinkBehavior(GameObject* object, GameObject* partner)
{
    if (Behavior* behavior = object->GetComponent<Behavior>())
    {
        behavior->SetLinkedObject(partner);
    }
}

// Pairs the object with the waiting partners of its id; true when it linked or was linked.
bool PairCogs(CogList& cogs, int id, GameObject* object)
{
    if (id < 0)
    {
        for (const auto& [pairId, pairObject] : cogs)
        {
            if (pairId == -id)
            {
                LinkBehavior(object, pairObject);
                return true;
            }
        }
        cogs.emplace_back(id, object);
        return false;
    }
    bool linked = false;
    for (auto it = cogs.begin(); it != cogs.end();)
    {
        if (it->first == -id)
        {
            LinkBehavior(it->second, object);
            it = cogs.erase(it);
            linked = true;
        }
        else
        {
            ++it;
        }
    }
    cogs.emplace_back(id, object);
    return linked;
}

// At the end of a level file: a "CogID" that found no partner pairs nothing, and the puzzle piece it
// was meant to drive never moves.
void ReportUnpairedCogs(const CogList& cogs, const std::set<int>& linked, const std::string& levelName)
{
    for (const auto& [id, object] : cogs)
    {
        if (linked.count(id < 0 ? -id : id) == 0)
        {
            JsonReader entry(nullptr, levelName + "/" + object->GetName());
            entry.Note("CogID", "no object of the level has CogID " + std::to_string(-id) +
                                    " to pair with this one's " + std::to_string(id));
        }
    }
}

std::string FormatNumber(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::vector<std::string> ArchetypeNames()
{
    std::vector<std::string> names;
    for (const GameObject* archetype : *Factory::GetArchetypes())
    {
        names.push_back(archetype->GetName());
    }
    return names;
}

// A drawn object that lies wholly outside the level's first view is never seen by the player (the
// camera does not follow Vozer); the credits roll is the one object that moves into view by itself.
void WarnOutsideView(const JsonReader& entry, GameObject& object, float zoom)
{
    const auto* transform = object.GetComponent<Transform>();
    if (transform == nullptr || object.GetComponent(SPRITE_RENDER) == nullptr ||
        object.GetComponent<BehaviorScroll>() != nullptr)
    {
        return;
    }
    const Point3d centre = Graphics::GetCameraMoveTarget();
    const float halfWidth = zoom * 0.5f;
    const float halfHeight = zoom * 0.5f / Graphics::GetAspectRatio();
    // The sprite's quad reaches one scale from the object's place on each side.
    const Point3d place = transform->GetTranslation();
    const Vector2d reach(std::fabs(transform->GetScale().x), std::fabs(transform->GetScale().y));
    const float x = place.x - centre.x;
    const float y = place.y - centre.y;
    if (x + reach.x <= -halfWidth || x - reach.x >= halfWidth || y + reach.y <= -halfHeight ||
        y - reach.y >= halfHeight)
    {
        entry.Note("Translation", "the object lies outside the camera's view (x from " +
                                      FormatNumber(-halfWidth) + " to " + FormatNumber(halfWidth) +
                                      ", y from " + FormatNumber(-halfHeight) + " to " +
                                      FormatNumber(halfHeight) + "), so the player never sees it");
    }
}

// An entry's scale times its archetype's that no float can hold: the object keeps the archetype's size.
void NoteUnholdableScale(const JsonReader& entry, const std::string& name, const Vector2d& scale)
{
    const GameObject* archetype = Factory::GetArchetypes()->Find(name);
    const auto* shape = archetype != nullptr ? archetype->GetComponent<Transform>() : nullptr;
    if (shape != nullptr &&
        (!std::isfinite(shape->GetScale().x * scale.x) || !std::isfinite(shape->GetScale().y * scale.y)))
    {
        entry.Note("Scale", "times the archetype's scale is too large for any number the game holds, so the "
                            "object keeps the archetype's size");
    }
}

void SetCurrentStateZoom(float zoom)
{
    if (GameState* state = GSM::GetCurrentState())
    {
        state->SetCameraZoom(zoom);
    }
}

// Returns the zoom the level's camera shows.
float SetupLevelCamera(const JsonValue& levelObject, LevelPlacement placement)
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
    if (placement == LevelPlacement::Apart)
    {
        return zoom;
    }
    SetCurrentStateZoom(zoom);

    if (!GSM::HasChangedState())
    {
        return zoom;
    }
    Point3d target = Graphics::GetCameraPosition();
    float duration = 0.0f;
    const GSM::TransitionInfo transition = GSM::GetTransitionInfo();
    if (transition.transition)
    {
        target.x += zoom * 0.5f + 0.5f * transition.savedZoom;
        duration = kTransitionSeconds;
    }
    Graphics::MoveCamera(target, duration, zoom);
    return zoom;
}

void ApplyEntryToBehavior(GameObject* object, const LevelEntry& entry, const JsonReader& reader)
{
    if (entry.hasNextLevel)
    {
        reader.Refer("NextLevel", ReferenceKind::GameState, entry.nextLevel);
    }
    if (entry.hasPrevLevel)
    {
        reader.Refer("PrevLevel", ReferenceKind::GameState, entry.prevLevel);
    }
    const Component* behavior = object->GetComponent(BEHAVIOR);
    const bool leads = dynamic_cast<const BehaviorLoadLevel*>(behavior) != nullptr;
    if (entry.hasNextLevel && !leads && dynamic_cast<const BehaviorButton*>(behavior) == nullptr)
    {
        reader.Note("NextLevel", "has no effect: only exits and buttons take it from a level (splash and "
                                 "scrolling screens name theirs in their archetypes)");
    }
    if (entry.hasPrevLevel && !leads)
    {
        reader.Note("PrevLevel", "has no effect: only level exits have a previous level");
    }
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
    // Buttons name their targets per object too, so one archetype serves every screen.
    if (auto* button = object->GetComponent<BehaviorButton>(); button != nullptr && entry.hasNextLevel)
    {
        button->SetNextLevel(entry.nextLevel);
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

bool LoadLevelFile(const std::string& levelName, LevelPlacement placement)
{
    const std::string path = "..\\Assets\\Levels\\" + levelName + ".json";
    JsonFile& json = JsonFile::Shared();
    if (!json.Open(path))
    {
        if (!json.FailedToParse())
        {
            Trace::Stream() << "FACTORY: level file: " << levelName << "Failed to open!";
            Engine::CheckAssetsFolder();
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
        json.ReportError("root member [" + levelName + "]", levelName,
                         "must be an object of level entries, file skipped");
        return false;
    }

    bool isGameLevel = false;
    CarriedValues carried;
    CogList cogs;
    std::set<int> linkedCogs;
    const float zoom = SetupLevelCamera(*root, placement);

    for (const JsonMember& member : root->GetObject())
    {
        const std::string name = member.name.GetString();
        if (name == "IsGameLevel")
        {
            JsonReader level(root, levelName, "the level is not a game level");
            level.BoolValue(member.value, "IsGameLevel", isGameLevel);
            continue;
        }
        // A malformed entry places nothing: the object is not created at all.
        JsonReader entryReader(&member.value, levelName + "/" + name, "the object is not created at all");
        LevelEntry entry;
        entry.carried = carried;
        if (!entryReader.IsObject() || !ReadLevelEntry(entryReader, entry))
        {
            continue;
        }
        carried = entry.carried;

        if (entry.hasCameraSize)
        {
            if (placement == LevelPlacement::Play)
            {
                SetCurrentStateZoom(static_cast<float>(entry.cameraSize));
            }
            continue;
        }
        GameObject* object = CreateLevelObject(name, carried.translation, carried.scale, carried.rotation);
        if (object == nullptr)
        {
            if (name == "Main Camera")
            {
                // The camera's width is a required key like any other: reported with file and key.
                int unusedSize = 0;
                entryReader.SetConsequence("the view keeps its width of 32");
                entryReader.Int("CameraSize", unusedSize);
            }
            else
            {
                // The game skips such an entry without a word; only the data checker tells the author.
                entryReader.Note("", "no archetype is named \"" + name + "\", so the entry places nothing" +
                                         Findings::DidYouMean(name, ArchetypeNames()));
            }
            continue;
        }
        ApplyEntryToBehavior(object, entry, entryReader);
        NoteUnholdableScale(entryReader, name, carried.scale);
        WarnOutsideView(entryReader, *object, zoom);
        if (entry.cogId != 0)
        {
            if (PairCogs(cogs, entry.cogId, object))
            {
                linkedCogs.insert(entry.cogId < 0 ? -entry.cogId : entry.cogId);
            }
        }
    }
    ReportUnpairedCogs(cogs, linkedCogs, levelName);
    return isGameLevel;
}
