/*
 * Sits between the game and the one AudioEngine, with free functions sharing a single state: the
 * engine, a table of named tracks and two layers of volume. A successful play returns a channel
 * number, under which the sound's own volume is kept. The device is given that volume times the
 * player's music or sound volume, and presence in the track table decides which of the two
 * applies. Init must run before sounds can load or play; Shutdown empties the state again.
 */
#include "audio/Audio.h"

#include "audio/AudioEngine.h"

#include <iterator>
#include <map>
#include <memory>

namespace
{
// A track's volume as mute found it, with the channel it had then: unmute gives the volume back only
// to that same channel, never to a later sound filed under the name.
struct SavedVolume
{
    int channel;
    // The own volume, without the music volume. Saved at 0.8, it comes back as 0.8 x 0.25 = 0.2 on
    // the device if the music volume became 0.25 during the mute.
    float volume;
};

struct AudioState
{
    // Null before Init and after Shutdown, so code that uses it tests it first.
    std::unique_ptr<AudioEngine> engine;
    // Track name -> channel number, in name order.
    std::map<std::string, int> tracks;
    // Volumes saved by mute, by track name.
    std::map<std::string, SavedVolume> savedVolumes;
    bool muted = false;
    // The player's music and sound volumes (the options), each 0..1, for the run.
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    // Each playing channel's own volume, before the player's volume of its kind.
    std::map<int, float> ownVolumes;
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

float Clamped(float volume)
{
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

// Scans the values because the table is keyed by name. A track whose sound has ended still counts
// until its name is removed or refiled.
bool IsTrackChannel(int channel)
{
    for (const auto& [name, track] : State().tracks)
    {
        if (track == channel)
        {
            return true;
        }
    }
    return false;
}

// A track is music; every other sound is a sound effect.
float PlayerVolumeOf(int channel)
{
    return IsTrackChannel(channel) ? State().musicVolume : State().soundVolume;
}

// Gives the device the channel's own volume times the player's volume of its kind.
void ApplyVolume(int channel)
{
    AudioState& state = State();
    const auto own = state.ownVolumes.find(channel);
    // A channel without a recorded own volume is skipped, so callers may pass numbers whose sounds
    // have ended. Own volume 0.5 at music volume 0.4 reaches the device as 0.2.
    if (state.engine != nullptr && own != state.ownVolumes.end())
    {
        state.engine->SetChannelVolume(channel, own->second * PlayerVolumeOf(channel));
    }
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
        std::map<int, float>& own = State().ownVolumes;
        for (auto it = own.begin(); it != own.end();)
        {
            // Erasing hands back the next iterator, which keeps the walk valid. The track table is
            // left alone, so an ended track stays registered.
            it = engine->IsChannelPlaying(it->first) ? std::next(it) : own.erase(it);
        }
    }
}

void Shutdown()
{
    AudioState& state = State();
    // StopChannel needs the engine, so the stops come before the reset below. It also leaves the
    // table unchanged, whereas StopTrack would erase the entry this loop stands on.
    for (const auto& [name, channel] : state.tracks)
    {
        StopChannel(channel);
    }
    state.tracks.clear();
    state.savedVolumes.clear();
    state.muted = false;
    state.ownVolumes.clear();
    state.musicVolume = 1.0f;
    state.soundVolume = 1.0f;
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
    // A new channel is not in the track table yet, so it starts at the sound volume. At volume 0.8
    // and sound volume 0.5 it starts at 0.4; RegisterTrack then moves a track to the music volume.
    const int channel = engine->PlaySound(key, Clamped(volume) * State().soundVolume);
    if (channel != 0)
    {
        // Kept without the player's factor, so each later change of that factor is computed from
        // the same base instead of piling up.
        State().ownVolumes[channel] = Clamped(volume);
    }
    return channel;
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
    // The playing test keeps an ended or unknown number from gaining an entry in ownVolumes.
    if (AudioEngine* engine = Engine(); engine != nullptr && engine->IsChannelPlaying(channel))
    {
        State().ownVolumes[channel] = Clamped(volume);
        ApplyVolume(channel);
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
    if (engine == nullptr || !engine->IsChannelPlaying(channel))
    {
        return 0.0f;
    }
    const auto own = State().ownVolumes.find(channel);
    return own == State().ownVolumes.end() ? engine->ChannelVolume(channel) : own->second;
}

void RegisterTrack(const std::string& name, int channel)
{
    if (channel == 0)
    {
        return;
    }
    // If the name keeps its running channel, the new one stays out of the table and goes on
    // following the sound volume.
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
    // Filed as music, the sound now follows the music volume.
    ApplyVolume(channel);
}

void StopTrack(const std::string& name)
{
    std::map<std::string, int>& tracks = State().tracks;
    const auto found = tracks.find(name);
    if (found == tracks.end())
    {
        return;
    }
    // A volume saved by mute may outlive the name here. It does no harm, since a later sound under
    // that name has another channel number and UnmuteTracks compares the numbers.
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
        // Without this skip a second mute would save the 0 set by the first, and unmute would then
        // restore silence.
        if (saved != state.savedVolumes.end() && saved->second.channel == channel)
        {
            continue;
        }
        // The volume must be read before it is set to 0. A record left by an earlier channel of
        // the same name is replaced.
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

void SetMusicVolume(float volume)
{
    State().musicVolume = Clamped(volume);
    for (const auto& [name, channel] : State().tracks)
    {
        ApplyVolume(channel);
    }
}

void SetSoundVolume(float volume)
{
    State().soundVolume = Clamped(volume);
    for (const auto& [channel, own] : State().ownVolumes)
    {
        // Tracks follow the music volume, so they are passed over. ApplyVolume never adds or
        // removes own volumes, which keeps this loop valid.
        if (!IsTrackChannel(channel))
        {
            ApplyVolume(channel);
        }
    }
}

float MusicVolume()
{
    return State().musicVolume;
}

float SoundVolume()
{
    return State().soundVolume;
}

float PlayedVolume(int channel)
{
    const AudioEngine* engine = Engine();
    return engine == nullptr || !engine->IsChannelPlaying(channel) ? 0.0f : engine->ChannelVolume(channel);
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
