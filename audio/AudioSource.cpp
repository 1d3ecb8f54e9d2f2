/*
 * Maps names to sounds and to groups of further sounds, and plays both through the Audio
 * functions. Adding a sound loads it and stores a copy; playing looks up the stored copy and
 * writes the started channel into it, which Stop and the destructor use later. Groups refer to
 * their members by name, so playing one goes back through the same lookup and can reach nested
 * groups. Tracks are shared between sources through the track table in Audio.
 */
#include "audio/AudioSource.h"

#include "audio/Audio.h"
#include "engine/JsonFile.h"
#include "math/MathUtils.h"

#include <algorithm>

AudioSource::AudioSource(GameObject* owner) : Component(SOUND, owner) {}

AudioSource::AudioSource(GameObject* owner, const std::string& name, bool looping, bool track, float volume)
    : Component(SOUND, owner)
{
    AddSound(name, looping, track, volume);
}

AudioSource::AudioSource(const AudioSource& source, GameObject* newOwner)
    : Component(SOUND, newOwner), m_sounds(source.m_sounds), m_groups(source.m_groups)
{
}

AudioSource::~AudioSource()
{
    for (const auto& [name, sound] : m_sounds)
    {
        if (sound.keepPlaying)
        {
            Audio::RegisterTrack(sound.name, sound.channel);
        }
        else
        {
            // For a track this leaves the name in the table, but TrackChannel answers 0 for it
            // once the sound has stopped.
            Audio::StopChannel(sound.channel);
        }
    }
}

std::unique_ptr<Component> AudioSource::Clone(GameObject* newOwner) const
{
    return std::make_unique<AudioSource>(*this, newOwner);
}

std::unique_ptr<SoundEntry> AudioSource::AddSound(const std::string& name, bool looping, bool track,
                                                  float volume)
{
    auto entry = std::make_unique<SoundEntry>();
    entry->name = name;
    entry->volume = volume;
    entry->looping = looping;
    entry->track = track;
    if (name.empty())
    {
        return entry;
    }
    const bool alreadyPlaying = track && Audio::TrackChannel(name) != 0;
    if (!alreadyPlaying && !Audio::LoadSound(name, looping, track))
    {
        return nullptr;
    }
    // Stores a copy, so later changes to the caller's entry do not reach the stored one, which
    // holds the channel and the keep-playing mark.
    m_sounds.emplace(name, *entry);
    return entry;
}

std::unique_ptr<SoundEntry> AudioSource::AddSoundFromBlock(JsonReader& block, bool looping, bool track,
                                                           float volume)
{
    std::string name;
    if (!block.String("Track", name))
    {
        return nullptr;
    }
    return AddSound(name, looping, track, volume);
}

void AudioSource::RegisterSecondary(SoundEntry* entry, const std::string& trackName,
                                    const std::vector<std::string>& secondaryKeys, bool playAll,
                                    bool playRandom)
{
    if (entry == nullptr)
    {
        return;
    }
    if (entry->name.empty())
    {
        entry->name = trackName;
    }
    // An existing group keeps its first playAll and playRandom; the values passed now count only
    // for a new group.
    SecondaryGroup& group =
        m_groups.try_emplace(entry->name, SecondaryGroup{playAll, playRandom, {}}).first->second;
    for (const std::string& key : secondaryKeys)
    {
        // AddSound also stores the key in m_sounds, where PlayName looks it up. A key stored
        // earlier at 0.8 therefore plays at 0.8, even if this entry's volume is 0.3.
        if (std::unique_ptr<SoundEntry> secondary = AddSound(key, false, false, entry->volume))
        {
            group.sounds.push_back(*secondary);
        }
    }
}

void AudioSource::Play(const std::string& name)
{
    std::vector<std::string> playing;
    PlayName(name, playing);
}

void AudioSource::PlayName(const std::string& name, std::vector<std::string>& playing)
{
    // The list is the current path, not a history: names are popped on return. If A groups B and B
    // groups A, the second A stops here, yet two groups on separate branches may both play the
    // same sound.
    if (std::find(playing.begin(), playing.end(), name) != playing.end())
    {
        return;
    }
    playing.push_back(name);
    const auto sound = m_sounds.find(name);
    if (sound != m_sounds.end())
    {
        PlayMainSound(sound->second);
    }
    const auto group = m_groups.find(name);
    if (group != m_groups.end())
    {
        PlayGroup(group->second, playing);
    }
    playing.pop_back();
}

void AudioSource::PlayMainSound(SoundEntry& sound)
{
    if (!sound.track)
    {
        // Overwrites the previous channel number, so an earlier start that is still sounding can
        // no longer be stopped through this entry.
        sound.channel = Audio::PlaySound(sound.name, sound.volume);
        return;
    }
    const int running = Audio::TrackChannel(sound.name);
    if (running != 0)
    {
        // Takes over the number alone; the running sound keeps its volume, and this entry's volume
        // is not applied.
        sound.channel = running;
        return;
    }
    sound.channel = Audio::PlaySound(sound.name, sound.volume);
    Audio::RegisterTrack(sound.name, sound.channel);
}

void AudioSource::PlayGroup(const SecondaryGroup& group, std::vector<std::string>& playing)
{
    const int count = static_cast<int>(group.sounds.size());
    if (group.playRandom && count > 0)
    {
        // RandomInt reaches its upper end only once in 32768 draws; that draw counts as the last sound.
        const int index = std::min(RandomInt(0, count), count - 1);
        PlayName(group.sounds[static_cast<std::size_t>(index)].name, playing);
    }
    // Independent of the random choice above: with both flags set, the chosen sound is started
    // twice.
    if (group.playAll)
    {
        for (const SoundEntry& sound : group.sounds)
        {
            PlayName(sound.name, playing);
        }
    }
}

void AudioSource::Stop(const std::string& name)
{
    const auto found = m_sounds.find(name);
    if (found == m_sounds.end())
    {
        return;
    }
    const SoundEntry& sound = found->second;
    // StopTrack stops the channel found in the table, which may have been started by another
    // source. A track marked to keep playing is stopped by its own channel number, and its name
    // stays registered.
    if (sound.track && !sound.keepPlaying)
    {
        Audio::StopTrack(name);
    }
    else
    {
        Audio::StopChannel(sound.channel);
    }
}

void AudioSource::KeepPlaying(const std::string& name)
{
    const auto found = m_sounds.find(name);
    if (found != m_sounds.end())
    {
        found->second.keepPlaying = true;
    }
}

const SoundEntry* AudioSource::FindSound(const std::string& name) const
{
    const auto found = m_sounds.find(name);
    return found == m_sounds.end() ? nullptr : &found->second;
}

const SecondaryGroup* AudioSource::FindGroup(const std::string& name) const
{
    const auto found = m_groups.find(name);
    return found == m_groups.end() ? nullptr : &found->second;
}
