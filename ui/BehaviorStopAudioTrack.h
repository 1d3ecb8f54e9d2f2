// Menus and progression: stops a named music track when its level starts (for example the menu music
// when a level begins). A track that is not playing is left alone.
#pragma once

#include "behaviors/Behavior.h"

#include <string>

class BehaviorStopAudioTrack : public Behavior
{
public:
    enum State : int
    {
        STARTING = 0,
        DONE = 1,
    };

    explicit BehaviorStopAudioTrack(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorStopAudioTrack(const BehaviorStopAudioTrack& source, GameObject* newOwner);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "TrackName" (string, required): the track's sound key.
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    const std::string& GetTrackName() const { return m_trackName; }

protected:
    void OnEnter() override;

private:
    std::string m_trackName;
};
