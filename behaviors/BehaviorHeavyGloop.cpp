/*
 * Runs a state machine driven by light events, animation ends and contacts. Light events maintain
 * m_litLights, and that list decides whether the creature stays up: OnUpdate requests FALL_ASLEEP
 * once it is empty, and otherwise steers the Navigator to the nearest entry. Methods ask for a
 * change through m_nextState, while OnEnter and OnExit match animation, sound and particles to the
 * state. One timer, started by each death cloud and counted down in OnUpdate, spaces out the
 * effects.
 */
#include "behaviors/BehaviorHeavyGloop.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/ParticleEmitter.h"
#include "objects/Event.h"
#include "physics/CircleCollider.h"
#include "physics/Navigator.h"
#include "physics/Physics.h"
#include "physics/Transform.h"

#include <algorithm>

namespace
{
// Where the sleep particles rise, as a share of the Gloop's scale.
constexpr float kSleepOffsetX = 0.25f;
constexpr float kSleepOffsetY = 0.5f;

// The death cloud of a contact its own collider raised: half the radius out, drawn behind the Gloop.
constexpr BehaviorHeavyGloop::DeathCloud kOwnCloud{0.5f, {0.0f, 0.0f}, -1.0f, {1.0f, 1.0f}};
// The death cloud of a contact another collider raised: a quarter radius out, a unit up, in front.
constexpr BehaviorHeavyGloop::DeathCloud kOtherCloud{0.25f, {0.0f, 1.0f}, 2.0f, {0.75f, 0.6f}};

// A light is only reached through the level lists that own it, so a light deleted without saying
// "LightOff" is never followed.
bool Touches(const GameObject& other, const char* part)
{
    return other.Name().find(part) != std::string::npos;
}
} // namespace

BehaviorHeavyGloop::BehaviorHeavyGloop(GameObject* owner)
    : BehaviorCreature(owner, STATE_COUNT), m_effectTimer(owner)
{
    StartFrom(ASLEEP);
}

// The lit lights are not copied: a clone begins asleep with an empty list and its own timer, and
// learns of lights only from later "LightOn" events.
BehaviorHeavyGloop::BehaviorHeavyGloop(const BehaviorHeavyGloop& source, GameObject* newOwner)
    : BehaviorCreature(source, newOwner), m_effectTimer(newOwner)
{
    StartFrom(ASLEEP);
}

std::unique_ptr<Component> BehaviorHeavyGloop::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorHeavyGloop>(*this, newOwner);
}

float& BehaviorHeavyGloop::WalkSpeed()
{
    static float walkSpeed = kDefaultWalkSpeed;
    return walkSpeed;
}

bool BehaviorHeavyGloop::ReadJSON(JsonReader& block)
{
    block.Float("WalkSpeed", WalkSpeed());
    // Both blocks are read before the results are combined, so a fault in the animations does not
    // keep the audio from being read.
    const bool animations = ReadAnimationsBlock(block);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys({"WalkSpeed", "Animations", "Audio"});
    return block.Ok() && animations && audio;
}

float BehaviorHeavyGloop::Radius() const
{
    const auto* circle = Own<CircleCollider>();
    return circle != nullptr ? circle->GetRadius() : 0.0f;
}

void BehaviorHeavyGloop::OnEnter()
{
    ShowStateAnimation(m_currState);
    // The particles and the landing dust do not depend on the state having a sound: a sound that could
    // not be loaded (no audio device) must not leave the Gloop snoring sparks while it walks.
    PlayStateSound(m_currState);
    auto* emitter = Own<ParticleEmitter>();
    const Transform* place = Own<Transform>();
    if (m_currState == ASLEEP)
    {
        if (emitter != nullptr)
        {
            emitter->SetEmitting(true);
            if (place != nullptr)
            {
                const Vector2d scale = place->GetScale();
                // A Gloop scaled 4 by 4 gets its sleep particles offset by 1 in x and 2 in y.
                emitter->SetOffset(Vector3d(scale.x * kSleepOffsetX, scale.y * kSleepOffsetY));
            }
        }
        // Returning here keeps the emitter running; every other state goes on to the lines that
        // switch it off.
        return;
    }
    // No dust while a recent death cloud still holds the timer. With a radius of 2 the dust
    // appears 1 unit below the centre.
    if (m_currState == LAND && place != nullptr && m_effectTimer.GetRemaining() == 0.0f)
    {
        const Point3d at = place->GetTranslation();
        Services().SpawnObject("DustCloudFX", Point3d(at.x, at.y - Radius() / 2.0f, at.z),
                               Vector2d(kLandingDustScale, kLandingDustScale), 0.0f);
    }
    if (emitter != nullptr)
    {
        emitter->SetEmitting(false);
    }
}

void BehaviorHeavyGloop::OnExit()
{
    StopStateSound();
}

bool BehaviorHeavyGloop::ForgetVanishedLights()
{
    if (m_litLights.empty())
    {
        // A list that was already empty gives false, so OnUpdate stops the navigator once, when
        // the last light vanishes, and not on every update of a sleeping Gloop.
        return false;
    }
    std::erase_if(m_litLights, [](const Handle<GameObject>& light) { return light.Get() == nullptr; });
    return m_litLights.empty();
}

bool BehaviorHeavyGloop::NearestLight(Point3d& target) const
{
    const Transform* place = Own<Transform>();
    if (place == nullptr)
    {
        return false;
    }
    bool found = false;
    float nearest = 0.0f;
    for (const GameObject* light : GetLitLights())
    {
        const auto* lightPlace = light->GetComponent<Transform>();
        if (lightPlace == nullptr)
        {
            continue;
        }
        const float distance = Distance(place->GetTranslation(), lightPlace->GetTranslation());
        if (!found || distance < nearest)
        {
            found = true;
            nearest = distance;
            target = lightPlace->GetTranslation();
        }
    }
    return found;
}

void BehaviorHeavyGloop::OnUpdate(float dt)
{
    // Counted before any early return, so the gap between effects also runs out while the Gloop
    // sleeps.
    m_effectTimer.Update(dt);
    auto* navigator = Own<Navigator>();
    if (ForgetVanishedLights() && navigator != nullptr)
    {
        navigator->Stop();
    }
    if (m_litLights.empty())
    {
        // FALL_ASLEEP is not requested again while it is showing, since that could overwrite the
        // ASLEEP that HandleAnimationEnd asks for.
        if (m_currState != ASLEEP && m_currState != FALL_ASLEEP)
        {
            m_nextState = FALL_ASLEEP;
        }
        return;
    }
    Point3d target;
    if (navigator == nullptr || !NearestLight(target))
    {
        return;
    }
    switch (m_currState)
    {
    case AWAKE:
        if (!navigator->IsNear(target, true, false))
        {
            navigator->SetSpeed(WalkSpeed());
            navigator->SetGoal(target);
            m_nextState = WALK;
        }
        break;
    case WALK:
    {
        // Set again on every update, because a different light may have become the nearest.
        navigator->SetSpeed(WalkSpeed());
        navigator->SetGoal(target);
        const Physics* body = Own<Physics>();
        // Arrival is tested first, so an update that meets both conditions ends in AWAKE.
        // Otherwise a vertical velocity of -0.3 starts a fall, while -0.1 still counts as walking.
        if (navigator->Navigate())
        {
            m_nextState = AWAKE;
        }
        else if (body != nullptr && body->GetVelocity().y < kFallSpeed)
        {
            m_nextState = START_FALL;
        }
        break;
    }
    default:
        break;
    }
}

bool BehaviorHeavyGloop::HandleAnimationEnd()
{
    switch (m_currState)
    {
    case WAKE_UP:
        m_nextState = AWAKE;
        return true;
    case FALL_ASLEEP:
        m_nextState = ASLEEP;
        return true;
    case START_FALL:
        m_nextState = FALLING;
        return true;
    case LAND:
        m_nextState = m_litLights.empty() ? FALL_ASLEEP : WALK;
        return true;
    case ASLEEP:
    case AWAKE:
    case WALK:
        return true;
    // FALLING lands here: the end of its animation does not finish the fall, HandleContact does
    // when it meets solid ground.
    default:
        return false;
    }
}

void BehaviorHeavyGloop::HandleContact(const Event& event, bool ownCollider)
{
    const std::optional<CollisionContact> contact = CollisionContact::Of(&event, GetOwner());
    if (!contact)
    {
        return;
    }
    const auto* touched = contact->other->GetComponent<Collider>();
    const bool solid = touched == nullptr || !touched->IsTrigger();
    // Nothing it falls through can end its fall.
    if (m_currState == FALLING && solid && contact->towardsOther.IsPointingDown(kLandingDegrees))
    {
        m_nextState = LAND;
    }
    // Landing does not end the method: a Gloop whose own collider reports a death box under it
    // both lands and raises a cloud, and that cloud's timer then holds back the landing dust.
    if (!Touches(*contact->other, "DeathBox"))
    {
        return;
    }
    // A contact from its own collider raises a cloud even during the gap and restarts it; one
    // reported by another object must find the Gloop walking and the gap over.
    if (ownCollider)
    {
        SpawnDeathCloud(contact->towardsOther, kOwnCloud);
        return;
    }
    if (m_currState == WALK && m_effectTimer.GetRemaining() == 0.0f)
    {
        SpawnDeathCloud(contact->towardsOther, kOtherCloud);
    }
}

void BehaviorHeavyGloop::SpawnDeathCloud(const Vector3d& towardsOther, const DeathCloud& cloud)
{
    const Transform* place = Own<Transform>();
    if (place == nullptr)
    {
        return;
    }
    // With a radius of 2, kOwnCloud lies 1 unit along the contact, and kOtherCloud half a unit
    // along it plus 1 up. A zero contact vector leaves just the shift.
    const Vector3d offset =
        towardsOther.NormalizeOr(Vector3d(0.0f, 0.0f)) * (Radius() * cloud.reach) + cloud.shift;
    const Point3d at = place->GetTranslation() + offset;
    Services().SpawnObject("DeathCloudFX", Point3d(at.x, at.y, at.z + cloud.depth), cloud.scale, 0.0f);
    m_effectTimer.SetAndStart(kEffectGap);
}

std::vector<GameObject*> BehaviorHeavyGloop::GetLitLights() const
{
    std::vector<GameObject*> lit;
    for (const Handle<GameObject>& light : m_litLights)
    {
        // Destroyed lights are skipped but stay listed, as this const method cannot erase them;
        // ForgetVanishedLights does.
        if (GameObject* object = light.Get())
        {
            lit.push_back(object);
        }
    }
    return lit;
}

void BehaviorHeavyGloop::LightOn(GameObject* light)
{
    // A light is listed once however often it announces itself, so a single "LightOff" is enough
    // to remove it.
    if (light == nullptr ||
        std::find(m_litLights.begin(), m_litLights.end(), Handle(light)) != m_litLights.end())
    {
        return;
    }
    m_litLights.emplace_back(light);
    // Requested whatever the current state, so a second light also interrupts a walk towards the
    // first.
    m_nextState = WAKE_UP;
}

void BehaviorHeavyGloop::LightOff(const GameObject* light)
{
    const auto it = std::find_if(m_litLights.begin(), m_litLights.end(),
                                 [light](const Handle<GameObject>& lit) { return lit.Get() == light; });
    if (it == m_litLights.end())
    {
        return;
    }
    m_litLights.erase(it);
    if (m_litLights.empty())
    {
        // The navigator must be stopped here: with the list already empty, ForgetVanishedLights
        // returns false and OnUpdate will not do it. While other lights remain, the next update
        // simply picks the nearest of them.
        if (auto* navigator = Own<Navigator>())
        {
            navigator->Stop();
        }
        m_nextState = FALL_ASLEEP;
    }
}

bool BehaviorHeavyGloop::OnNotify(Subject* sender, Event* event)
{
    if (event == nullptr)
    {
        return false;
    }
    if (IsOwnComponent(sender, ANIMATION))
    {
        return HandleAnimationEnd();
    }
    if (IsOwnComponent(sender, COLLIDER))
    {
        if (event->name == "CollisionEvent")
        {
            HandleContact(*event, true);
        }
        return false;
    }
    const auto* component = dynamic_cast<const Component*>(sender);
    // Drops events from the object's remaining components, so a contact that gets past this point
    // was raised elsewhere and is handled as not its own.
    if (component != nullptr && component->GetOwner() == GetOwner())
    {
        return false;
    }
    if (event->name == "CollisionEvent")
    {
        HandleContact(*event, false);
    }
    else if (event->name == "LightOn")
    {
        ForgetVanishedLights();
        LightOn(event->source);
    }
    else if (event->name == "LightOff")
    {
        LightOff(event->source);
    }
    return false;
}
