// Menus and progression: the pinata of the screen after a level. A creature (an object whose name
// contains "Gloop") that hits it makes it burst; when its Bursting animation ends it releases its
// contents (copies of the archetypes named by "Gloops", at its place, activated and drawn at once) and
// removes itself.
//
// Only a hit counts: a collision of the pinata's own collider with a creature, or a creature's collision
// whose other object is the pinata. Creatures touching the floor elsewhere in the level do not burst it.
#pragma once

#include "behaviors/Behavior.h"

#include <string>
#include <vector>

struct CollisionContact;

class BehaviorPinata : public Behavior
{
public:
    enum State : int
    {
        WHOLE = 0,
        BURSTING = 1,
        STATE_COUNT = 2,
    };

    explicit BehaviorPinata(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorPinata(const BehaviorPinata& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "ResetTime" (number, required, unused by the game), "Gloops" (array of archetype names) and
    // "Animations" (Whole, Bursting), required; "Audio" (Whole, Bursting) where present.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // It acts only on contacts of its own object.
    ContactHearing HearsContacts() const override { return ContactHearing::OwnObject; }

    const std::vector<std::string>& GetContents() const { return m_contents; }

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    bool HandleAnimationEnd();
    void HandleContact(const CollisionContact& contact);
    void Release();

    std::vector<std::string> m_contents;
};
