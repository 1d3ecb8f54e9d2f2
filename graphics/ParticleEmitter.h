// Graphics: the component (PARTICLE_EMITTER, the "ParticleSystem" block) that sprays small textured
// quads from its object: dust, sparks, glows. Each emitter owns a fixed pool of 100 particles; while it
// emits it starts at most one particle per frame, at a steady rate, at a random spot around the object.
// Every live particle is a draw item of the renderer (the emitter's whole texture), moves under its own
// velocity and acceleration, grows, spins and dies when its lifetime is over. The particle manager
// updates the emitters of active objects once a frame, last of the component managers.
#pragma once

#include "graphics/DrawItem.h"
#include "math/Matrix3d.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "objects/Component.h"

#include <string>
#include <vector>

// One slot of an emitter's pool.
struct Particle
{
    bool alive = false;
    // Rebuilt every update: placed at `position`, turned by `rotation`, scaled by `size`.
    Matrix3d world;
    float age = 0.0f;
    float lifetime = 0.0f;
    // Half-extents of the quad along x and y.
    Vector2d size;
    // World position; z stays as set at the start.
    Point3d position;
    Vector3d velocity;
    Vector3d acceleration;
    float rotation = 0.0f;
    float spin = 0.0f;
    float growth = 0.0f;
    // world = this slot's matrix, texture key = the emitter's, no sprite.
    DrawItem drawItem;
};

class ParticleEmitter : public Component
{
public:
    static constexpr ComponentType kType = PARTICLE_EMITTER;

    static constexpr int kCapacity = 100;
    static constexpr const char* kDefaultTexture = "DebugCircle";

    explicit ParticleEmitter(GameObject* owner);
    // Every setting of `source`, for `newOwner`, with a pool of dead particles and the emit timer at 0.
    ParticleEmitter(const ParticleEmitter& source, GameObject* newOwner);
    // Takes every live particle out of the draw list (and the emitter out of the manager) first.
    ~ParticleEmitter() override;

    void Update(float dt) override;
    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // Required: "EmitRate", "Lifetime", "LifeVariance", "SizeVariance", "GrowthRate", "SpinRate",
    // "SpinVariance", "InFront". Optional: "SpriteSource" (its "SpriteFile" becomes the texture, which
    // is loaded), "EmitRange", "ParticleSize", "Offset", "Velocity", "VelocityVariance", "Acceleration",
    // "AccelerationVariance".
    bool ReadJSON(JsonReader& block) override;

    // Particles already alive finish their lives either way.
    void SetEmitting(bool emitting) { m_emitting = emitting; }
    void SetOffset(const Vector3d& offset);
    void SetEmitRange(const Vector2d& range, float rate);
    void SetSize(const Vector2d& size, float sizeVariance, float growthRate);
    void SetVelocity(const Vector3d& velocity, const Vector2d& variance);
    void SetAcceleration(const Vector3d& acceleration, const Vector2d& variance);
    void SetSpin(float rate, float variance);
    void SetLifetime(float lifetime, float variance);

    bool IsEmitting() const { return m_emitting; }
    const std::string& GetTextureKey() const { return m_textureKey; }
    int GetLiveCount() const { return m_liveCount; }
    float GetEmitTimer() const { return m_emitTimer; }
    const std::vector<Particle>& GetParticles() const { return m_pool; }

private:
    Point3d OwnerTranslation() const;
    // `slot` counts from 0; the z step uses slot + 1.
    void StartParticle(std::size_t slot);
    // Moves, grows, spins and ages a live particle; false when it died in this update.
    bool Advance(Particle& particle, float dt);

    std::string m_textureKey = kDefaultTexture;
    bool m_emitting = true;
    Point3d m_position;
    Vector3d m_offset;
    bool m_inFront = false;
    Vector2d m_emitRange{1.0f, 1.0f};
    float m_emitRate = 5.0f;
    float m_emitTimer = 0.0f;
    Vector2d m_particleSize{0.3f, 0.2f};
    float m_sizeVariance = 0.01f;
    float m_growthRate = -0.125f;
    Vector3d m_velocity;
    Vector2d m_velocityVariance{0.25f, 0.25f};
    Vector3d m_acceleration;
    Vector2d m_accelerationVariance{0.5f, 0.5f};
    float m_spinRate = 0.0f;
    float m_spinVariance;
    float m_lifetime = 1.0f;
    float m_lifeVariance = 0.2f;
    int m_liveCount = 0;
    // Made once with kCapacity slots and never resized: the draw items' addresses stay valid.
    std::vector<Particle> m_pool;
};
