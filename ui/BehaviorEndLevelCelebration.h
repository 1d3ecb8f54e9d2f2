// Menus and progression: the celebration of the screen after a level. When the level just finished was
// completed with all three medals (time kept, collectable collected, finished), it switches to
// Celebrating and, "PopUpTimer" seconds later (once the podiums have shown their medals), unveils its
// banner, fires its confetti (the object's particle emitter) and plays its Celebrating sound once; until
// then it keeps its Waiting look, so the banner never boasts while the medals still show "?". Otherwise it
// stays Waiting, emitter off.
#pragma once

#include "behaviors/Behavior.h"
#include "math/Vector3d.h"
#include "objects/Timer.h"

class ParticleEmitter;

class BehaviorEndLevelCelebration : public Behavior
{
public:
    enum State : int
    {
        WAITING = 0,
        CELEBRATING = 1,
        STATE_COUNT = 2,
    };

    // Where a copied celebration's confetti starts, relative to the object's centre.
    static constexpr Vector3d kConfettiOffset{-0.5f, -2.5f};

    explicit BehaviorEndLevelCelebration(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorEndLevelCelebration(const BehaviorEndLevelCelebration& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "PopUpTimer" (seconds, required); "Animations" (Waiting, Celebrating) and "Audio" (two elements)
    // only where present.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    float GetPopUpTime() const { return m_popUpTime; }
    bool SoundPlayed() const { return m_soundPlayed; }
    bool BannerShown() const { return m_bannerShown; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    void SetEmitting(bool emitting) const;

    Timer m_timer;
    // Seconds between the switch to Celebrating and the confetti.
    float m_popUpTime = 0.0f;
    bool m_soundPlayed = false;
    bool m_bannerShown = false;
};
