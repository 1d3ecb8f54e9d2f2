// The sandbox (GS_TEST) from the staged game data: it holds one of every archetype a playable level can
// place, on the screen, the pieces that work together near each other. Playing it to its exit is the
// replay tests' (tests/replays/TEST.timeline).
#include "PlayWorld.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "objects/Level.h"
#include "objects/ObjectList.h"
#include "physics/Transform.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Archetype folders of menu screens, whose objects have no place in a level in play: buttons (a click
// leaves the level) and whole-screen pictures and screens that move the game on by themselves (the logo
// splashes, the credits roll), and the options screen's pieces.
const std::set<std::string> kScreenFolders = {"Menus", "Screens", "Options"};

// Every archetype a level in play can place: the stems of the staged archetype files outside the
// screens' folders, and the built-in lantern "Light".
std::set<std::string> PlaceableArchetypes()
{
    std::set<std::string> names = {"Light"};
    const fs::path root = fs::path(GLOOPTOWN_STAGE_DIR) / "Assets" / "Resources" / "Archetypes";
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        const std::string folder = entry.path().parent_path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            kScreenFolders.count(folder) == 0)
        {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

GameObject* Named(const std::string& name)
{
    return Factory::GetCurrentLevel()->activeList->Find(name);
}

float Distance(const GameObject& a, const GameObject& b)
{
    const Point3d p = PlayWorld::TransformOf(a).GetTranslation();
    const Point3d q = PlayWorld::TransformOf(b).GetTranslation();
    return std::hypot(p.x - q.x, p.y - q.y);
}
} // namespace

TEST(Sandbox, HoldsOneOfEveryArchetypeALevelCanPlaceOnTheScreenWithPartnersNearEachOther)
{
    PlayWorld world(fs::path(GLOOPTOWN_STAGE_DIR) / "Game");
    ASSERT_TRUE(world.Start());
    // The game opens on its splash screens; the sandbox is entered the way its development key does.
    GSM::SetNextState("GS_TEST", false);
    world.Frame();
    ASSERT_EQ(GSM::GetCurrentState()->GetName(), "GS_TEST");
    EXPECT_TRUE(GSM::GetCurrentState()->IsGameLevel());

    std::set<std::string> placed;
    for (const GameObject* object : *Factory::GetCurrentLevel()->activeList)
    {
        placed.insert(object->Name());
        const Point3d place = PlayWorld::TransformOf(*object).GetTranslation();
        EXPECT_TRUE(std::abs(place.x) <= 16.0f && std::abs(place.y) <= 9.0f)
            << object->Name() << " at (" << place.x << ", " << place.y << ") is off the screen";
    }
    const std::set<std::string> placeable = PlaceableArchetypes();
    ASSERT_GT(placeable.size(), 40u) << "the staged archetypes were not found";
    for (const std::string& name : placeable)
    {
        EXPECT_EQ(placed.count(name), 1u) << name << " is missing from the sandbox";
    }

    // What works together lies within a few steps: a Gloop by the switches, a crate by its pad, the
    // heavy Gloop by the lantern and the break box it walks over, each lift below where it rises to.
    const std::pair<const char*, const char*> partners[] = {
        {"BabyGloop", "Switch_W1(Light)"},   {"Crate_W1", "PushPad_W1"},
        {"Heavy Gloop", "BreakBox_W2"},      {"BouncyGloop", "PushPad_W1(Light)"},
        {"LightGloop", "MovingPlatform_W2"},
    };
    for (const auto& [one, other] : partners)
    {
        ASSERT_NE(Named(one), nullptr) << one;
        ASSERT_NE(Named(other), nullptr) << other;
        EXPECT_LT(Distance(*Named(one), *Named(other)), 4.0f) << one << " and " << other;
    }
}
