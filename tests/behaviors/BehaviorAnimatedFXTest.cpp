// One-shot effects: spawned into a running level, they play their animation once and are removed.
#include "BehaviorFixtures.h"
#include "PlayWorld.h"
#include "game/Factory.h"
#include "graphics/Sprite.h"

#include <gtest/gtest.h>

using namespace BehaviorFixtures;

TEST(BehaviorAnimatedFX, ASixFrameEffectShowsEachFrameOnceAndIsGoneAfterAboutAThirdOfASecond)
{
    PlayWorld world;
    world.Write(Archetype("Effects\\Puff"),
                R"({"Puff": {"Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
        "Sprite": {"SpriteFile": "puff.DDS", "Rows": 1, "Columns": 6},
        "Animation": {"AnimationName": "Puff", "FrameCount": 6, "FrameDuration": 0.05, "IsLooping": false},
        "BehaviorAnimatedFX": {}}})");
    world.Write(Archetype("Floor"), StaticBox("Floor", 10.0f, 0.5f));
    world.Write(kStateFile, "[GS_Stage,Stage]\n");
    world.Write(LevelFile("Stage"), LevelText("Stage", Entry("Floor", 0, -0.5f)));
    ASSERT_TRUE(world.Start());
    world.Frame();

    GameObject* puff = Factory::SpawnObject("Puff", Point3d(1, 2, 0), Vector2d(1, 1), 0.0f);
    ASSERT_NE(puff, nullptr);
    const Sprite* sprite = puff->GetComponent<Sprite>();
    std::vector<unsigned> shown;
    int frames = 0;
    // The frames == 0 clause lets the first pass run even if the spawned effect is not in the
    // active list yet. From then on the loop ends as soon as the effect is gone, before its sprite
    // is read again.
    while (Factory::FindActiveObject("Puff") != nullptr || frames == 0)
    {
        // Only changes are recorded, so 0, 0, 1, 1 is kept as 0, 1; a second run of the animation
        // would add another 0 and fail the comparison.
        if (shown.empty() || shown.back() != sprite->GetFrame())
        {
            shown.push_back(sprite->GetFrame());
        }
        world.Frame();
        ++frames;
        ASSERT_LT(frames, 60) << "the effect never went away";
    }
    EXPECT_EQ(shown, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    // Six frames of 0.05 s make 0.3 s; the tolerance is one animation frame.
    EXPECT_NEAR(static_cast<float>(frames) * PlayWorld::kFrameSeconds, 0.3f, 0.05f);
}
