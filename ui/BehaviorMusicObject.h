// Menus and progression: a level's music. It starts its track when its level starts; with "Stop" true
// the music stops when the object goes away (its level is unloaded), with "Stop" false it plays on into
// the next level, where a music object playing the same track takes it over without restarting it (the
// audio engine's track table). A stop-track object, or any other explicit stop, ends it there.
#pragma once

#include "behaviors/Behavior.h"

#include <memory>

struct SoundEntry;

class BehaviorMusicObject : public Behavior
{
public:
    enum State : int
    {
        STARTING = 0,
        PLAYING = 1,
    };

    explicit BehaviorMusicObject(GameObject* owner);
    // The copy for `newOwner` (Clone).
    BehaviorMusicObject(const BehaviorMusicObject& source, GameObject* newOwner);
    // Stops the music of a playing object that stops on removal (see the header comment).
    ~BehaviorMusicObject() override;

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    // "Audio": an array of {"Track": sound key, "Volume": 0..1}, each added to the object's audio source
    // as a looping track; the last one is the music. "Stop" (bool, optional, true when absent).
    bool ReadJSON(JsonReader& block) override;
    bool OnNotify(Subject* sender, Event* event) override;
    // No contact changes it.
    ContactHearing HearsContacts() const override { return ContactHearing::None; }

    // The music's sound key; empty before a block was read.
    const std::string& GetMusicName() const;
    bool StopsOnRemoval() const { return m_stopOnRemoval; }

protected:
    void OnEnter() override;

private:
    // Shared by the archetype's behavior and every copy of it: the track's key and volume.
    std::shared_ptr<SoundEntry> m_music;
    bool m_stopOnRemoval = true;
};
