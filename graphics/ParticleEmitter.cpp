/*
 * Runs a pool of reusable particle slots. Update walks the slots once: live ones go through
 * Advance, and the first dead one found after the emit timer has run out is filled by
 * StartParticle, which draws the random values and hands the slot's draw item to Graphics. The
 * renderer then reads the slot's matrix and the emitter's texture key through pointers, so a slot
 * must leave the draw list when its particle dies and before the emitter goes. The live count
 * changes together with the draw list. Setters and ReadJSON change only the settings that later
 * starts read.
 */
#include "graphics/ParticleEmitter.h"

#include "engine/JsonFile.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleManager.h"
#include "graphics/Sprite.h"
#include "math/MathUtils.h"
#include "objects/GameObject.h"
#include "physics/Transform.h"

namespace
{
// Later slots lie this much further back in the drawing order than earlier ones.
constexpr float kSlotDepthStep = 0.0001f;
// "InFront" particles are this much nearer than the emitter's object.
constexpr float kInFrontDepth = 1.0f;
} // namespace

ParticleEmitter::ParticleEmitter(GameObject* owner)
    : Component(PARTICLE_EMITTER, owner), m_spinVariance(PI / 2.0f), m_pool(kCapacity)
{
    m_position = OwnerTranslation();
}

// The source's particles are not copied: their draw items point at the source's own matrices and
// texture key. The texture is not loaded here either; the copied key relies on the source having
// loaded it.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& source, GameObject* newOwner)
    : Component(kType, newOwner), m_textureKey(source.m_textureKey), m_emitting(source.m_emitting),
      m_offset(source.m_offset), m_inFront(source.m_inFront), m_emitRange(source.m_emitRange),
      m_emitRate(source.m_emitRate), m_particleSize(source.m_particleSize),
      m_sizeVariance(source.m_sizeVariance), m_growthRate(source.m_growthRate), m_velocity(source.m_velocity),
      m_velocityVariance(source.m_velocityVariance), m_acceleration(source.m_acceleration),
      m_accelerationVariance(source.m_accelerationVariance), m_spinRate(source.m_spinRate),
      m_spinVariance(source.m_spinVariance), m_lifetime(source.m_lifetime),
      m_lifeVariance(source.m_lifeVariance), m_pool(kCapacity)
{
    m_position = OwnerTranslation() + m_offset;
}

ParticleEmitter::~ParticleEmitter()
{
    // Leaving the manager comes first, so no later walk calls Update on a freed emitter. The draw
    // items live inside the pool, so the renderer would read freed memory if one stayed listed.
    ParticleManager::Remove(this);
    for (Particle& particle : m_pool)
    {
        if (particle.alive)
        {
            Graphics::RemoveDrawItem(&particle.drawItem);
        }
    }
}

std::unique_ptr<Component> ParticleEmitter::Clone(GameObject* newOwner) const
{
    return std::make_unique<ParticleEmitter>(*this, newOwner);
}

Point3d ParticleEmitter::OwnerTranslation() const
{
    const GameObject* owner = GetOwner();
    // Looked up on each call, so the Transform may be added to the object after the emitter.
    // Without an owner or a Transform, particles start around the world origin.
    const Transform* transform = owner != nullptr ? owner->GetComponent<Transform>() : nullptr;
    return transform != nullptr ? transform->GetTranslation() : Point3d(0, 0, 0);
}

void ParticleEmitter::Update(float dt)
{
    if (!m_emitting)
    {
        // The emit timer stands still while emission is off, so switching it on again resumes the
        // wait where it stopped.
        for (Particle& particle : m_pool)
        {
            if (particle.alive && !Advance(particle, dt))
            {
                --m_liveCount;
                Graphics::RemoveDrawItem(&particle.drawItem);
            }
        }
        return;
    }
    // The timer holds the seconds until the next start. It is reset rather than topped up, so a
    // long frame does not cause a burst: at 5 a second, a frame of 0.5 s still starts one particle
    // and sets the timer to 0.2.
    m_emitTimer -= dt;
    for (std::size_t slot = 0; slot < m_pool.size(); ++slot)
    {
        m_position = OwnerTranslation();
        Particle& particle = m_pool[slot];
        if (particle.alive)
        {
            // A slot whose particle dies here is not refilled in the same pass, because the start
            // is in the else branch; it is free from the next update on.
            if (!Advance(particle, dt))
            {
                --m_liveCount;
                Graphics::RemoveDrawItem(&particle.drawItem);
            }
        }
        else if (m_emitTimer <= 0.0f)
        {
            StartParticle(slot);
            m_emitTimer = 1.0f / m_emitRate;
        }
    }
}

void ParticleEmitter::StartParticle(std::size_t slot)
{
    if (m_liveCount >= kCapacity)
    {
        return;
    }
    Particle& particle = m_pool[slot];
    // The draws keep this order so a seeded run replays the same particles.
    const float j = RandomFloat(-m_sizeVariance, m_sizeVariance);
    // One draw serves both axes: 0.3 x 0.2 with a draw of 0.01 becomes 0.31 x 0.21.
    particle.size = Vector2d(m_particleSize.x + j, m_particleSize.y + j);
    const float spotX = RandomFloat(-m_emitRange.x, m_emitRange.x);
    const float spotY = RandomFloat(-m_emitRange.y, m_emitRange.y);
    Point3d spot = m_position + m_offset + Vector3d(spotX, spotY);
    // The slot number gives each particle its own depth, from 0.0001 for slot 0 to 0.01 for slot
    // 99, so overlapping quads have a fixed order. The shift for "InFront" is far larger and keeps
    // that order.
    spot.z += static_cast<float>(slot + 1) * kSlotDepthStep;
    if (m_inFront)
    {
        spot.z -= kInFrontDepth;
    }
    // Each draw has its own statement because C++ does not fix the order in which function
    // arguments are evaluated; drawing inside the Vector3d calls could swap x and y between
    // compilers.
    const float velocityX = RandomFloat(-m_velocityVariance.x, m_velocityVariance.x);
    const float velocityY = RandomFloat(-m_velocityVariance.y, m_velocityVariance.y);
    const float accelerationX = RandomFloat(-m_accelerationVariance.x, m_accelerationVariance.x);
    const float accelerationY = RandomFloat(-m_accelerationVariance.y, m_accelerationVariance.y);
    particle.velocity = m_velocity + Vector3d(velocityX, velocityY);
    particle.acceleration = m_acceleration + Vector3d(accelerationX, accelerationY);
    particle.lifetime = m_lifetime + RandomFloat(-m_lifeVariance, m_lifeVariance);
    particle.spin = m_spinRate + RandomFloat(-m_spinVariance, m_spinVariance);

    // The slot may hold a dead particle's state, so everything Advance accumulates is set anew
    // before the first call. That call, with a step of 0, moves nothing but builds the matrix the
    // renderer needs.
    particle.alive = true;
    particle.age = 0.0f;
    particle.rotation = 0.0f;
    particle.position = spot;
    particle.growth = m_growthRate;
    particle.drawItem = DrawItem{&particle.world, &m_textureKey, nullptr};
    // A particle born with no lifetime dies here, before it was ever counted or drawn.
    if (Advance(particle, 0.0f))
    {
        Graphics::AddDrawItem(&particle.drawItem);
        ++m_liveCount;
    }
}

bool ParticleEmitter::Advance(Particle& particle, float dt)
{
    // Velocity changes before position, so the new velocity already counts in this step: from
    // rest, with acceleration 1 and a step of 0.5, velocity becomes 0.5 and the particle moves
    // 0.25.
    particle.velocity += particle.acceleration * dt;
    particle.position = particle.position + particle.velocity * dt;
    particle.size.x += particle.growth * dt;
    particle.size.y += particle.growth * dt;
    particle.rotation += particle.spin * dt;
    particle.world = Matrix3d::Translation(particle.position) * Matrix3d::Rotation(particle.rotation) *
                     Matrix3d::Scale(particle.size);
    particle.age += dt;
    // Reaching the lifetime exactly counts as dead: with a lifetime of 1 and steps of 0.25, the
    // fourth update ends the particle. The caller must then lower the live count and remove the
    // draw item.
    particle.alive = particle.lifetime > particle.age;
    return particle.alive;
}

void ParticleEmitter::SetOffset(const Vector3d& offset)
{
    m_offset = offset;
    m_position = OwnerTranslation() + m_offset;
}

void ParticleEmitter::SetEmitRange(const Vector2d& range, float rate)
{
    m_emitRange = range;
    // The running timer is left alone, so a new rate first shows in the wait after the next start.
    m_emitRate = rate;
}

void ParticleEmitter::SetSize(const Vector2d& size, float sizeVariance, float growthRate)
{
    m_particleSize = size;
    m_sizeVariance = sizeVariance;
    // Growth is copied into each particle at its start, so live particles keep their old rate.
    m_growthRate = growthRate;
}

void ParticleEmitter::SetVelocity(const Vector3d& velocity, const Vector2d& variance)
{
    m_velocity = velocity;
    m_velocityVariance = variance;
}

void ParticleEmitter::SetAcceleration(const Vector3d& acceleration, const Vector2d& variance)
{
    m_acceleration = acceleration;
    m_accelerationVariance = variance;
}

void ParticleEmitter::SetSpin(float rate, float variance)
{
    m_spinRate = rate;
    m_spinVariance = variance;
}

void ParticleEmitter::SetLifetime(float lifetime, float variance)
{
    m_lifetime = lifetime;
    m_lifeVariance = variance;
}

bool ParticleEmitter::ReadJSON(JsonReader& block)
{
    // The loop below calls GetObject, which needs the block to be an object.
    if (!block.IsObject())
    {
        return false;
    }
    std::string textureFile;
    bool hasTexture = false;
    for (const JsonMember& member : block.Block()->GetObject())
    {
        const std::string name = member.name.GetString();
        if (name == "SpriteSource")
        {
            JsonReader source(&member.value, block.BlockName() + "/SpriteSource");
            hasTexture = source.String("SpriteFile", textureFile);
            source.CheckKnownKeys({"SpriteFile"});
            if (!hasTexture)
            {
                block.Fail("SpriteSource", "has no readable \"SpriteFile\"");
            }
        }
        else if (name == "EmitRange")
        {
            block.Vector2Value(member.value, "EmitRange", m_emitRange);
        }
        else if (name == "ParticleSize")
        {
            block.Vector2Value(member.value, "ParticleSize", m_particleSize);
        }
        else if (name == "Offset")
        {
            block.Vector3Value(member.value, "Offset", m_offset);
        }
        else if (name == "Velocity")
        {
            block.Vector3Value(member.value, "Velocity", m_velocity);
        }
        else if (name == "VelocityVariance")
        {
            block.Vector2Value(member.value, "VelocityVariance", m_velocityVariance);
        }
        else if (name == "Acceleration")
        {
            block.Vector3Value(member.value, "Acceleration", m_acceleration);
        }
        else if (name == "AccelerationVariance")
        {
            block.Vector2Value(member.value, "AccelerationVariance", m_accelerationVariance);
        }
    }
    block.Float("EmitRate", m_emitRate);
    block.Float("Lifetime", m_lifetime);
    block.Float("LifeVariance", m_lifeVariance);
    block.Float("SizeVariance", m_sizeVariance);
    block.Float("GrowthRate", m_growthRate);
    block.Float("SpinRate", m_spinRate);
    block.Float("SpinVariance", m_spinVariance);
    block.Bool("InFront", m_inFront);
    // Covers the keys of the loop and of the calls above; a key added to either must be added here
    // too.
    block.CheckKnownKeys({"SpriteSource", "EmitRange", "ParticleSize", "Offset", "Velocity",
                          "VelocityVariance", "Acceleration", "AccelerationVariance", "EmitRate", "Lifetime",
                          "LifeVariance", "SizeVariance", "GrowthRate", "SpinRate", "SpinVariance",
                          "InFront"});
    if (block.Has("EmitRate") && m_emitRate < 0.0f)
    {
        block.Note("EmitRate", "must not be negative (particles a second)");
    }
    if (block.Has("Lifetime") && m_lifetime <= 0.0f)
    {
        block.Note("Lifetime", "must be above 0 seconds: particles that live no time are never seen");
    }
    // Without a readable "SpriteFile" the previous texture key stays. The file name doubles as the
    // key, so emitters naming the same file share one texture. The 1 x 1 sheet divides any size,
    // leaving only the file's status to check.
    if (hasTexture)
    {
        m_textureKey = textureFile;
        Graphics::LoadTexture(m_textureKey, m_textureKey);
        const JsonReader source(block.Find("SpriteSource"), block.BlockName() + "/SpriteSource");
        CheckSpriteSheet(source, "SpriteFile", m_textureKey, 1, 1);
    }
    return block.Ok();
}
