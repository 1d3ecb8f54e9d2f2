#include "audio/Audio.h"

#include "audio/AudioEngine.h"

#include <map>
#include <memory>

namespace
{
// A track's volume as mute found it, with the channel it had then: unmute gives the volume back only
// to that same channel, never to a later sound filed under the name.
struct SavedVolume
{
    int channel;
    float volume;
};

std::unique_ptr<AudioEngine> g_engine;
// Track name -> channel number, in name order.
std::map<std::string, int> g_tracks;
// Volumes saved by mute, by track name.
std::map<std::string, SavedVolume> g_savedVolumes;
bool g_muted = false;
} // namespace

namespace Audio
{
void Init()
{
    if (!g_engine)
    {
        g_engine = std::make_unique<AudioEngine>();
    }
}

void Update()
{
    if (g_engine)
    {
        g_engine->Update();
    }
}

void Shutdown()
{
    for (const auto& [name, channel] : g_tracks)
    {
        StopChannel(channel);
    }
    g_tracks.clear();
    g_savedVolumes.clear();
    g_muted = false;
    g_engine.reset();
}

bool LoadSound(const std::string& key, bool looping, bool streaming)
{
    if (!g_engine)
    {
        ReportAudioError(MixerResult::kNoDevice);
        return false;
    }
    return g_engine->LoadSound(key, looping, streaming);
}

int PlaySound(const std::string& key, float volume)
{
    if (!g_engine)
    {
        ReportAudioError(MixerResult::kNoDevice);
        return 0;
    }
    return g_engine->PlaySound(key, volume);
}

void StopChannel(int channel)
{
    if (g_engine)
    {
        g_engine->StopChannel(channel);
    }
}

void SetChannelVolume(int channel, float volume)
{
    if (g_engine)
    {
        g_engine->SetChannelVolume(channel, volume);
    }
}

bool IsChannelPlaying(int channel)
{
    return g_engine && g_engine->IsChannelPlaying(channel);
}

float ChannelVolume(int channel)
{
    return g_engine ? g_engine->ChannelVolume(channel) : 0.0f;
}

void RegisterTrack(const std::string& name, int channel)
{
    if (channel == 0)
    {
        return;
    }
    const auto found = g_tracks.find(name);
    if (found == g_tracks.end())
    {
        g_tracks.emplace(name, channel);
    }
    else if (!IsChannelPlaying(found->second))
    {
        found->second = channel;
    }
}

void StopTrack(const std::string& name)
{
    const auto found = g_tracks.find(name);
    if (found == g_tracks.end())
    {
        return;
    }
    StopChannel(found->second);
    g_tracks.erase(found);
}

int TrackChannel(const std::string& name)
{
    const auto found = g_tracks.find(name);
    if (found == g_tracks.end() || !IsChannelPlaying(found->second))
    {
        return 0;
    }
    return found->second;
}

bool IsTrackRegistered(const std::string& name)
{
    return g_tracks.count(name) != 0;
}

void MuteTracks()
{
    g_muted = true;
    for (const auto& [name, channel] : g_tracks)
    {
        if (g_savedVolumes.count(name) != 0)
        {
            continue;
        }
        g_savedVolumes.emplace(name, SavedVolume{channel, ChannelVolume(channel)});
        SetChannelVolume(channel, 0.0f);
    }
}

void UnmuteTracks()
{
    g_muted = false;
    for (const auto& [name, channel] : g_tracks)
    {
        const auto saved = g_savedVolumes.find(name);
        if (saved != g_savedVolumes.end() && saved->second.channel == channel)
        {
            SetChannelVolume(channel, saved->second.volume);
        }
    }
    g_savedVolumes.clear();
}

bool TracksMuted()
{
    return g_muted;
}

bool HasDevice()
{
    return g_engine && g_engine->HasDevice();
}

std::size_t RecordedChannels()
{
    return g_engine ? g_engine->RecordedChannels() : 0;
}
} // namespace Audio
