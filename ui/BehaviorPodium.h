// Menus and progression: a podium showing one medal (time, collectable or finish) as earned or not.
// On the screen after a level ("CheckPreviousLevel") it judges the level just finished: it shows
// Pending for "PopUpTimer" seconds, then Earned or NotEarned, and sparkles while Earned. Inside a level
// it judges the current level live: the time medal shows Earned until the time runs out, the
// collectable medal NotEarned until the collectable is collected (then a short sparkle), the finish
// medal NotEarned. It reads the level score system every frame and never changes a score.
//
// The sparkle is the object's own particle emitter (type PARTICLE_EMITTER), looked up when used; a
// podium without one shows no sparkle.
#pragma once

#include "behaviors/Behavior.h"
#include "objects/Timer.h"
#include "ui/MedalMode.h"

class ParticleEmitter;

class BehaviorPodium : public Behavior
{
public:
    enum State : int
    {
        PENDING = 0,
        EARNED = 1,
        NOT_EARNED = 2,
        STATE_COUNT = 3,
    };

    // Seconds a live collectable podium sparkles once the collectable is collected.
    static constexpr float kSparkleSeconds = 0.3f;

    explicit BehaviorPodium(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorPodium(const BehaviorPodium& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Animations" (Pending, Earned, NotEarned), "CheckPreviousLevel", "CheckTimer", "CheckCollectable"
    // (bools), "PopUpTimer" (seconds), "Audio" (three elements); all required.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    bool ChecksPreviousLevel() const { return m_checkPreviousLevel; }
    MedalMode GetMode() const { return m_mode; }
    float GetPopUpTime() const { return m_popUpTime; }
    const Timer& GetTimer() const { return m_timer; }

protected:
    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

private:
    ParticleEmitter* Emitter() const;
    void SetEmitting(bool emitting) const;
    // The record judged this frame: the level just finished, or the current level.
    LevelInfo Record() const;
    void UpdatePending();
    void UpdateEarned(const LevelInfo& record, float dt);
    void UpdateNotEarned(const LevelInfo& record);
    void UpdatePopUp(const LevelInfo& record, float dt);

    // The pop-up delay of a previous-level podium, and the sparkle of a live collectable podium.
    Timer m_timer;
    bool m_checkPreviousLevel = false;
    MedalMode m_mode = MedalMode::FINISH;
    bool m_popUpStarted = false;
    // Seconds a previous-level podium shows Pending.
    float m_popUpTime = 0.0f;
};
