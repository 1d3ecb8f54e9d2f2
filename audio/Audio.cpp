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

struct AudioState
{
    std::unique_ptr<AudioEngine> engine;
    // Track name -> channel number, in name order.
    std::map<std::string, int> tracks;
    // Volumes saved by mute, by track name.
    std::map<std::string, SavedVolume> savedVolumes;
    bool muted = false;
};

// Never destroyed: audio sources of objects destroyed while the process exits still hand their sounds
// over here, and must not find a destroyed table.
AudioState& State()
{
    static AudioState* const state = new AudioState();
    return *state;
}

AudioEngine* Engine()
{
    return State().engine.get();
}
} // namespace

namespace Audio
{
void Init()
{
    if (Engine() == nullptr)
    {
        State().engine = std::make_unique<AudioEngine>();
    }
}

void Update()
{
    if (AudioEngine* engine = Engine())
    {
        engine->Update();
    }
}

void Shutdown()
{
    AudioState& state = State();
    for (const auto& [name, channel] : state.tracks)
    {
        StopChannel(channel);
    }
    state.tracks.clear();
    state.savedVolumes.clear();
    state.muted = false;
    state.engine.reset();
}

bool LoadSound(const std::string& key, bool looping, bool streaming)
{
    AudioEngine* engine = Engine();
    if (engine == nullptr)
    {
        ReportAudioError(AudioResult::kNoDevice);
        return false;
    }
    return engine->LoadSound(key, looping, streaming);
}

bool ReloadSoundFile(const std::string& path)
{
    AudioEngine* engine = Engine();
    return engine != nullptr && engine->ReloadFile(path);
}

int PlaySound(const std::string& key, float volume)
{
    AudioEngine* engine = Engine();
    if (engine == nullptr)
    {
        ReportAudioError(AudioResult::kNoDevice);
        return 0;
    }
    return engine->PlaySound(key, volume);
}

void StopChannel(int channel)
{
    if (AudioEngine* engine = Engine())
    {
        engine->StopChannel(channel);
    }
}

void SetChannelVolume(int channel, float volume)
{
    if (AudioEngine* engine = Engine())
    {
        engine->SetChannelVolume(channel, volume);
    }
}

bool IsChannelPlaying(int channel)
{
    const AudioEngine* engine = Engine();
    return engine != nullptr && engine->IsChannelPlaying(channel);
}

float ChannelVolume(int channel)
{
    const AudioEngine* engine = Engine();
    return engine == nullptr ? 0.0f : engine->ChannelVolume(channel);
}

void RegisterTrack(const std::string& name, int channel)
{
    if (channel == 0)
    {
        return;
    }
    std::map<std::string, int>& tracks = State().tracks;
    const auto found = tracks.find(name);
    if (found == tracks.end())
    {
        tracks.emplace(name, channel);
    }
    else if (!IsChannelPlaying(found->second))
    {
        found->second = channel;
    }
}

void StopTrack(const std::string& name)
{
    std::map<std::string, int>& tracks = State().tracks;
    const auto found = tracks.find(name);
    if (found == tracks.end())
    {
        return;
    }
    StopChannel(found->second);
    tracks.erase(found);
}

int TrackChannel(const std::string& name)
{
    const std::map<std::string, int>& tracks = State().tracks;
    const auto found = tracks.find(name);
    if (found == tracks.end() || !IsChannelPlaying(found->second))
    {
        return 0;
    }
    return found->second;
}

bool IsTrackRegistered(const std::string& name)
{
    return State().tracks.count(name) != 0;
}

void MuteTracks()
{
    AudioState& state = State();
    state.muted = true;
    for (const auto& [name, channel] : state.tracks)
    {
        const auto saved = state.savedVolumes.find(name);
        if (saved != state.savedVolumes.end() && saved->second.channel == channel)
        {
            continue;
        }
        state.savedVolumes.insert_or_assign(name, SavedVolume{channel, ChannelVolume(channel)});
        SetChannelVolume(channel, 0.0f);
    }
}

void UnmuteTracks()
{
    AudioState& state = State();
    state.muted = false;
    for (const auto& [name, channel] : state.tracks)
    {
        const auto saved = state.savedVolumes.find(name);
        if (saved != state.savedVolumes.end() && saved->second.channel == channel)
        {
            SetChannelVolume(channel, saved->second.volume);
        }
    }
    state.savedVolumes.clear();
}

bool TracksMuted()
{
    return State().muted;
}

bool HasDevice()
{
    const AudioEngine* engine = Engine();
    return engine != nullptr && engine->HasDevice();
}

std::size_t RecordedChannels()
{
    const AudioEngine* engine = Engine();
    return engine == nullptr ? 0 : engine->RecordedChannels();
}
} // namespace Audio
