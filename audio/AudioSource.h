// Audio: the component (type 5, "SOUND") through which an object plays its sounds. It holds the
// object's sounds by name (the sound key), each with its volume and mode, remembers the channel each
// one last started on, and can attach a secondary group to a name. Sounds marked as tracks go into the
// track table while they play, so music started in one level plays on into the next and is taken over
// there by a source that plays the same track. Behaviors fill their sources from their "Audio" arrays
// (AudioBlock.h); the music behavior adds its tracks itself.
//
// The source has no data block of its own ("AudioSource" in an archetype makes an empty one) and no
// per-frame work. Destroying it stops every sound it started, except those marked keep playing, which
// pass to the track table.
#pragma once

#include "audio/SecondaryGroup.h"
#include "audio/SoundEntry.h"
#include "objects/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class JsonReader;

class AudioSource : public Component
{
public:
    static constexpr ComponentType kType = SOUND;

    // An empty source for `owner`, attached to it unless it already has a sound component.
    explicit AudioSource(GameObject* owner);
    // A source for `owner` that can play one sound (the built-in lantern's).
    AudioSource(GameObject* owner, const std::string& name, bool looping, bool track, float volume);
    // The copy for `newOwner` (Clone): every sound with its channel number, and every secondary group.
    AudioSource(const AudioSource& source, GameObject* newOwner);
    // Stops or hands over every sound, in name order (see the header comment).
    ~AudioSource() override;

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;

    // Adds sound `name` with its mode and volume and returns the caller's own entry, or null when the
    // sound cannot be loaded (an unknown key or a bad file, already reported). An empty name gives an
    // entry that is not stored (it names a secondary group). A track that is already playing is stored
    // without loading; a track is otherwise loaded as a stream, any other sound as a sample. A name
    // already stored keeps its first entry.
    std::unique_ptr<SoundEntry> AddSound(const std::string& name, bool looping, bool track, float volume);
    // AddSound with the block's "Track" string. A missing or non-string "Track" is reported with the
    // file, block and key, and gives null.
    std::unique_ptr<SoundEntry> AddSoundFromBlock(JsonReader& block, bool looping, bool track, float volume);
    // Attaches the sounds `secondaryKeys` (one-shots at the entry's volume) to the entry's name; an entry
    // without a name takes `trackName` first. A name that has a group keeps it and gets the new sounds
    // appended. Keys that cannot be loaded are left out. Does nothing for a null entry.
    void RegisterSecondary(SoundEntry* entry, const std::string& trackName,
                           const std::vector<std::string>& secondaryKeys, bool playAll, bool playRandom);

    // Starts sound `name`: a track that is playing is taken over (not restarted), any other sound starts
    // on a new channel even if it is already playing. Then the name's secondary group, if any, plays one
    // random sound and/or all of its sounds. A name with no sound still plays its group.
    void Play(const std::string& name);
    // Stops sound `name`: a track without keep playing leaves the track table; any other sound stops
    // its last channel. Secondary sounds play to their end.
    void Stop(const std::string& name);
    // Marks sound `name`, if present, to be handed to the track table at destruction.
    void KeepPlaying(const std::string& name);

    // The source's own entry for `name`, or null.
    const SoundEntry* FindSound(const std::string& name) const;
    // The secondary group attached to `name`, or null.
    const SecondaryGroup* FindGroup(const std::string& name) const;

private:
    // Plays `name` and its group; `playing` holds the names being played further up, so a group that
    // names itself (bad data) plays once instead of forever.
    void PlayName(const std::string& name, std::vector<std::string>& playing);
    void PlayMainSound(SoundEntry& sound);
    void PlayGroup(const SecondaryGroup& group, std::vector<std::string>& playing);

    std::map<std::string, SoundEntry> m_sounds;
    std::map<std::string, SecondaryGroup> m_groups;
};
