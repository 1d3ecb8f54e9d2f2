// Menus and progression: a splash screen (the logo screens at start-up). It shows its level for
// "Duration" seconds, then asks for its next game state, every frame until the state changes; a click
// on its object asks at once, and so does a key that presses or goes back, or any click (the keys and
// buttons that skip the credits). The change is never a slide. Registered under the data name
// "BehaviorSplashScreen".
#pragma once

#include "behaviors/Behavior.h"

#include <string>

class BehaviorSplash : public Behavior
{
public:
    explicit BehaviorSplash(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorSplash(const BehaviorSplash& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Duration" (number, seconds) and "NextLevel" (string), both required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    const std::string& GetNextLevel() const { return m_nextLevel; }
    float GetTimeLeft() const { return m_timeLeft; }

protected:
    void OnUpdate(float dt) override;

private:
    std::string m_nextLevel;
    // Seconds the screen still shows; the switch is asked for once this is 0 or less.
    float m_timeLeft = 0.0f;
};
