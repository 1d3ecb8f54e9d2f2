/*
 * Drives a particle emitter in fixed time steps and checks its pool, its timer and the matrices of
 * its particles. Each update may start one particle in a free slot and moves, grows, turns or ends
 * those already alive; live particles stand in the renderer's draw list, so the tests compare the
 * emitter's count, the slots and that list. Most tests switch the random spreads off first, which
 * lets positions and lifetimes be worked out by hand. The rest cover settings read from an
 * archetype file, copies of an emitter, and the manager that updates the registered ones.
 */
#include "graphics/ParticleEmitter.h"

#include "engine/TraceCapture.h"
#include "game/ComponentFactory.h"
#include "game/LevelLoader.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleManager.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"
#include "support/HeadlessGame.h"
#include "support/ScratchTree.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// m_object owns the emitter, and m_emitter only points to it. The object is declared after m_game,
// so it is destroyed while the headless game still exists.
class ParticleEmitterTest : public ::testing::Test
{
protected:
    // The component types are registered before any archetype is loaded, and the renderer is
    // started before the emitter is added. The fixed seed makes the tests with random spreads
    // repeat exactly.
    void SetUp() override
    {
        ComponentFactory::RegisterAll();
        Graphics::Init(true, 320, 180, 32.0f, Point3d(0, 0, 0), TextureTable(), DrawList());
        SeedRandomWith(7);
        m_object.Add<Transform>(Point3d(2, 3, 5), 1.0f, 1.0f, 0.0f);
        m_emitter = m_object.Add<ParticleEmitter>();
    }

    // Every random spread off, so each particle's path is exact.
    void Exact(float rate, float lifetime)
    {
        // The rate is in particles per second, so the emit period is 1 / rate: 4 gives 0.25 s. A
        // rate of 1000 gives a period far shorter than the test frames, so a particle is due in
        // each update.
        m_emitter->SetEmitRange(Vector2d(0, 0), rate);
        m_emitter->SetSize(Vector2d(0.3f, 0.2f), 0.0f, -0.125f);
        m_emitter->SetVelocity(Vector3d(0, 0), Vector2d(0, 0));
        m_emitter->SetAcceleration(Vector3d(0, 0), Vector2d(0, 0));
        m_emitter->SetSpin(0.0f, 0.0f);
        m_emitter->SetLifetime(lifetime, 0.0f);
    }

    // Counts the flags in the pool itself, so that it can be checked against the count the emitter
    // keeps.
    std::size_t AliveSlots() const
    {
        std::size_t alive = 0;
        for (const Particle& particle : m_emitter->GetParticles())
        {
            alive += particle.alive ? 1 : 0;
        }
        return alive;
    }

    const Particle& Slot(std::size_t slot) const { return m_emitter->GetParticles()[slot]; }

    HeadlessGame m_game;
    ScratchTree m_tree;
    TraceCapture m_trace;
    GameObject m_object{"Emitter"};
    ParticleEmitter* m_emitter = nullptr;
};
} // namespace

TEST_F(ParticleEmitterTest, StartsOneParticleEachTimeTheEmitPeriodHasRunDown)
{
    Exact(4.0f, 100.0f);
    std::vector<int> live;
    for (int update = 0; update < 6; ++update)
    {
        // The first update starts a particle at once and sets the timer to 0.25. The second leaves
        // 0.125, and the third reaches 0 and starts the next.
        m_emitter->Update(0.125f);
        live.push_back(m_emitter->GetLiveCount());
    }
    EXPECT_EQ(live, (std::vector<int>{1, 1, 2, 2, 3, 3})) << "a period of 0.25 s in frames of 0.125 s";
    EXPECT_EQ(Graphics::GetDrawList().Size(), 3u);

    Exact(1000.0f, 100.0f);
    m_emitter->Update(0.125f);
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), 5) << "never more than one a frame";
}

TEST_F(ParticleEmitterTest, AFullPoolStartsNothingUntilASlotFreesUp)
{
    // Each particle lives 100.5 frames of 0.125 s.
    Exact(1000.0f, 12.5625f);
    for (int update = 0; update < 100; ++update)
    {
        m_emitter->Update(0.125f);
    }
    EXPECT_EQ(m_emitter->GetLiveCount(), ParticleEmitter::kCapacity);
    // While the pool is full the timer is not set back, so it is long overdue when a slot frees
    // up, and the next update fills that slot without waiting. An update that ends a particle
    // frees its slot too late for its own start.
    const float timer = m_emitter->GetEmitTimer();
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), ParticleEmitter::kCapacity);
    EXPECT_FLOAT_EQ(m_emitter->GetEmitTimer(), timer - 0.125f) << "the timer keeps falling";
    // This is update 102. The first particle, born in update 1, has reached 101 x 0.125 = 12.625
    // s, past its 12.5625; one update earlier it was at 12.5. The half frame keeps rounding from
    // deciding when it dies.
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), ParticleEmitter::kCapacity - 1) << "the first particle died";
    EXPECT_FALSE(Slot(0).alive);
    // The freed slot is taken in the next update (which also ends the second particle).
    m_emitter->Update(0.125f);
    EXPECT_TRUE(Slot(0).alive);
    EXPECT_EQ(Slot(0).age, 0.0f) << "a new particle in the freed slot";
    EXPECT_FALSE(Slot(1).alive);
    EXPECT_EQ(m_emitter->GetLiveCount(), ParticleEmitter::kCapacity - 1);
    EXPECT_EQ(Graphics::GetDrawList().Size(), static_cast<std::size_t>(ParticleEmitter::kCapacity - 1));
}

TEST_F(ParticleEmitterTest, ParticlesBornWithoutLifetimeAreNeverCountedOrDrawn)
{
    Exact(1000.0f, 0.0f);
    for (int update = 0; update < 10; ++update)
    {
        m_emitter->Update(0.125f);
    }
    EXPECT_EQ(m_emitter->GetLiveCount(), 0);
    EXPECT_EQ(AliveSlots(), 0u);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 0u);

    // With a life variance larger than the lifetime some die at birth, some live: the count, the
    // pool and the draw list always agree.
    m_emitter->SetLifetime(0.5f, 1.0f);
    for (int update = 0; update < 300; ++update)
    {
        m_emitter->Update(0.05f);
        // Asserted in each update, so the first disagreement stops the test and names the update
        // where it arose.
        ASSERT_EQ(static_cast<std::size_t>(m_emitter->GetLiveCount()), AliveSlots()) << update;
        ASSERT_EQ(Graphics::GetDrawList().Size(), AliveSlots()) << update;
    }
}

TEST_F(ParticleEmitterTest, ParticlesMoveGrowSpinAndStepBackInDepth)
{
    // The period is 100 s, so slot 0 holds the only particle this emitter starts here. The update
    // with 0 s brings it to life without moving it.
    Exact(0.01f, 10.0f);
    m_emitter->SetVelocity(Vector3d(1, 0), Vector2d(0, 0));
    m_emitter->SetAcceleration(Vector3d(0, 2), Vector2d(0, 0));
    m_emitter->Update(0.0f);
    const Particle& particle = Slot(0);
    ASSERT_TRUE(particle.alive);
    EXPECT_EQ(particle.position, Point3d(2, 3, 5.0001f)) << "first slot, one step behind the object";
    m_emitter->Update(0.5f);
    m_emitter->Update(0.5f);
    EXPECT_FLOAT_EQ(particle.position.x, 3.0f);
    // Velocity is advanced before position: after the first half second it is 1 and y is 3.5,
    // after the second it is 2 and y is 4.5. Moving before accelerating would give 3.5.
    EXPECT_FLOAT_EQ(particle.position.y, 4.5f);
    EXPECT_FLOAT_EQ(particle.world.At(0, 3), 3.0f);
    EXPECT_FLOAT_EQ(particle.world.At(1, 3), 4.5f);
    EXPECT_FLOAT_EQ(particle.world.At(2, 3), 5.0001f);

    // Growth -0.125 from 0.3 x 0.2: after 1.6 s the quad has no height, then it mirrors and grows.
    for (int update = 0; update < 3; ++update)
    {
        m_emitter->Update(0.2f);
    }
    EXPECT_NEAR(particle.world.At(1, 1), 0.0f, 1e-5f);
    EXPECT_NEAR(particle.world.At(0, 0), 0.1f, 1e-5f);
    // After 2 s in all the height is 0.2 - 0.25 = -0.05 and the width 0.3 - 0.25 = 0.05. The size
    // is not held at 0, so a lifetime longer than the shrinking turns the quad over.
    m_emitter->Update(0.4f);
    EXPECT_NEAR(particle.world.At(1, 1), -0.05f, 1e-5f);
    EXPECT_NEAR(particle.world.At(0, 0), 0.05f, 1e-5f);

    // Spin turns the scaled quad; "InFront" particles come one unit nearer.
    ParticleEmitter spinner(m_emitter[0], &m_object);
    spinner.SetSpin(1.0f, 0.0f);
    // The copy starts a particle of its own straight away, although the source's timer has about
    // 98 s left. After 0.5 s at 1 radian per second the angle is 0.5, and the expected values use
    // the particle's own shrunken size.
    spinner.Update(0.0f);
    spinner.Update(0.5f);
    const Particle& turned = spinner.GetParticles()[0];
    EXPECT_NEAR(turned.world.At(0, 0), std::cos(0.5f) * turned.size.x, 1e-5f);
    EXPECT_NEAR(turned.world.At(1, 0), std::sin(0.5f) * turned.size.x, 1e-5f);
}

TEST_F(ParticleEmitterTest, SwitchedOffLiveParticlesFinishTheirLives)
{
    // Born in frames 1 and 2, each lives 0.3 s: until frames 4 and 5.
    Exact(1000.0f, 0.3f);
    m_emitter->SetVelocity(Vector3d(1, 0), Vector2d(0, 0));
    m_emitter->Update(0.125f);
    m_emitter->Update(0.125f);
    ASSERT_EQ(m_emitter->GetLiveCount(), 2);
    m_emitter->SetEmitting(false);
    // Copied as a number, because Slot returns a reference into the pool whose position changes
    // with the next update.
    const float x = Slot(1).position.x;
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), 2) << "no new one, none died yet";
    EXPECT_FLOAT_EQ(Slot(1).position.x, x + 0.125f) << "still moving";
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), 1);
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), 0);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 0u);
    EXPECT_EQ(AliveSlots(), 0u);
}

TEST_F(ParticleEmitterTest, DrawsWithItsTextureAsAWholeAndLeavesTheListWhenItDies)
{
    Exact(1000.0f, 10.0f);
    m_emitter->Update(0.125f);
    EXPECT_EQ(m_emitter->GetTextureKey(), "DebugCircle");
    Graphics::Render(0.0f);
    std::vector<HeadlessGraphicsDevice::Draw> draws = m_game.Device().TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, "Circle.DDS");
    EXPECT_EQ(draws[0].frame.columns, 1.0f);
    EXPECT_EQ(draws[0].frame.rows, 1.0f);

    m_emitter->Update(0.125f);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 2u);
    // There are two live particles by now, so this checks that the emitter takes all of its
    // entries out of the draw list and not just one. m_emitter must not be used after this line.
    m_object.RemoveComponent(m_emitter);
    EXPECT_EQ(Graphics::GetDrawList().Size(), 0u);
}

TEST_F(ParticleEmitterTest, ReadsItsBlockAndCopiesKeepEverySetting)
{
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Dust.json", R"({"Dust": {
        "Transform": {"Translation": {"x": 1, "y": 1, "z": 2}, "Rotation": 0},
        "ParticleSystem": {"SpriteSource": {"SpriteFile": "..\\Assets\\Art\\Dust.DDS"},
            "EmitRange": {"x": 0, "y": 0}, "Offset": {"x": 1, "y": -1, "z": 0},
            "Velocity": {"x": 0, "y": 0, "z": 0}, "VelocityVariance": {"x": 0, "y": 0},
            "Acceleration": {"x": 0, "y": 0, "z": 0}, "AccelerationVariance": {"x": 0, "y": 0},
            "EmitRate": 2, "Lifetime": 3, "LifeVariance": 0, "SizeVariance": 0, "GrowthRate": 0,
            "SpinRate": 0, "SpinVariance": 0, "InFront": true}}})");
    auto dust = LoadArchetype("..\\Assets\\Resources\\Archetypes\\Dust.json");
    ASSERT_NE(dust, nullptr);
    auto* emitter = dust->GetComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetTextureKey(), "..\\Assets\\Art\\Dust.DDS");
    EXPECT_TRUE(Graphics::GetTextureManager().Has("..\\Assets\\Art\\Dust.DDS"));

    // The copy has its own pool and timer: updating it starts a particle there and leaves the
    // original empty.
    GameObject copy(*dust);
    auto* copied = copy.GetComponent<ParticleEmitter>();
    ASSERT_NE(copied, nullptr);
    copied->Update(0.1f);
    EXPECT_EQ(copied->GetLiveCount(), 1);
    const Particle& particle = copied->GetParticles()[0];
    EXPECT_FLOAT_EQ(particle.position.x, 2.0f) << "the offset";
    EXPECT_FLOAT_EQ(particle.position.y, 0.0f);
    // Object and offset give x 1 + 1, y 1 - 1 and z 2 + 0; being in front takes 1 off z, and the
    // first slot's step adds 0.0001.
    EXPECT_NEAR(particle.position.z, 1.0001f, 1e-6f) << "first slot's step, one unit in front";
    EXPECT_FLOAT_EQ(particle.lifetime, 3.0f);
    // The timer is set to the full period, 1 / 2 = 0.5 s; the 0.1 s of this update is not taken
    // off.
    EXPECT_FLOAT_EQ(copied->GetEmitTimer(), 0.5f);
    EXPECT_EQ(emitter->GetLiveCount(), 0) << "the original's pool is untouched";

    // A required key missing drops the block.
    m_tree.Write("..\\Assets\\Resources\\Archetypes\\Bad.json",
                 R"({"Bad": {"Transform": {"Rotation": 0}, "ParticleSystem": {"EmitRate": 2}}})");
    auto bad = LoadArchetype("..\\Assets\\Resources\\Archetypes\\Bad.json");
    ASSERT_NE(bad, nullptr);
    // The object itself still loads, just without its emitter, and the trace names a missing key.
    EXPECT_EQ(bad->GetComponent(PARTICLE_EMITTER), nullptr);
    EXPECT_NE(m_trace.Text().find("Lifetime"), std::string::npos);
}

TEST_F(ParticleEmitterTest, TheManagerUpdatesEachListedEmitter)
{
    Exact(1000.0f, 10.0f);
    ParticleManager::Add(m_emitter);
    ParticleManager::UpdateAll(0.125f);
    EXPECT_EQ(m_emitter->GetLiveCount(), 1);
    ParticleManager::Remove(m_emitter);
    ParticleManager::UpdateAll(0.125f);
    // At this rate another update would have started a second particle, so the unchanged count
    // shows that a removed emitter is no longer updated.
    EXPECT_EQ(m_emitter->GetLiveCount(), 1);
    EXPECT_TRUE(ParticleManager::Registered().empty());
}
