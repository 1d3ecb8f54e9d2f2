/*
 * Each update reads the record of the last finished level and moves through two states. The first
 * state holds the emitter off until the record has all three marks, then starts the timer and
 * requests the second. The second counts the timer down and, once it reads zero, turns the emitter
 * on and shows the banner and plays the sound, each behind its own flag. Those flags belong to one
 * copy and are never reset.
 */
#include "ui/BehaviorEndLevelCelebration.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/Animation.h"
#include "graphics/ParticleEmitter.h"
#include "ui/LevelScoreSystem.h"

BehaviorEndLevelCelebration::BehaviorEndLevelCelebration(GameObject* owner)
    : Behavior(owner, STATE_COUNT), m_timer(owner)
{
    StartFrom(WAITING);
}

// The timer is built for the new owner instead of being copied, and the banner and sound flags
// start false, so a copy can celebrate even if its source already has. The confetti offset is set
// only if the new owner has its emitter by now.
BehaviorEndLevelCelebration::BehaviorEndLevelCelebration(const BehaviorEndLevelCelebration& source,
                                                         GameObject* newOwner)
    : Behavior(source, newOwner), m_timer(newOwner), m_popUpTime(source.m_popUpTime)
{
    StartFrom(WAITING);
    if (auto* confetti = Own<ParticleEmitter>())
    {
        confetti->SetOffset(kConfettiOffset);
    }
}

std::unique_ptr<Component> BehaviorEndLevelCelebration::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorEndLevelCelebration>(*this, newOwner);
}

bool BehaviorEndLevelCelebration::ReadJSON(JsonReader& block)
{
    block.Float("PopUpTimer", m_popUpTime);
    // Both blocks are read before the results are combined, so a failure in the animations does
    // not keep the audio from being read.
    const bool animations = !block.Has("Animations") || ReadAnimationsBlock(block);
    const bool audio = !block.Has("Audio") || ReadAudioBlock(block);
    block.CheckKnownKeys({"PopUpTimer", "Animations", "Audio"});
    block.CheckAtLeast("PopUpTimer", 0, "the seconds before the confetti");
    return block.Ok() && animations && audio;
}

void BehaviorEndLevelCelebration::SetEmitting(bool emitting) const
{
    if (auto* confetti = Own<ParticleEmitter>())
    {
        confetti->SetEmitting(emitting);
    }
}

void BehaviorEndLevelCelebration::OnUpdate(float dt)
{
    LevelScoreSystem* scores = Services().GetLevelScoreSystem();
    const LevelInfo record = scores->GetLevelInfo(scores->GetLastFinishedLevel());
    if (m_currState == WAITING)
    {
        SetEmitting(false);
        if (record.finished && record.collected && record.time)
        {
            m_timer.SetAndStart(m_popUpTime);
            m_nextState = CELEBRATING;
        }
        return;
    }
    if (m_currState != CELEBRATING)
    {
        return;
    }
    m_timer.Update(dt);
    // The countdown ends on an exact zero, so this relies on the timer stopping there and not
    // running past it.
    if (m_timer.GetRemaining() != 0.0f)
    {
        return;
    }
    SetEmitting(true);
    if (!m_bannerShown)
    {
        // The flag takes the result of the call, so a banner that could not be shown is tried
        // again on the next update.
        m_bannerShown = ShowStateAnimation(CELEBRATING);
    }
    if (!m_soundPlayed && GetStateSound(CELEBRATING) != nullptr)
    {
        PlayStateSound(CELEBRATING);
        m_soundPlayed = true;
    }
}

void BehaviorEndLevelCelebration::OnEnter()
{
    // The banner (Celebrating's own animation, with its own frame count and timing) waits for the
    // pop-up; until then the Waiting look stays.
    if (m_currState == WAITING)
    {
        ShowStateAnimation(WAITING);
    }
}

void BehaviorEndLevelCelebration::OnExit()
{
    StopStateSound();
}

bool BehaviorEndLevelCelebration::OnNotify(Subject* sender, Event*)
{
    return IsOwnComponent(sender, ANIMATION) && (m_currState == WAITING || m_currState == CELEBRATING);
}
