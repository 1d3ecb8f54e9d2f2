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
}

std::unique_ptr<Component> BehaviorAnimatedFX::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorAnimatedFX>(*this, newOwner);
}

void BehaviorAnimatedFX::OnEnter()
{
    Animation* effect = Own<Animation>();
    if (m_currState != 0 || effect == nullptr)
    {
        return;
    }
    Sprite* sprite = Own<Sprite>();
    if (sprite != nullptr && effect->GetSprite() != nullptr && effect->GetSprite() != sprite)
    {
        sprite->ShowSheetOf(*effect->GetSprite());
    }
    // From the first frame: the object's activation has already started the animation.
    effect->Stop();
    effect->LoadFrom(*effect);
    effect->Start();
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
