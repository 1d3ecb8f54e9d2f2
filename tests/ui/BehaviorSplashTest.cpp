// Splash screens and the scrolling credits on fixture levels: timing, click to skip, and where a scroll
// stops for each direction and shape.
#include "ui/BehaviorSplash.h"

#include "MenuFixtures.h"
#include "engine/Findings.h"
#include "game/Factory.h"
#include "game/GSM.h"
#include "physics/Physics.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"
#include "ui/BehaviorScroll.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace MenuFixtures;

namespace
{
bool InState(const std::string& state)
{
    return GSM::GetCurrentState()->GetName() == state;
}

std::string Splash(float duration)
{
    return R"({"Logo": {"Transform": {"Scale": {"x": 16, "y": 9}, "Rotation": 0},
    "BoxCollider": {"HalfScale": {"x": 16, "y": 9}, "Group": 8, "IsTrigger": true},
    "BehaviorSplashScreen": {"Duration": )" +
           std::to_string(duration) + R"(, "NextLevel": "GS_Next"}}})";
}

void WriteSplash(const MenuWorld& world, float duration)
{
    world.Write(Archetype("Screens\\Logo"), Splash(duration));
    world.Write(kStateFile, "[GS_Splash,Splash]\n[GS_Next,Next]\n[GS_Never,Next]\n");
    // The archetype names the target; a level's "NextLevel" is for exits and buttons only.
    world.Write(LevelFile("Splash"), MenuLevel("Splash", Entry("Logo", 0, 0, R"("NextLevel": "GS_Never")")));
    world.Write(LevelFile("Next"), MenuLevel("Next", Entry("Logo", 0, 0)));
}
} // namespace

TEST(BehaviorSplash, ShowsForItsDurationThenMovesOnAndAClickSkipsAtOnce)
{
    {
        MenuWorld world;
        WriteSplash(world, 3.0f);
        const FindingCollector findings;
        ASSERT_TRUE(world.Start());
        EXPECT_EQ(BehaviorOf<BehaviorSplash>("Logo").GetNextLevel(), "GS_Next");
        EXPECT_TRUE(std::any_of(findings.Findings().begin(), findings.Findings().end(),
                                [](const Finding& finding)
                                { return finding.key.find("Logo/NextLevel") != std::string::npos; }))
            << "the level's \"NextLevel\" is told to the data checker as having no effect";
        int frames = 0;
        ASSERT_TRUE(world.RunUntil(
            [&frames]
            {
                ++frames;
                return InState("GS_Next");
            },
            400));
        // 3 s of 1/60 s frames, the request one update after the last decrease, the switch at the next.
        EXPECT_GE(frames, 180);
        EXPECT_LE(frames, 184);
    }
    {
        MenuWorld world;
        WriteSplash(world, 3.0f);
        ASSERT_TRUE(world.Start());
        world.ClickOn("Logo");
        world.Frame();
        EXPECT_TRUE(InState("GS_Next")) << "the click skips the logo";
    }
}

TEST(BehaviorSplash, TheKeysThatSkipTheCreditsSkipTheLogoToo)
{
    struct KeyCase
    {
        const char* what;
        int key;
        bool skips;
    };
    const KeyCase cases[] = {
        {"Enter, which a gamepad's south button holds too", Scancode::kReturn, true},
        {"Space", Scancode::kSpace, true},
        {"Escape, which a gamepad's Start holds too", Scancode::kEscape, true},
        {"the Back key of a gamepad's east button", Scancode::kAcBack, true},
        {"a key of the player's that is not for skipping", PlayWorld::kRight, false},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        MenuWorld world;
        WriteSplash(world, 3.0f);
        ASSERT_TRUE(world.Start());
        world.Frames(2);
        world.Press(c.key);
        world.Frame();
        world.Release(c.key);
        // The input update hands the press over, the splash sees it in the next frame, the switch
        // follows in the one after: far inside the logo's three seconds.
        world.Frames(3);
        EXPECT_EQ(InState("GS_Next"), c.skips);
    }
}

namespace
{
struct ScrollCase
{
    const char* what;
    // Extra keys of the behavior block and of the object.
    const char* velocityKey;
    const char* collider;
    float startY;
    // The scroll's velocity while it moves, and how long it moves (s), within a frame or two.
    float velocityY;
    float scrollSeconds;
};

std::string Roll(const ScrollCase& c)
{
    return std::string(R"({"Roll": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
    "Physics": {"AngularVelocity": 0, "Drag": 0, "Mass": 1, "Restitution": 0, "FrictionFactor": 0, "Type": 1,
                "ApplyGravity": false}, )") +
           c.collider + R"("BehaviorScroll": {"NextLevel": "GS_Menu", "StartWait": 1, "EndWait": 1)" +
           c.velocityKey + "}}}";
}
} // namespace

TEST(BehaviorScroll, WaitsScrollsUntilItsBoxLeavesTheLeadingEdgeWaitsAndMovesOn)
{
    // The view is 32 x 18 around (0, 0): its top edge is y = 9, its bottom edge y = -9.
    const char* tallBox =
        R"("BoxCollider": {"HalfScale": {"x": 2, "y": 12}, "Group": 8, "IsTrigger": true}, )";
    const ScrollCase cases[] = {
        // Up at 2 units/s from a box spanning -32..-8: its bottom rises past -9 after 23 units.
        {"up with a tall box", R"(, "ScrollVelocity": {"x": 0, "y": 2})", tallBox, -20.0f, 2.0f, 11.5f},
        // Down at the default 3 units/s from a box spanning 8..32: its top falls past 9 after 23 units.
        {"down by default", "", tallBox, 20.0f, -3.0f, 23.0f / 3.0f},
        {"without a box, for 20 seconds", "", "", 0.0f, -3.0f, 20.0f},
        {"a box that misses the edge from the start", "",
         R"("BoxCollider": {"HalfScale": {"x": 1, "y": 1}, "Group": 8, "IsTrigger": true}, )", 0.0f, -3.0f,
         0.0f},
    };
    for (const ScrollCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        MenuWorld world;
        world.Write(Archetype("Screens\\Roll"), Roll(c));
        world.Write(kStateFile, "[GS_Credits,Credits]\n[GS_Menu,Menu]\n");
        world.Write(LevelFile("Credits"), MenuLevel("Credits", Entry("Roll", 0, c.startY)));
        world.Write(LevelFile("Menu"), MenuLevel("Menu", Entry("Roll", 0, 0)));
        ASSERT_TRUE(world.Start());

        // One second of start wait, with the roll at rest.
        world.Frames(30);
        EXPECT_EQ(BehaviorOf<BehaviorScroll>("Roll").GetCurrentState(), BehaviorScroll::WAITING_TO_START);
        EXPECT_FLOAT_EQ(PlayWorld::Position("Roll").y, c.startY);
        ASSERT_TRUE(world.RunUntil(
            [] { return BehaviorOf<BehaviorScroll>("Roll").GetCurrentState() == BehaviorScroll::SCROLLING; },
            40));
        EXPECT_FLOAT_EQ(PlayWorld::PhysicsOf(*PlayWorld::Find("Roll")).GetVelocity().y, c.velocityY);

        int scrolling = 0;
        ASSERT_TRUE(world.RunUntil(
            [&scrolling]
            {
                ++scrolling;
                return BehaviorOf<BehaviorScroll>("Roll").GetCurrentState() ==
                       BehaviorScroll::WAITING_TO_FINISH;
            },
            1300));
        EXPECT_NEAR(static_cast<float>(scrolling) * PlayWorld::kFrameSeconds, c.scrollSeconds, 0.05f);
        EXPECT_FLOAT_EQ(PlayWorld::PhysicsOf(*PlayWorld::Find("Roll")).GetVelocity().y, 0.0f) << "it stops";
        EXPECT_TRUE(InState("GS_Credits"));
        EXPECT_TRUE(world.RunUntil([] { return InState("GS_Menu"); }, 65)) << "after the end wait";
    }
}

TEST(BehaviorScroll, APlayerWhoHasSeenEnoughMovesOnAtOnce)
{
    struct SkipCase
    {
        const char* what;
        int key;      // a scancode to tap, or 0
        float clickX; // where to click (world x) when no key is tapped
        bool skips;
    };
    const SkipCase cases[] = {
        {"a click on the roll", 0, 0.0f, true},
        {"a click beside the roll", 0, 12.0f, true},
        {"Escape", Scancode::kEscape, 0.0f, true},
        {"Space", Scancode::kSpace, 0.0f, true},
        {"Enter", Scancode::kReturn, 0.0f, true},
        {"the keypad's Enter", Scancode::kKeypadEnter, 0.0f, true},
        {"the Back key, which a gamepad's east button holds", Scancode::kAcBack, 0.0f, true},
        {"a key of the player's that is not for skipping", PlayWorld::kRight, 0.0f, false},
    };
    for (const SkipCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        MenuWorld world;
        const ScrollCase roll{
            "",   "",   R"("BoxCollider": {"HalfScale": {"x": 6, "y": 12}, "Group": 8, "IsTrigger": true}, )",
            0.0f, 0.0f, 0.0f};
        world.Write(Archetype("Screens\\Roll"), Roll(roll));
        world.Write(kStateFile, "[GS_Credits,Credits]\n[GS_Menu,Menu]\n");
        world.Write(LevelFile("Credits"), MenuLevel("Credits", Entry("Roll", 0, 0)));
        world.Write(LevelFile("Menu"), MenuLevel("Menu", ""));
        ASSERT_TRUE(world.Start());
        world.Frames(2);
        if (c.key != 0)
        {
            world.Press(c.key);
            world.Frame();
            world.Release(c.key);
        }
        else
        {
            world.PointAt(c.clickX, 0.0f);
            world.Frame();
            world.Click();
        }
        // The input update of this frame hands the press over, the roll sees it in the next, the switch
        // follows in the one after.
        world.Frames(3);
        EXPECT_EQ(InState("GS_Menu"), c.skips);
    }
}
