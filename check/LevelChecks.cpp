/*
 * Judges a loaded level by what its objects became: whether it has a player and usable exits,
 * whether its sprites can be seen, and whether CogIDs and lanterns pair up. Each of the four
 * checks appends findings and leaves the level as it is. Three of them start from Pair, which
 * joins every placed object with its entry, so a check can weigh the object's state against what
 * the data said; CheckCogIds reads the entries alone. CheckPlayable passes over levels not marked
 * as game levels. CheckLanternPairs reads the links between objects, so these must be made before
 * it runs.
 */
#include "check/LevelChecks.h"

#include "behaviors/BehaviorLight.h"
#include "behaviors/BehaviorLoadLevel.h"
#include "behaviors/BehaviorPushPad.h"
#include "behaviors/BehaviorSwitch.h"
#include "behaviors/BehaviorVozer.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/Collider.h"
#include "physics/Transform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace
{
// Vozer standing on the floor touches it; deeper than this he is inside it.
constexpr float kInsideDepth = 0.1f;

// The stream writes up to six significant digits and no trailing zeros: 1.5 stays "1.5", where
// std::to_string would give "1.500000".
std::string Number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Ordinal(int n)
{
    // The second test of each pair keeps 11, 12 and 13 regular: 21 gives "21st", but 11 gives
    // "11th" and 112 gives "112th".
    const char* suffix = n % 10 == 1 && n % 100 != 11   ? "st"
                         : n % 10 == 2 && n % 100 != 12 ? "nd"
                         : n % 10 == 3 && n % 100 != 13 ? "rd"
                                                        : "th";
    return std::to_string(n) + suffix;
}

// One object of the level with the entry that made it.
struct Placed
{
    // Neither pointer owns anything; both reach into the LoadedLevel, so a Placed must not outlive
    // it.
    const GameObject* object;
    const LevelEntry* entry;
    // Among the objects of its name, from 1.
    int index;
    // How many objects of the level share its name.
    int ofName;
    // True when this entry or an earlier one gave "Scale".
    bool scaleGiven;
};

// The objects the level's entries placed, in entry order, each with its entry.
std::vector<Placed> Pair(const LoadedLevel& level)
{
    std::vector<Placed> placed;
    if (level.placed == nullptr)
    {
        return placed;
    }
    const std::vector<LevelEntry>& entries = level.placed->description.entries;
    std::map<std::string, int> counts;
    bool scaleGiven = false;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // Updated before the object is looked up, so an entry that placed no object still counts
        // as having given a scale to those after it.
        scaleGiven = scaleGiven || entries[i].givesScale;
        // `objectOfEntry` runs parallel to `entries`. An entry whose object is missing or gone is
        // left out, so `placed` can be shorter than both.
        if (const GameObject* object = level.placed->objectOfEntry[i].Get())
        {
            // The count so far becomes the index: three "Sign" entries get 1, 2 and 3. The total
            // is not known yet, so `ofName` holds 0 until the loop below.
            placed.push_back({object, &entries[i], ++counts[object->Name()], 0, scaleGiven});
        }
    }
    for (Placed& one : placed)
    {
        one.ofName = counts[one.object->Name()];
    }
    return placed;
}

// Gives "Level1/ExitSign/NextLevel", or "Level1/ExitSign" without a key. Objects of one name share
// the same key, which is why several messages also use Which to say which one is meant.
std::string KeyOf(const LoadedLevel& level, const Placed& one, const std::string& key = "")
{
    return level.name + "/" + one.object->Name() + (key.empty() ? "" : "/" + key);
}

// "the 2nd "Sign"" when the level has several, else the name alone.
std::string Which(const Placed& one)
{
    const std::string quoted = "\"" + one.object->Name() + "\"";
    return one.ofName > 1 ? "the " + Ordinal(one.index) + " " + quoted : quoted;
}

bool IsGameLevel(const LoadedLevel& level)
{
    return level.placed != nullptr && level.placed->description.isGameLevel;
}

struct Box
{
    float left, right, bottom, top;
};

// The box around the collider in world coordinates, or nothing when there is no collider or it has
// no world centre. A circle is taken as the square around it, so its corners count as covered. Any
// other kind of collider keeps a half size of 0 and becomes a point, which can overlap a box by 0
// at most and so never counts as inside.
std::optional<Box> BoxOf(const GameObject& object)
{
    const auto* collider = object.GetComponent<Collider>();
    if (collider == nullptr)
    {
        return std::nullopt;
    }
    const std::optional<Point3d> centre = collider->WorldCenter();
    if (!centre)
    {
        return std::nullopt;
    }
    Vector2d half(0, 0);
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
    {
        half = box->GetHalfScale();
    }
    else if (const auto* circle = dynamic_cast<const CircleCollider*>(collider))
    {
        half = Vector2d(circle->GetRadius(), circle->GetRadius());
    }
    return Box{centre->x - half.x, centre->x + half.x, centre->y - half.y, centre->y + half.y};
}

// The length two spans share, or the gap between them as a negative number: 0 to 2 against 1.5 to
// 4 gives 0.5, and 0 to 2 against 3 to 4 gives -1.
float Overlap(float lowA, float highA, float lowB, float highB)
{
    return std::min(highA, highB) - std::max(lowA, lowB);
}

bool IsSolid(const GameObject& object)
{
    const auto* collider = object.GetComponent<Collider>();
    return collider != nullptr && !collider->IsTrigger();
}

// Goes by the name alone, in exact case and at any place in it. A solid object named otherwise is
// not considered by the two checks that use this.
bool IsFloorOrWall(const GameObject& object)
{
    const std::string& name = object.Name();
    return name.find("Floor") != std::string::npos || name.find("Wall") != std::string::npos;
}

void CheckVozerClearOfTheFloor(const LoadedLevel& level, const Placed& vozer,
                               const std::vector<Placed>& placed, std::vector<Finding>& findings)
{
    const std::optional<Box> body = BoxOf(*vozer.object);
    if (!body)
    {
        return;
    }
    for (const Placed& other : placed)
    {
        const std::optional<Box> box = BoxOf(*other.object);
        // `box` is tested before it is read further down. Triggers are passed over because they do
        // not count as solid.
        if (other.object == vozer.object || !box || !IsSolid(*other.object) || !IsFloorOrWall(*other.object))
        {
            continue;
        }
        // Both directions must overlap by more than kInsideDepth. Standing exactly on a floor
        // overlaps it by 0 in height, and standing beside a wall by 0 in width, so neither is
        // reported.
        if (Overlap(body->left, body->right, box->left, box->right) > kInsideDepth &&
            Overlap(body->bottom, body->top, box->bottom, box->top) > kInsideDepth)
        {
            const auto* transform = vozer.object->GetComponent<Transform>();
            // How far the body's underside lies below the object's origin, which turns the
            // obstacle's top into a "y" for the entry. With the origin at 3, the underside at 2
            // and a floor top of 2.5, the distance is 1 and the message advises 3.5.
            const float feetBelow =
                transform != nullptr ? transform->GetTranslation().y - body->bottom : 0.0f;
            findings.push_back({level.file, KeyOf(level, vozer, "Translation"),
                                "Vozer starts inside " + Which(other) +
                                    ": the collisions push him out at once, or trap him; place him with his "
                                    "feet on its top (a \"y\" of " +
                                    Number(box->top + feetBelow) + ")"});
            // Stops at the first obstacle in entry order, so there is one finding at most, and the
            // advised "y" takes only that obstacle into account.
            return;
        }
    }
}

void CheckExitReachable(const LoadedLevel& level, const Placed& exit, const std::vector<Placed>& placed,
                        std::vector<Finding>& findings)
{
    const std::optional<Box> sign = BoxOf(*exit.object);
    if (!sign)
    {
        return;
    }
    // Only the centre of the exit's box is tested, so a sign that is partly sunk into a floor
    // passes. The comparisons below are strict: against a floor from 0 to 2, a centre at 1 is
    // reported and one at exactly 2 is not.
    const float x = (sign->left + sign->right) * 0.5f;
    const float y = (sign->bottom + sign->top) * 0.5f;
    for (const Placed& other : placed)
    {
        const std::optional<Box> box = BoxOf(*other.object);
        if (other.object == exit.object || !box || !IsSolid(*other.object) || !IsFloorOrWall(*other.object))
        {
            continue;
        }
        if (x > box->left && x < box->right && y > box->bottom && y < box->top)
        {
            findings.push_back({level.file, KeyOf(level, exit, "Translation"),
                                "the exit lies inside " + Which(other) +
                                    ", so Vozer can never touch it and the level cannot be finished"});
            return;
        }
    }
}

void CheckExitTarget(const LoadedLevel& level, const Placed& exit, std::vector<Finding>& findings)
{
    // Used without a null check: the caller must pass only objects that have a BehaviorLoadLevel,
    // as CheckPlayable does.
    const auto* behavior = exit.object->GetComponent<BehaviorLoadLevel>();
    const std::string& next = behavior->GetNextLevel();
    // Naming the sandbox outright is a choice (the test levels do); leaving it to the archetype is not.
    const bool named = exit.entry->settings.nextLevel.has_value();
    if (next.empty() || (next == "GS_TEST" && !named))
    {
        findings.push_back(
            {level.file, KeyOf(level, exit),
             "the exit has no \"NextLevel\": touching it leads into the development sandbox "
             "(GS_TEST); give the entry \"NextLevel\": \"GS_...\", the state that comes next"});
    }
    else if (std::find(level.ownStates.begin(), level.ownStates.end(), next) != level.ownStates.end())
    {
        findings.push_back({level.file, KeyOf(level, exit, "NextLevel"),
                            "\"" + next +
                                "\" is this level's own state: touching the exit does nothing and "
                                "the level cannot be finished; name the state that comes next"});
    }
}
} // namespace

void CheckPlayable(const LoadedLevel& level, std::vector<Finding>& findings)
{
    if (!IsGameLevel(level))
    {
        return;
    }
    const std::vector<Placed> placed = Pair(level);
    // Both lists hold addresses of elements of `placed`, so that vector must not change from here
    // on.
    std::vector<const Placed*> vozers;
    std::vector<const Placed*> exits;
    for (const Placed& one : placed)
    {
        if (one.object->GetComponent<BehaviorVozer>() != nullptr)
        {
            vozers.push_back(&one);
        }
        const auto* exit = one.object->GetComponent<BehaviorLoadLevel>();
        // A sign that leads back to the previous level is no exit, so a level with only such signs
        // is reported as having none.
        if (exit != nullptr && !exit->IsPrevLevelSign())
        {
            exits.push_back(&one);
        }
    }
    if (vozers.empty())
    {
        findings.push_back({level.file, level.name,
                            "the game level has no Vozer: nobody can play it; place one \"Vozer\" entry"});
    }
    // Starts at 1 because the first Vozer in entry order is the accepted one. Every further one
    // gets a finding of its own, and only the first is checked against the floor.
    for (std::size_t i = 1; i < vozers.size(); ++i)
    {
        findings.push_back({level.file, KeyOf(level, *vozers[i]),
                            "is a second Vozer: both obey the keys; a level has one Vozer"});
    }
    if (exits.empty())
    {
        findings.push_back({level.file, level.name,
                            "the game level has no exit: it cannot be finished; place an exit sign entry "
                            "(\"ExitSign\") with \"NextLevel\""});
    }
    if (!vozers.empty())
    {
        CheckVozerClearOfTheFloor(level, *vozers.front(), placed, findings);
    }
    // The two checks are independent, so one exit can bring a finding for its target and another
    // for its place.
    for (const Placed* exit : exits)
    {
        CheckExitTarget(level, *exit, findings);
        CheckExitReachable(level, *exit, placed, findings);
    }
}

// Makes two passes over the objects: the first looks for sprites with a scale of 0, the second for
// backdrops that are drawn over other things.
void CheckVisible(const LoadedLevel& level, std::vector<Finding>& findings)
{
    const std::vector<Placed> placed = Pair(level);
    for (const Placed& one : placed)
    {
        const auto* transform = one.object->GetComponent<Transform>();
        if (transform == nullptr || one.object->GetComponent(SPRITE_RENDER) == nullptr)
        {
            continue;
        }
        const Vector2d& scale = transform->GetScale();
        const GameObject* archetype =
            level.archetypes != nullptr ? level.archetypes->Find(one.object->Name()) : nullptr;
        // Stays null when there are no archetypes or none has this name; a zero scale is then held
        // against the level's entry.
        const Transform* shape = archetype != nullptr ? archetype->GetComponent<Transform>() : nullptr;
        // An archetype of scale 0 is the archetype file's finding.
        if ((scale.x != 0.0f && scale.y != 0.0f) ||
            (shape != nullptr && (shape->GetScale().x == 0.0f || shape->GetScale().y == 0.0f)))
        {
            continue;
        }
        // Set for any object with a collider, whatever touching it does; it only adds a clause to
        // the messages.
        const bool deadly = one.object->GetComponent<Collider>() != nullptr;
        const std::string still = deadly ? " (its collider still acts: a hazard still kills)" : "";
        // Tells apart who caused the zero. An entry with its own "Scale" is named for that value,
        // and one without is reported only if no earlier entry gave a scale. If entry 1 gives a
        // scale and entry 2 does not, nothing is reported for entry 2 here.
        if (one.entry->givesScale)
        {
            findings.push_back({level.file, KeyOf(level, one, "Scale"),
                                "gives " + Which(one) + " a scale of " + Number(scale.x) + " x " +
                                    Number(scale.y) + ", so it is not drawn" + still +
                                    "; a scale of 1 keeps the archetype's size"});
        }
        else if (!one.scaleGiven)
        {
            findings.push_back({level.file, KeyOf(level, one),
                                "gives no \"Scale\" and no entry before it did, so it gets the scale 0 x 0 "
                                "and is not drawn" +
                                    still + "; give it \"Scale\": {\"x\": 1, \"y\": 1}"});
        }
    }

    // Larger z is drawn first, further back: a backdrop must lie behind everything else it shares the
    // level with, Vozer above all.
    for (const Placed& backdrop : placed)
    {
        const auto* back = backdrop.object->GetComponent<Transform>();
        if (back == nullptr || backdrop.object->Name().find("Background") == std::string::npos ||
            backdrop.object->GetComponent(SPRITE_RENDER) == nullptr)
        {
            continue;
        }
        const float z = back->GetTranslation().z;
        std::vector<std::string> hidden;
        bool hidesVozer = false;
        for (const Placed& other : placed)
        {
            const auto* transform = other.object->GetComponent<Transform>();
            const bool isVozer = other.object->GetComponent<BehaviorVozer>() != nullptr;
            // Vozer counts even without a sprite component. Other backdrops are left out, and with
            // them the backdrop itself. Only a strictly smaller z passes as in front: against a
            // backdrop at 5, an object at 4 is fine and one at 5 counts as hidden.
            if (transform == nullptr || (other.object->GetComponent(SPRITE_RENDER) == nullptr && !isVozer) ||
                other.object->Name().find("Background") != std::string::npos ||
                transform->GetTranslation().z < z)
            {
                continue;
            }
            if (isVozer)
            {
                hidesVozer = true;
            }
            else if (std::find(hidden.begin(), hidden.end(), other.object->Name()) == hidden.end())
            {
                // Each name is kept once, so the message counts kinds and not objects: three
                // "Sign" and one "Crate" read as "Sign" and 1 other kind.
                hidden.push_back(other.object->Name());
            }
        }
        // Vozer comes first and the other kinds are then not mentioned, so each backdrop gets one
        // finding at most. The advice is the same in both cases.
        if (hidesVozer)
        {
            findings.push_back(
                {level.file, KeyOf(level, backdrop, "Translation"),
                 "the backdrop's z " + Number(z) +
                     " is not above Vozer's, so it is drawn over him and hides the player; "
                     "larger z lies further back: give the backdrop the largest z of the level"});
        }
        else if (!hidden.empty())
        {
            findings.push_back({level.file, KeyOf(level, backdrop, "Translation"),
                                "the backdrop's z " + Number(z) + " is not above that of \"" +
                                    hidden.front() + "\" (and " + std::to_string(hidden.size() - 1) +
                                    " other kind(s)), so it is drawn over them; larger z lies further back: "
                                    "give the backdrop the largest z of the level"});
        }
    }
}

void CheckCogIds(const LoadedLevel& level, std::vector<Finding>& findings)
{
    if (level.placed == nullptr)
    {
        return;
    }
    // Maps each positive id to the name of the first entry that uses it. Negative ids are not
    // recorded, since several driven objects may follow one driver.
    std::map<int, std::string> drivers;
    // Goes through the entries and not the objects, so the id of an entry that placed nothing is
    // checked as well.
    for (const LevelEntry& entry : level.placed->description.entries)
    {
        if (!entry.cogId)
        {
            continue;
        }
        const std::string& name = entry.name;
        const int id = *entry.cogId;
        const std::string key = level.name + "/" + name + "/CogID";
        if (id == 0)
        {
            findings.push_back({level.file, key,
                                "is 0, which pairs nothing; give the driving object a positive id and the "
                                "driven one the same id negative, or drop the key"});
        }
        else if (id > 0 && !drivers.emplace(id, name).second)
        {
            // The failed emplace left the first owner in the map, so drivers[id] names it here,
            // also for a third entry with the same id.
            findings.push_back({level.file, key,
                                "CogID " + std::to_string(id) + " is already given to \"" + drivers[id] +
                                    "\": one positive id is one driver, the objects with " +
                                    std::to_string(-id) +
                                    " link to whichever comes first; give this one an id of its own"});
        }
    }
}

namespace
{
// A switch or pad whose events carry "(Light)": what lanterns hear.
bool IsLightTrigger(const GameObject* object)
{
    // Null gives false. The name and a switch or pad component are both required, so an object
    // that merely has "(Light)" in its name does not count.
    return object != nullptr && object->Name().find("(Light)") != std::string::npos &&
           (object->GetComponent<BehaviorSwitch>() != nullptr ||
            object->GetComponent<BehaviorPushPad>() != nullptr);
}
} // namespace

void CheckLanternPairs(const LoadedLevel& level, std::vector<Finding>& findings)
{
    const std::vector<Placed> placed = Pair(level);
    // Filled for the whole level before any lantern is judged, because whether a lantern without a
    // CogID can be lit depends on the links of all the others.
    std::set<const GameObject*> pairedTriggers;
    for (const Placed& one : placed)
    {
        if (const auto* lantern = one.object->GetComponent<BehaviorLight>())
        {
            if (const GameObject* partner = lantern->GetLinkedObject())
            {
                pairedTriggers.insert(partner);
            }
        }
    }
    // True when at least one light switch or pad has no lantern linked to it. Such a one serves
    // the lanterns without a CogID, so they are not reported while it exists.
    const bool unpairedTrigger =
        std::any_of(placed.begin(), placed.end(),
                    [&](const Placed& one)
                    { return IsLightTrigger(one.object) && pairedTriggers.count(one.object) == 0; });
    for (const Placed& one : placed)
    {
        const auto* lantern = one.object->GetComponent<BehaviorLight>();
        if (lantern == nullptr)
        {
            continue;
        }
        // A missing CogID and an explicit 0 are treated alike.
        const int id = one.entry->cogId.value_or(0);
        const GameObject* partner = lantern->GetLinkedObject();
        // The sign is judged before the partner, so a lantern gets one finding at most. A lantern
        // with 3 is told to take -3 and to give 3 to its switch. A negative id without a partner
        // matches none of the three cases, as the loaders report that themselves.
        if (id > 0)
        {
            findings.push_back(
                {level.file, KeyOf(level, one, "CogID"),
                 "is positive, but a lantern is the driven one of its pair: give the lantern " +
                     std::to_string(-id) + " and its \"(Light)\" switch or pad " + std::to_string(id) +
                     ", so that switch lights it"});
        }
        else if (partner != nullptr && !IsLightTrigger(partner))
        {
            findings.push_back(
                {level.file, KeyOf(level, one, "CogID"),
                 "pairs " + Which(one) + " with \"" + partner->Name() +
                     "\", which is not a \"(Light)\" switch or pad, so nothing ever lights it; "
                     "pair the lantern with a light switch or pad"});
        }
        else if (id == 0 && !pairedTriggers.empty() && !unpairedTrigger)
        {
            // With one switch paired to lantern A, a lantern B without a CogID is reported. A
            // second switch that is linked to no lantern makes the finding go away.
            findings.push_back({level.file, KeyOf(level, one),
                                Which(one) +
                                    " has no CogID, and every \"(Light)\" switch or pad of the level "
                                    "is paired with other lanterns, so nothing lights it; pair it with a "
                                    "light switch of its own, or leave one switch unpaired"});
        }
    }
}
