/*
 * Stops one named music track as the behavior enters its first state, then rests in DONE. It needs
 * no update step, since all the work happens on entry.
 */
#include "ui/BehaviorStopAudioTrack.h"

#include "audio/Audio.h"
#include "engine/JsonFile.h"

BehaviorStopAudioTrack::BehaviorStopAudioTrack(GameObject* owner) : Behavior(owner)
{
    StartFrom(STARTING);
}

BehaviorStopAudioTrack::BehaviorStopAudioTrack(const BehaviorStopAudioTrack& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_trackName(source.m_trackName)
{
    StartFrom(STARTING);
}

std::unique_ptr<Component> BehaviorStopAudioTrack::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorStopAudioTrack>(*this, newOwner);
}

bool BehaviorStopAudioTrack::ReadJSON(JsonReader& block)
{
    block.String("TrackName", m_trackName);
    block.CheckKnownKeys({"TrackName"});
    // A music track is known by its sound key.
    block.Refer("TrackName", ReferenceKind::SoundKey, m_trackName);
    return block.Ok();
}

void BehaviorStopAudioTrack::OnEnter()
{
    // Entering DONE calls this method too; without the test the track would be stopped a second
    // time. A clone begins in STARTING, so it stops the track once more for itself.
    if (m_currState != STARTING)
    {
        return;
    }
    Audio::StopTrack(m_trackName);
    m_nextState = DONE;
}

bool BehaviorStopAudioTrack::OnNotify(Subject*, Event*)
{
    return false;
}
