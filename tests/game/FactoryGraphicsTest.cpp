// How the object manager's steps put objects into the draw list and the animation and particle managers:
// loading shows a level, activation registers and starts, sleep stops and freezes, spawning draws at
// once, destruction and unloading take everything out again.
#include "engine/TraceCapture.h"
#include "game/Factory.h"
#include "graphics/Animation.h"
#include "graphics/AnimationManager.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/ParticleManager.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Each test starts with two lamps loaded but still asleep, so it can follow both from their first
// activation. The game, the scratch tree and the trace capture are members, so they exist before
// SetUp writes files or loads anything.
class FactoryGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The animation has four frames of 0.1 s, so an update of 0.1 s moves it on by exactly
        // one. With a lifetime of 5 s and no variance, no particle dies during the few short
        // updates made here, and the particle counts below can be exact.
        m_tree.Write("..\\Assets\\Resources\\Archetypes\\Lamp.json", R"({"Lamp": {
            "Transform": {"Scale": {"x": 1, "y": 1}, "Rotation": 0},
            "Sprite": {"SpriteFile": "Lamp.DDS", "Rows": 1, "Columns": 4},
            "Animation": {"AnimationName": "Glow", "FrameCount": 4, "FrameDuration": 0.1, "IsLooping": true,
                          "Sprite": {"SpriteFile": "Lamp.DDS", "Rows": 1, "Columns": 4}},
            "ParticleSystem": {"EmitRate": 1000, "Lifetime": 5, "LifeVariance": 0, "SizeVariance": 0,
                               "GrowthRate": 0, "SpinRate": 0, "SpinVariance": 0, "InFront": false}}})");
        // The level repeats the key "Lamp", and both entries must become objects. They differ in
        // depth, z 1 and z 2, which gives the draw order something to sort.
        m_tree.Write("..\\Assets\\Levels\\Room.json", R"({"Room": {
            "Lamp": {"Translation": {"x": 0, "y": 0, "z": 1}}, "Lamp": {"Translation": {"x": 3, "y": 0, "z": 2}}}})");
        // Loading a level puts its sprites into the draw list handed over here, so graphics must
        // be initialised before the factory loads the room.
        Graphics::Init(true, 320, 180, 32.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        Factory::Init();
        Factory::LoadLevel("Room");
        m_level = Factory::GetCurrentLevel();
    }

    std::vector<GameObject*> Sleeping() const
    {
        // The pointers are copied out because activation empties the sleep list. The objects
        // themselves only move to the other list, so the copies stay usable afterwards.
        return {m_level->sleepList->begin(), m_level->sleepList->end()};
    }
    std::vector<GameObject*> Active() const
    {
        return {m_level->activeList->begin(), m_level->activeList->end()};
    }

    static bool Listed(const GameObject* object)
    {
        // An object counts as listed when an entry holds the address of its sprite's own draw
        // item. The object must have a Sprite, as the result of the lookup is used without a
        // check.
        const DrawItem* item = object->GetComponent<Sprite>()->GetDrawItem();
        const std::vector<DrawList::Entry>& entries = Graphics::GetDrawList().Entries();
        return std::any_of(entries.begin(), entries.end(),
                           [item](const DrawList::Entry& e) { return e.item == item; });
    }
    static Animation* AnimationOf(const GameObject* object) { return object->GetComponent<Animation>(); }
    static ParticleEmitter* EmitterOf(const GameObject* object)
    {
        return object->GetComponent<ParticleEmitter>();
    }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
    Level* m_level = nullptr;
};
} // namespace

TEST_F(FactoryGraphicsTest, ALoadedLevelIsDrawnAndItsActivationStartsAnimationsAndEmitters)
{
    const std::vector<GameObject*> lamps = Sleeping();
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_TRUE(Listed(lamps[0]) && Listed(lamps[1])) << "drawn while still asleep";
    // The second lamp lies at z 2 and the first at z 1, so the draw list has to reverse the order
    // in which they were loaded.
    EXPECT_EQ(Graphics::GetDrawList().Entries()[0].item->sprite, lamps[1]->GetComponent(SPRITE_RENDER))
        << "the deeper lamp first";
    // Loading fills only the draw list. Animations reach their manager on activation.
    EXPECT_TRUE(AnimationManager::Registered().empty());

    Factory::ActivateCurrentLevel();
    EXPECT_EQ(AnimationManager::Registered(),
              (std::vector<Animation*>{AnimationOf(lamps[0]), AnimationOf(lamps[1])}));
    EXPECT_TRUE(AnimationOf(lamps[0])->IsPlaying());
    EXPECT_EQ(ParticleManager::Registered(),
              (std::vector<ParticleEmitter*>{EmitterOf(lamps[0]), EmitterOf(lamps[1])}));

    // One step of 0.1 s equals one frame duration, which takes the sprite from frame 0 to frame 1.
    // Each active emitter gives out one particle in the same step.
    Factory::Update(0.1f);
    EXPECT_EQ(lamps[0]->GetComponent<Sprite>()->GetFrame(), 1u);
    EXPECT_EQ(EmitterOf(lamps[0])->GetLiveCount(), 1);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 4u) << "two lamps and a particle of each";

    // Asleep (under the pause level): stopped at frame 0, particles frozen but still drawn.
    Factory::SleepLevel(m_level);
    EXPECT_TRUE(AnimationManager::Registered().empty());
    EXPECT_TRUE(ParticleManager::Registered().empty());
    EXPECT_FALSE(AnimationOf(lamps[0])->IsPlaying());
    EXPECT_EQ(lamps[0]->GetComponent<Sprite>()->GetFrame(), 0u);
    // The age is kept so that the next update can be shown to leave it unchanged. Index 0 is valid
    // because the emitter has one live particle at this point.
    const float age = EmitterOf(lamps[0])->GetParticles()[0].age;
    Factory::Update(0.1f);
    EXPECT_EQ(EmitterOf(lamps[0])->GetParticles()[0].age, age);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 4u);

    // Waking the level again must register each animation and emitter once, giving two of each and
    // not four.
    Factory::ActivateLevel(m_level);
    EXPECT_EQ(AnimationManager::Registered().size(), 2u);
    EXPECT_EQ(ParticleManager::Registered().size(), 2u);
}

TEST_F(FactoryGraphicsTest, SpawnedObjectsAreDrawnAtOnceAndDestroyedOnesLeaveEveryList)
{
    Factory::ActivateCurrentLevel();
    // A spawned lamp gets its draw item at once but joins the managers only at the end of the next
    // update. Its emitter therefore has no particle after the first update and one after the
    // second.
    GameObject* spawned = Factory::SpawnObject("Lamp", Point3d(5, 5, 0), Vector2d(1, 1), 0.0f);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(Listed(spawned)) << "drawn in the frame that spawned it";
    EXPECT_EQ(AnimationManager::Registered().size(), 2u) << "updated from the next frame on";
    Factory::Update(0.1f);
    EXPECT_EQ(AnimationManager::Registered().size(), 3u);
    EXPECT_EQ(EmitterOf(spawned)->GetLiveCount(), 0);
    Factory::Update(0.1f);
    EXPECT_EQ(EmitterOf(spawned)->GetLiveCount(), 1);
    // Eight items by now: three sprites, two particles from each level lamp and one from the
    // spawned lamp.
    const std::size_t drawn = Graphics::GetDrawList().Size();

    // This only requests the destruction. The object goes at the end of the following update,
    // after it has been updated once more.
    Factory::DestroyObject(spawned);
    Factory::Update(0.1f);
    // Still updated in its last frame (one more particle), then its sprite and its two particles leave,
    // while each level lamp adds one.
    EXPECT_EQ(Graphics::GetDrawList().Size(), drawn + 2 + 1 - 3);
    // With the figures of this test the sum is 8 + 2 + 1 - 3 = 8: two sprites and three particles
    // for each level lamp.
    EXPECT_EQ(AnimationManager::Registered().size(), 2u);
    EXPECT_EQ(ParticleManager::Registered().size(), 2u);
    for (const DrawList::Entry& entry : Graphics::GetDrawList().Entries())
    {
        ASSERT_NE(entry.item, nullptr);
    }

    // Leaving the level takes every item out.
    Factory::SleepLevel(m_level);
    // Sleeping has moved the remaining objects to the sleep list, so removing this one list covers
    // the whole level. It comes before unloading, which deletes the objects that own the sprites.
    Factory::RemoveListFromGraphics(m_level->sleepList.get());
    Factory::UnloadLevel(m_level);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 0u);
    // Rendering with an empty draw list must send no draws to the device.
    Graphics::Render(0.016f);
    EXPECT_TRUE(m_game.Device().TakeDraws().empty());
}
