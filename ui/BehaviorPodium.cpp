/*
 * Shows whether one medal was won, in one of two ways. A podium for the previous level waits in
 * PENDING for the pop-up time, then settles on EARNED or NOT_EARNED and stays there. A live podium
 * leaves PENDING at once and follows the current level's record: the time medal can only be lost,
 * the collectable one only gained. Both ways use the same timer, for the pop-up delay or for the
 * sparkle, which works because a podium never changes its way while running.
 */
#include "ui/BehaviorPodium.h"

#include "behaviors/GameServices.h"
#include "engine/JsonFile.h"
#include "graphics/ParticleEmitter.h"
#include "ui/LevelScoreSystem.h"

BehaviorPodium::BehaviorPodium(GameObject* owner) : Behavior(owner, STATE_COUNT), m_timer(owner)
{
    StartFrom(PENDING);
}

BehaviorPodium::BehaviorPodium(const BehaviorPodium& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_timer(newOwner), m_checkPreviousLevel(source.m_checkPreviousLevel),
      m_mode(source.m_mode), m_popUpTime(source.m_popUpTime)
{
    StartFrom(PENDING);
}

std::unique_ptr<Component> BehaviorPodium::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorPodium>(*this, newOwner);
}

bool BehaviorPodium::ReadJSON(JsonReader& block)
{
    const bool animations = ReadAnimationsBlock(block);
    block.Bool("CheckPreviousLevel", m_checkPreviousLevel);
    ReadMedalMode(block, m_mode);
    block.Float("PopUpTimer", m_popUpTime);
    const bool audio = ReadAudioBlock(block);
    block.CheckKnownKeys(
        {"Animations", "CheckPreviousLevel", "CheckTimer", "CheckCollectable", "PopUpTimer", "Audio"});
    block.CheckAtLeast("PopUpTimer", 0, "the seconds before the podium shows its result");
    return block.Ok() && animations && audio;
}

ParticleEmitter* BehaviorPodium::Emitter() const
{
    return Own<ParticleEmitter>();
}

void BehaviorPodium::SetEmitting(bool emitting) const
{
    if (ParticleEmitter* emitter = Emitter())
    {
        emitter->SetEmitting(emitting);
    }
}

// The record is fetched anew on each update, which is how a live podium notices a change during
// play.
LevelInfo BehaviorPodium::Record() const
{
    LevelScoreSystem* scores = Services().GetLevelScoreSystem();
    return scores->GetLevelInfo(m_checkPreviousLevel ? scores->GetLastFinishedLevel()
                                                     : scores->GetCurrentLevelName());
}

void BehaviorPodium::OnUpdate(float dt)
{
    const LevelInfo record = Record();
    switch (m_currState)
    {
    case PENDING:
        UpdatePending();
        break;
    case EARNED:
        UpdateEarned(record, dt);
        break;
    case NOT_EARNED:
        UpdateNotEarned(record);
        break;
    default:
        break;
    }
    // Runs after the state's own step, so the pop-up timer started in PENDING is already counted
    // down in the same update.
    UpdatePopUp(record, dt);
}

void BehaviorPodium::UpdatePending()
{
    SetEmitting(false);
    if (m_checkPreviousLevel)
    {
        // PENDING is updated many times during the wait; without this flag each update would
        // restart the countdown and the result would never appear.
        if (!m_popUpStarted)
        {
            m_popUpStarted = true;
            m_timer.SetAndStart(m_popUpTime);
        }
        return;
    }
    // A live podium starts from what the level can still lose (time) or still gain (the others).
    m_nextState = m_mode == MedalMode::TIME ? EARNED : NOT_EARNED;
}

void BehaviorPodium::UpdateEarned(const LevelInfo& record, float dt)
{
    // The previous level's result is final, and its emitter, turned on when EARNED was entered,
    // must not be stopped by the sparkle timing below.
    if (m_checkPreviousLevel)
    {
        return;
    }
    if (m_mode == MedalMode::TIME && !record.time)
    {
        m_nextState = NOT_EARNED;
    }
    else if (m_mode == MedalMode::COLLECTABLE)
    {
        // Zero is tested before the timer advances, so the sparkle stops on the update after the
        // one that uses up its time.
        if (m_timer.GetRemaining() == 0.0f)
        {
            SetEmitting(false);
        }
        m_timer.Update(dt);
    }
}

void BehaviorPodium::UpdateNotEarned(const LevelInfo& record)
{
    // Only a live collectable podium can leave NOT_EARNED. A live podium of neither the time nor
    // the collectable mode stays here.
    if (m_mode == MedalMode::COLLECTABLE && !m_checkPreviousLevel && record.collected)
    {
        SetEmitting(true);
        m_timer.SetAndStart(kSparkleSeconds);
        m_nextState = EARNED;
    }
}

void BehaviorPodium::UpdatePopUp(const LevelInfo& record, float dt)
{
    if (!m_popUpStarted)
    {
        return;
    }
    // With a pop-up time of 1 second and updates of 0.25, four updates use up the time and the
    // fifth chooses the result. The PENDING test then keeps that choice from being made again.
    if (m_timer.GetRemaining() != 0.0f)
    {
        m_timer.Update(dt);
    }
    else if (m_currState == PENDING)
    {
        m_nextState = MedalFlag(record, m_mode) ? EARNED : NOT_EARNED;
    }
}

void BehaviorPodium::OnEnter()
{
    PresentState();
    if (m_checkPreviousLevel && m_currState == EARNED)
    {
        SetEmitting(true);
    }
}

void BehaviorPodium::OnExit()
{
    StopStateSound();
}

bool BehaviorPodium::OnNotify(Subject* sender, Event*)
{
    // Answers true to its own animation in PENDING and EARNED but changes no state; the changes
    // all come from the updates.
    return IsOwnComponent(sender, ANIMATION) && (m_currState == PENDING || m_currState == EARNED);
}
