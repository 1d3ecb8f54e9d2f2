#include "behaviors/Behavior.h"
#include "engine/JsonFile.h"
#include "game/Engine.h"
#include "game/Factory.h"
#include "game/FactoryState.h"
#include "game/GSM.h"
#include "game/GameState.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"
#include "ui/BehaviorScroll.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

using namespace FactoryParts;

namespace
{
constexpr float kTransitionSeconds = 2.0f;

// Objects waiting for their "CogID" partner while one level file is placed. Pointers are to objects of
// the level being loaded and live only for the placing.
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

// Moves the camera to the level's view: at once when the game starts, or, after a state change with a
// transition, over two seconds to a view just right of the old one.
void SetupLevelCamera(float zoom, LevelPlacement placement)
{
    if (placement == LevelPlacement::Apart)
    {
        return;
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
        target.x += zoom * 0.5f + 0.5f * transition.savedZoom;
        duration = kTransitionSeconds;
    }
    Graphics::MoveCamera(target, duration, zoom);
}

void ApplyEntryToBehavior(GameObject* object, const LevelEntry& entry, const JsonReader& reader)
{
    const LevelEntrySettings& settings = entry.settings;
    if (settings.nextLevel)
    {
        reader.Refer("NextLevel", ReferenceKind::GameState, *settings.nextLevel);
    }
    if (settings.prevLevel)
    {
        reader.Refer("PrevLevel", ReferenceKind::GameState, *settings.prevLevel);
    }
    Behavior* behavior = object->GetComponent<Behavior>();
    const auto takes = [behavior](std::string_view key)
    { return behavior != nullptr && behavior->TakesEntryKey(key); };
    if (settings.nextLevel && !takes("NextLevel"))
    {
        reader.Note("NextLevel", "has no effect: only exits and buttons take it from a level (splash and "
                                 "scrolling screens name theirs in their archetypes)");
    }
    if (settings.prevLevel && !takes("PrevLevel"))
    {
        reader.Note("PrevLevel", "has no effect: only level exits have a previous level");
    }
    if (behavior == nullptr)
    {
        return;
    }
    // Each behavior takes what it knows of the entry, so one archetype serves every level and screen.
    behavior->TakeEntry(settings);
}

// What placing one level file keeps from entry to entry.
struct Placing
{
    const LevelDescription& level;
    LevelPlacement placement;
    CogList cogs;
    // The ids whose objects found their partner.
    std::set<int> linkedCogs;
    // The level has been told to be full: said once, at the first entry refused.
    bool toldFull = false;
};

// One entry's object, copied from its archetype into the current level's sleep list; null when the
// entry places nothing (a camera entry, an archetype nobody has, a full level).
GameObject* PlaceEntry(const LevelEntry& entry, Placing& placing)
{
    const LevelDescription& level = placing.level;
    const std::string& name = entry.name;
    JsonReader entryReader(nullptr, level.name + "/" + name);
    if (entry.cameraSize)
    {
        if (placing.placement == LevelPlacement::Play)
        {
            SetCurrentStateZoom(static_cast<float>(*entry.cameraSize));
        }
        return nullptr;
    }
    GameObject* object = CreateLevelObject(name, entry.translation, entry.scale, entry.rotation);
    if (object == nullptr)
    {
        if (name == "Main Camera")
        {
            // The camera's width is a required key like any other: reported with file and key.
            entryReader.SetConsequence("the view keeps its width of 32");
            entryReader.Fail("CameraSize", "required key is missing");
        }
        else if (Factory::GetArchetypes()->Find(name) != nullptr)
        {
            // The archetype is there: the level is full.
            if (!placing.toldFull)
            {
                placing.toldFull = true;
                entryReader.Note("", "is past the " + std::to_string(Factory::kMaxLevelObjects) +
                                         " objects a level may hold, so neither it nor any later entry "
                                         "places anything; split the level, or use larger pieces");
            }
        }
        else
        {
            // The game skips such an entry without a word; only the data checker tells the author.
            entryReader.Note("", "no archetype is named \"" + name + "\", so the entry places nothing" +
                                     Findings::DidYouMean(name, ArchetypeNames()));
        }
        return nullptr;
    }
    ApplyEntryToBehavior(object, entry, entryReader);
    NoteUnholdableScale(entryReader, name, entry.scale);
    WarnOutsideView(entryReader, *object, level.cameraZoom);
    if (entry.cogId && *entry.cogId != 0)
    {
        const int id = *entry.cogId;
        if (PairCogs(placing.cogs, id, object))
        {
            placing.linkedCogs.insert(id < 0 ? -id : id);
        }
    }
    return object;
}
} // namespace

// The reports below name the entry as the loader does: the shared document still holds the level's file
// while it is placed.
PlacedLevel FactoryParts::PlaceLevel(LevelFileReader& reader, LevelPlacement placement)
{
    PlacedLevel placed;
    const LevelDescription& level = reader.Level();
    if (level.read == LevelFileRead::NotOpened)
    {
        Engine::CheckAssetsFolder();
    }
    if (level.read == LevelFileRead::Read)
    {
        SetupLevelCamera(level.cameraZoom, placement);
        Placing placing{level, placement, {}, {}, false};
        LevelEntry entry;
        while (reader.Next(entry))
        {
            placed.objectOfEntry.push_back(PlaceEntry(entry, placing));
            placed.description.entries.push_back(std::move(entry));
        }
        ReportUnpairedCogs(placing.cogs, placing.linkedCogs, level.name);
    }
    std::vector<LevelEntry> entries = std::move(placed.description.entries);
    placed.description = reader.Level();
    placed.description.entries = std::move(entries);
    return placed;
}
