#include "behaviors/BehaviorLightGloop.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/ParticleEmitter.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

namespace
{
// The glow while it rests lit: a slow soft swarm around it.
constexpr Vector2d kGlowRange{0.25f, 0.25f};
constexpr float kGlowRate = 20.0f;
constexpr float kGlowLifetime = 1.0f;
constexpr float kGlowLifeVariance = 0.2f;
constexpr Vector2d kGlowSize{0.5f, 0.5f};
constexpr float kGlowSizeVariance = 0.25f;
constexpr Vector2d kGlowVelocityVariance{4.5f, 4.5f};
constexpr float kGlowSpinVariance = 1.0f;

// The trail while it flies after a kick: shrinking sparks left behind.
constexpr Vector2d kTrailRange{1.0f, 1.0f};
constexpr float kTrailRate = 15.0f;
constexpr float kTrailLifetime = 0.7f;
constexpr float kTrailLifeVariance = 0.2f;
constexpr Vector2d kTrailSize{0.3f, 0.3f};
constexpr float kTrailSizeVariance = 0.1f;
constexpr float kTrailGrowthRate = -0.3f;

bool IsAirborne(int state)
{
    return state == BehaviorLightGloop::AIRBORNE_OFF || state == BehaviorLightGloop::AIRBORNE_ON;
}

// Vozer, and the small Gloops, switch it; a heavy Gloop leaning on it does not.
bool CountsAsTouch(const GameObject& toucher)
{
    const std::string& name = toucher.Name();
    const bool gloop = name.find("Gloop") != std::string::npos && name.find("Heavy") == std::string::npos;
    return gloop || name.find("Vozer") != std::string::npos;
}

void SetUp(ParticleEmitter& emitter, const Vector2d& range, float rate, float lifetime, float lifeVariance,
           const Vector2d& size, float sizeVariance, float growthRate, const Vector2d& velocityVariance,
           float spinVariance)
{
    emitter.SetEmitRange(range, rate);
    emitter.SetOffset(Vector3d(0.0f, 0.0f));
    emitter.SetLifetime(lifetime, lifeVariance);
    emitter.SetSize(size, sizeVariance, growthRate);
    emitter.SetVelocity(Vector3d(0.0f, 0.0f), velocityVariance);
    emitter.SetAcceleration(Vector3d(0.0f, 0.0f), Vector2d(0.0f, 0.0f));
    emitter.SetSpin(0.0f, spinVariance);
    emitter.SetEmitting(true);
}
} // namespace

BehaviorLightGloop::BehaviorLightGloop(GameObject* owner)
    : BehaviorCreature(owner, STATE_COUNT), m_dustTimer(owner)
{
    m_kickPower = kDefaultKickPower;
    StartFrom(IDLE_OFF);
}

BehaviorLightGloop::BehaviorLightGloop(const BehaviorLightGloop& source, GameObject* newOwner)
    : BehaviorCreature(source, newOwner), m_dustTimer(newOwner)
{
    StartFrom(IDLE_OFF);
}

std::unique_ptr<Component> BehaviorLightGloop::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorLightGloop>(*this, newOwner);
}

LightGloopTuning& BehaviorLightGloop::Tuning()
{
    static LightGloopTuning tuning;
    return tuning;
}

bool BehaviorLightGloop::ReadJSON(JsonReader& block)
{
    LightGloopTuning& tuning = Tuning();
    block.Float("RestSpeed", tuning.restSpeed);
    block.Float("KickDistance", tuning.kickDistance);
    // Shared with the other Gloops' blocks; a light Gloop does not wander, so they only have to be there.
    float unused = 0.0f;
    for (const char* key : {"MinBehaviorTime", "MaxBehaviorTime", "MinDistance", "MaxDistance"})
    {
        block.Float(key, unused);
    }
    block.Float("ResetTime", tuning.resetTime);
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"RestSpeed", "KickDistance", "MinBehaviorTime", "MaxBehaviorTime", "MinDistance",
                          "MaxDistance", "ResetTime", "Animations", "Audio"});
    block.CheckAtLeast("ResetTime", 0, "the seconds before another touch can switch the light again");
    return block.Ok() && animations && audio;
}

int BehaviorLightGloop::ToggledState(int state)
{
    switch (state)
    {
    case IDLE_OFF:
        return IDLE_ON;
    case IDLE_ON:
        return IDLE_OFF;
    case BOUNCE_OFF:
        return BOUNCE_ON;
    case BOUNCE_ON:
        return BOUNCE_OFF;
    case SPARE_OFF:
        return SPARE_ON;
    case SPARE_ON:
        return SPARE_OFF;
    default:
        return state;
    }
}

void BehaviorLightGloop::ShowGlow()
{
    if (auto* emitter = Own<ParticleEmitter>())
    {
        SetUp(*emitter, kGlowRange, kGlowRate, kGlowLifetime, kGlowLifeVariance, kGlowSize, kGlowSizeVariance,
              0.0f, kGlowVelocityVariance, kGlowSpinVariance);
    }
}

void BehaviorLightGloop::ShowTrail()
{
    if (auto* emitter = Own<ParticleEmitter>())
    {
        SetUp(*emitter, kTrailRange, kTrailRate, kTrailLifetime, kTrailLifeVariance, kTrailSize,
              kTrailSizeVariance, kTrailGrowthRate, Vector2d(0.0f, 0.0f), 0.0f);
    }
}

void BehaviorLightGloop::OnEnter()
{
    ShowStateAnimation(m_currState);
    // The glow does not depend on the state having a sound: a light Gloop whose sound could not be
    // loaded (no audio device) still shines while it is on.
    PlayStateSound(m_currState);
    switch (m_currState)
    {
    case IDLE_OFF:
    case SPARE_OFF:
        SetTrail(false);
        break;
    case IDLE_ON:
    case SPARE_ON:
        ShowGlow();
        break;
    default:
        break;
    }
}

void BehaviorLightGloop::OnExit()
{
    StopStateSound();
}

void BehaviorLightGloop::OnUpdate(float dt)
{
    m_toggleCooldown -= dt;
    m_dustTimer.Update(dt);
}

bool BehaviorLightGloop::HandleAnimationEnd()
{
    switch (m_currState)
    {
    case BOUNCE_OFF:
        m_nextState = AIRBORNE_OFF;
        return true;
    case IDLE_OFF:
    case UNUSED_OFF:
    case AIRBORNE_OFF:
        return true;
    case BOUNCE_ON:
        m_nextState = AIRBORNE_ON;
        return false;
    default:
        return false;
    }
}

void BehaviorLightGloop::HandleAirborneContact(const CollisionContact& contact)
{
    const Vector3d r = contact.towardsOther;
    Transform* place = Own<Transform>();
    const Physics* body = Own<Physics>();
    // A contact without a direction gives no way to turn (its angle is undefined).
    if (place == nullptr || body == nullptr || r.LengthSquared() == 0.0f)
    {
        return;
    }
    if (r.IsPointingDown(kLandingDegrees) && Abs(body->GetVelocity().y) < Tuning().restSpeed)
    {
        place->SetRotation(0.0f);
        m_nextState = m_lit ? IDLE_ON : IDLE_OFF;
        SetTrail(false);
        return;
    }
    const float a = r.Angle();
    place->SetRotation(a + kPi / 2.0f);
    if (m_lit)
    {
        m_nextState = BOUNCE_ON;
    }
    if (m_dustTimer.GetRemaining() == 0.0f)
    {
        Services().SpawnObject("DustCloudVFX", place->GetTranslation(),
                               Vector2d(kDustCloudScale, kDustCloudScale), a - kPi / 2.0f);
        m_dustTimer.SetAndStart(kDustCloudGap);
    }
    else if (!m_lit)
    {
        // A quick second contact squashes a dark Gloop too. A lit one keeps its glowing bounce: its
        // picture must not go dark while its light is on.
        m_nextState = BOUNCE_OFF;
    }
}

bool BehaviorLightGloop::HandleTouch(const GameObject& toucher)
{
    if (!CountsAsTouch(toucher))
    {
        return false;
    }
    // A contact that goes on keeps the light as it is until it has stopped for the reset time.
    const bool ready = m_toggleCooldown <= 0.0f;
    m_toggleCooldown = Tuning().resetTime;
    if (!ready)
    {
        return false;
    }
    m_lit = !m_lit;
    // Touched before its first update, it swaps the state it is about to enter.
    m_nextState = ToggledState(m_currState != -1 ? m_currState : m_nextState);
    return true;
}

bool BehaviorLightGloop::HandleContact(const Event& event)
{
    const std::optional<CollisionContact> contact = CollisionContact::Of(&event, GetOwner());
    if (!contact)
    {
        return false;
    }
    const auto* touched = contact->other->GetComponent<Collider>();
    if (touched != nullptr && touched->IsTrigger())
    {
        return false;
    }
    if (IsAirborne(m_currState))
    {
        HandleAirborneContact(*contact);
        return false;
    }
    return HandleTouch(*contact->other);
}

bool BehaviorLightGloop::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (IsOwnComponent(sender, ANIMATION))
    {
        return HandleAnimationEnd();
    }
    bool toggled = false;
    if (event->name.find("CollisionEvent") != std::string::npos)
    {
        toggled = HandleContact(*event);
    }
    else if (KickTest(sender, *event, Tuning().kickDistance))
    {
        m_lit = !m_lit;
        toggled = true;
        m_toggleCooldown = Tuning().resetTime;
        m_nextState = m_lit ? AIRBORNE_ON : AIRBORNE_OFF;
        ShowTrail();
    }
    if (toggled)
    {
        Raise(m_lit ? "LightOn" : "LightOff");
    }
    return false;
}
