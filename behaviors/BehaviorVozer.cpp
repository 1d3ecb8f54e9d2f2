/*
 * Runs a state machine fed from two sides: OnUpdate polls keys and physics, while OnNotify takes
 * contacts and the ends of his own animations. Both ask for a change by writing m_nextState, so
 * the last write before the change decides. OnEnter and OnExit handle the picture, sound and dust
 * of the state entered or left. The flag m_grounded ties the sides together: StartJump and the
 * fall test in Run clear it, a landing contact sets it, and a jump needs it.
 */
#include "behaviors/BehaviorVozer.h"

#include "behaviors/CollisionContact.h"
#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "engine/Trace.h"
#include "graphics/Graphics.h"
#include "graphics/ParticleEmitter.h"
#include "input/InputManager.h"
#include "math/MathUtils.h"
#include "objects/Event.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/Transform.h"
#include "platform/Scancodes.h"

namespace
{
// The keys of each role.
constexpr int kRightKeys[] = {Scancode::kD, Scancode::kRight};
constexpr int kLeftKeys[] = {Scancode::kA, Scancode::kLeft};
constexpr int kJumpKeys[] = {Scancode::kW, Scancode::kUp};
constexpr int kKickKeys[] = {Scancode::kS, Scancode::kDown, Scancode::kSpace};
// Both directions in one list, for the release test in Run.
constexpr int kDirectionKeys[] = {Scancode::kD, Scancode::kRight, Scancode::kA, Scancode::kLeft};

// Taking the array by reference lets the compiler deduce its length, so a role can gain or lose
// keys without other changes.
template <std::size_t N>
bool AnyDown(const int (&keys)[N])
{
    for (int key : keys)
    {
        if (IsKeyDown(key))
        {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool AnyReleased(const int (&keys)[N])
{
    for (int key : keys)
    {
        if (IsKeyReleased(key))
        {
            return true;
        }
    }
    return false;
}

// Running dust: a steady spray around his feet, drifting up.
constexpr Vector2d kRunDustRange{0.5f, 0.5f};
constexpr float kRunDustRate = 20.0f;
constexpr Vector3d kRunDustVelocity{0.0f, 0.8f};
constexpr Vector2d kRunDustVariance{0.0f, 0.2f};

// The landing puff, centred this far above his collider's bottom edge, drawn just behind him.
constexpr float kLandingCloudRise = 1.5f;
constexpr float kLandingCloudDepth = 0.01f;
constexpr Vector2d kLandingCloudScale{1.3f, 1.3f};
} // namespace

BehaviorVozer::BehaviorVozer(GameObject* owner) : Behavior(owner, STATE_COUNT)
{
    StartFrom(IDLE);
}

BehaviorVozer::BehaviorVozer(const BehaviorVozer& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_speed(source.m_speed), m_jumpHeight(source.m_jumpHeight)
{
    // Only the tuned speed and jump height come from the source; the state and m_grounded start
    // fresh, so a copy made from a jumping Vozer begins in Idle and able to jump.
    StartFrom(IDLE);
    if (auto* dust = Own<ParticleEmitter>())
    {
        dust->SetOffset(kDustOffsetRight);
    }
}

std::unique_ptr<Component> BehaviorVozer::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorVozer>(*this, newOwner);
}

bool BehaviorVozer::ReadJSON(JsonReader& block)
{
    block.Float("Speed", m_speed);
    block.Float("JumpHeight", m_jumpHeight);
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"Speed", "JumpHeight", "Animations", "Audio"});
    block.CheckAbove("Speed", 0, "Vozer without speed cannot walk");
    block.CheckAbove("JumpHeight", 0, "Vozer cannot jump without an upward speed");
    return block.Ok() && animations && audio;
}

bool BehaviorVozer::Move()
{
    Transform* transform = Own<Transform>();
    if (AnyDown(kRightKeys))
    {
        Trace::Stream() << "        Key Registered :  [RIGHT] <PRESSED>";
        // Turning negates the scale, so it may happen only while he faces the other way. With
        // right held, a scale of -2 becomes 2 and then stays there; without this test he would
        // flip on every frame.
        if (transform != nullptr && transform->GetScale().x < 0.0f)
        {
            TurnAround(kDustOffsetRight);
        }
        return true;
    }
    if (AnyDown(kLeftKeys))
    {
        Trace::Stream() << "        Key Registered :  [LEFT]  <PRESSED>";
        if (transform != nullptr && transform->GetScale().x >= 0.0f)
        {
            TurnAround(kDustOffsetLeft);
        }
        return true;
    }
    return false;
}

// Mirrors picture, dust and collider together, so that all three agree with the facing. The dust
// offset is set outright, but the collider's is negated: 0.3 becomes -0.3 and returns to 0.3 on
// the next turn. Call it only for a real change of direction.
void BehaviorVozer::TurnAround(const Vector3d& dustOffset)
{
    if (Transform* transform = Own<Transform>())
    {
        const Vector2d scale = transform->GetScale();
        transform->SetScale(-scale.x, scale.y);
    }
    if (auto* dust = Own<ParticleEmitter>())
    {
        dust->SetOffset(dustOffset);
    }
    if (auto* collider = Own<Collider>())
    {
        const Vector3d offset = collider->GetCenterOffset();
        collider->SetCenterOffset(Vector3d(-offset.x, offset.y));
    }
}

// Takes the direction from the x scale, so Move must have turned him first. The vertical speed is
// kept, or steering in the air would cancel gravity: at speed 5, facing left and falling at -3, he
// gets (-5, -3).
void BehaviorVozer::ApplyWalkingVelocity()
{
    Physics* physics = Own<Physics>();
    const Transform* transform = Own<Transform>();
    if (physics == nullptr || transform == nullptr)
    {
        return;
    }
    const Vector3d velocity = physics->GetVelocity();
    physics->SetVelocity(Vector3d(Sign(transform->GetScale().x) * m_speed, velocity.y));
}

void BehaviorVozer::StartJump()
{
    m_nextState = JUMP;
    // Cleared at once, so a jump key still held cannot start a second jump before HandleContact
    // sees a landing.
    m_grounded = false;
    if (Physics* physics = Own<Physics>())
    {
        // The upward speed replaces the old vertical speed instead of adding to it, so jumps start
        // equally fast; the sideways speed carries over.
        physics->SetVelocity(Vector3d(physics->GetVelocity().x, m_jumpHeight));
    }
}

void BehaviorVozer::OnUpdate(float)
{
    // A fall out of the play area would go on for ever and leave the level stuck: once he is far out
    // of the view he dies as in a DeathBox, and the end of his death restarts the level.
    if (m_currState != DEAD && IsOutOfPlay())
    {
        m_nextState = DEAD;
        return;
    }
    Physics* physics = Own<Physics>();
    switch (m_currState)
    {
    case IDLE:
        // Turning happens at once; the walking speed is first applied by Run, next frame.
        if (Move())
        {
            m_nextState = RUN;
        }
        // Later tests override earlier ones: with right, jump and kick held on the ground, the
        // next state goes from Run to Jump to Kick, and Kick remains.
        if (m_grounded && AnyDown(kJumpKeys))
        {
            StartJump();
        }
        if (AnyDown(kKickKeys))
        {
            m_nextState = KICK;
        }
        break;
    case RUN:
        // Tested first and left by break, so no jump or kick can start on the frame he runs off an
        // edge. The margin tolerates small downward speeds: -1 still counts as running, -3 is a
        // fall.
        if (physics != nullptr && physics->GetVelocity().y < kFallSpeed)
        {
            m_nextState = FALL;
            m_grounded = false;
            break;
        }
        if (m_grounded && AnyDown(kJumpKeys))
        {
            StartJump();
        }
        if (AnyDown(kKickKeys))
        {
            m_nextState = KICK;
        }
        if (Move())
        {
            ApplyWalkingVelocity();
        }
        // StartJump has already cleared m_grounded, so letting go of a direction key in the frame
        // of a jump does not turn the jump into Idle. If the opposite key is still held, Idle
        // sends him back to Run.
        if (AnyReleased(kDirectionKeys) && m_grounded)
        {
            m_nextState = IDLE;
        }
        break;
    case JUMP:
    case FALL:
        // Steering only: Jump is left when its animation ends, and either state by a landing or
        // death.
        if (Move())
        {
            ApplyWalkingVelocity();
        }
        break;
    case AIR:
        // The rise is over once the vertical speed drops below zero. The grounded test keeps a
        // landing already noted from being overwritten by Fall.
        if (!m_grounded && physics != nullptr && physics->GetVelocity().y < 0.0f)
        {
            m_nextState = FALL;
        }
        if (Move())
        {
            ApplyWalkingVelocity();
        }
        break;
    case KICK:
        if (physics != nullptr)
        {
            // He stands still sideways while kicking but still falls; the end of the animation,
            // not a key, ends the state.
            physics->SetVelocity(Vector3d(0.0f, physics->GetVelocity().y));
        }
        break;
    default:
        break;
    }
}

bool BehaviorVozer::IsOutOfPlay()
{
    const Transform* transform = Own<Transform>();
    if (transform == nullptr)
    {
        return false;
    }
    // The view's width is the camera's zoom; the camera's target is the level being played, also while
    // it pans there.
    const Point3d centre = Graphics::GetCameraMoveTarget();
    const float reach = kOutOfPlayViews * Graphics::GetCameraZoom();
    const Point3d& at = transform->GetTranslation();
    // There is no upper limit, since gravity brings him back. With the centre at (0, 0) and a zoom
    // of 20, he is out at y = -21 or x = 21, but not at y = 50.
    return at.y < centre.y - reach || Abs(at.x - centre.x) > reach;
}

void BehaviorVozer::OnEnter()
{
    // A state without an animation is not presented at all: its sound, dust change and landing
    // puff are skipped too.
    if (GetStateAnimation(m_currState) == nullptr)
    {
        return;
    }
    PresentState();
    auto* dust = Own<ParticleEmitter>();
    switch (m_currState)
    {
    case IDLE:
    case AIR:
    case FALL:
        if (dust != nullptr)
        {
            dust->SetEmitting(false);
        }
        break;
    case RUN:
        if (dust != nullptr)
        {
            dust->SetEmitting(true);
            dust->SetEmitRange(kRunDustRange, kRunDustRate);
            dust->SetVelocity(kRunDustVelocity, kRunDustVariance);
        }
        break;
    case JUMP:
        if (dust != nullptr)
        {
            // Range and velocity are not set here, so the spray keeps the values it last had, such
            // as those from Run.
            dust->SetEmitting(true);
        }
        break;
    case LAND:
        SpawnLandingCloud();
        break;
    default:
        break;
    }
}

void BehaviorVozer::SpawnLandingCloud()
{
    const Transform* transform = Own<Transform>();
    if (transform == nullptr)
    {
        return;
    }
    const auto* box = Own<BoxCollider>();
    // Without a box the puff is measured from his centre. With his centre at y = 10 and a half
    // height of 2.5, it appears at 10 - 2.5 + 1.5 = 9.
    const float halfHeight = box != nullptr ? box->GetHalfScale().y : 0.0f;
    const Point3d at = transform->GetTranslation();
    Services().SpawnObject("DustCloudFX",
                           Point3d(at.x, at.y - halfHeight + kLandingCloudRise, at.z + kLandingCloudDepth),
                           kLandingCloudScale, 0.0f);
}

void BehaviorVozer::OnExit()
{
    // The jump sound rings on through the take-off; the Air state stops it when its animation ends.
    if (m_currState != JUMP)
    {
        StopStateSound();
    }
}

bool BehaviorVozer::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (const std::optional<CollisionContact> contact = CollisionContact::Of(event, GetOwner()))
    {
        HandleContact(*contact);
    }
    if (sender != nullptr && event->source == GetOwner() && IsOwnComponent(sender, ANIMATION))
    {
        return HandleAnimationEnd();
    }
    return false;
}

void BehaviorVozer::HandleContact(const CollisionContact& contact)
{
    // Once dead he stays dead until the level restarts: no later contact, not even a landing in the
    // same frame, may take him out of the Dead state and so cancel the restart.
    if (m_currState == DEAD || m_nextState == DEAD)
    {
        return;
    }
    const Vector3d& towardsToucher = contact.towardsOther;
    const GameObject* toucher = contact.other;
    const auto* touchedCollider = toucher->GetComponent<Collider>();
    // Only a solid collider under him counts, and only while he is off the ground, so standing on
    // a floor does not restart Land with each contact.
    if (!m_grounded && touchedCollider != nullptr && !touchedCollider->IsTrigger() &&
        towardsToucher.IsPointingDown(kLandingDegrees))
    {
        m_nextState = LAND;
        m_grounded = true;
    }
    // The death tests come after the landing test so that they overwrite Land when one contact is
    // both.
    if (toucher->Name().find("DeathBox") != std::string::npos)
    {
        m_nextState = DEAD;
    }
    // The vector is negated because the creature must be above him: a contact towards (0.1, 1) is
    // about 6 degrees off vertical and crushes, while (0.3, 1) is about 17 and does not.
    if (toucher->Name().find("Heavy") != std::string::npos && (-towardsToucher).IsPointingDown(kCrushDegrees))
    {
        m_nextState = DEAD;
    }
}

bool BehaviorVozer::HandleAnimationEnd()
{
    switch (m_currState)
    {
    case JUMP:
        m_nextState = AIR;
        break;
    case AIR:
        // Names Jump explicitly because the sound belongs to that state, not to the current one,
        // and OnExit left it playing.
        StopSound(JUMP);
        break;
    case LAND:
        m_nextState = IDLE;
        if (auto* dust = Own<ParticleEmitter>())
        {
            // Land does not stop the dust on entry, so dust left on by Jump runs until here.
            dust->SetEmitting(false);
        }
        break;
    case KICK:
        m_nextState = KICK_END;
        // Raised only when the kick animation has played through, so a kick cut short by death or
        // a landing raises nothing.
        Raise("FinishedKick");
        break;
    case KICK_END:
        m_nextState = IDLE;
        break;
    case DEAD:
        Services().SetNextState("GS_RESTART", false);
        break;
    default:
        break;
    }
    return true;
}
