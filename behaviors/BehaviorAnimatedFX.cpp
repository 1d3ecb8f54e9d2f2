/*
 * Restarts the owner's animation on entering state 0, where it begins, and asks the game services
 * to destroy the owner when that animation notifies it. The copying constructor secures the effect
 * to replay, and OnEnter loads it during the first Update.
 */
#include "behaviors/BehaviorAnimatedFX.h"

#include "behaviors/GameServices.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"

BehaviorAnimatedFX::BehaviorAnimatedFX(GameObject* owner) : Behavior(owner)
{
    StartFrom(0);
}

BehaviorAnimatedFX::BehaviorAnimatedFX(const BehaviorAnimatedFX& source, GameObject* newOwner)
    : Behavior(source, newOwner)
{
    StartFrom(0);
    // A copy of a copy takes the private template, not the animation its source object is playing.
    const Animation* effect = source.m_effect != nullptr ? source.m_effect.get() : source.Own<Animation>();
    if (effect != nullptr)
    {
        m_effect = CloneOf(*effect, nullptr);
    }
}

std::unique_ptr<Component> BehaviorAnimatedFX::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorAnimatedFX>(*this, newOwner);
}

void BehaviorAnimatedFX::OnEnter()
{
    Animation* shown = Own<Animation>();
    if (m_currState != 0 || shown == nullptr)
    {
        return;
    }
    // Without a private template the animation is reloaded from itself, and the sprite comparison
    // below skips the sheet change.
    const Animation& effect = m_effect != nullptr ? *m_effect : *shown;
    Sprite* sprite = Own<Sprite>();
    if (sprite != nullptr && effect.GetSprite() != nullptr && effect.GetSprite() != sprite)
    {
        sprite->ShowSheetOf(*effect.GetSprite());
    }
    // From the first frame: the object's activation has already started the animation.
    shown->Stop();
    shown->LoadFrom(effect);
    shown->Start();
}

bool BehaviorAnimatedFX::OnNotify(Subject* sender, Event*)
{
    if (m_currState == 0 && IsOwnComponent(sender, ANIMATION))
    {
        Services().DestroyObject(GetOwner());
        return true;
    }
    return false;
}
