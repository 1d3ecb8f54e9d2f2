// Platform: the sound device over SDL2_mixer. It opens the output (44100 Hz, stereo, 1024-frame buffer,
// 32 mixing channels), decodes sound files whole into the mixer's sample format, and starts them on
// numbered game channels. Only the audio engine (audio/AudioEngine) uses it; no other game code sees
// the mixer.
//
// Game channel numbers start at 1, count up over the whole run and are never reused, so 0 always means
// "no channel". A number names one start of one sound: the mixer hands a mixing channel to later sounds
// once a sound ends, and an ended number must never control them. Each number therefore remembers the
// mixing channel, the sound and the start serial of that mixing channel; the mixer's end-of-channel
// callback (on the audio thread) only counts ends per mixing channel in atomics, and a number is still
// playing only while fewer ends than its own serial have been counted there.
//
// All calls are made from the main thread. Without an open device every call is harmless: loads and
// starts fail with kNoDevice, queries answer "not playing", stops and volume changes do nothing.
#pragma once

#include "platform/AudioDevice.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A decoded sound held by the mixer device; defined by the device alone.
struct MixerSound;

class MixerDevice : public AudioDevice
{
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kBufferFrames = 1024;

    MixerDevice();
    // Closes the device if it is open.
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // Starts SDL's audio and opens the output. Only one device can be open in the process at a time
    // (the mixer's end callback is process-wide). The failing SDL or mixer message goes to standard
    // error; on failure nothing stays open.
    AudioResult Open() override;
    // Stops every sound, frees every loaded sound and closes the output. Every game channel number
    // given so far stops naming a sound. Safe to call when not open.
    void Close() override;
    bool IsOpen() const override { return m_open; }

    // Decodes each file of `paths` (platform paths) as Load does and drops it: for each, empty when it
    // decodes to at least one sample, else what is wrong. With no device open it opens the silent driver
    // for the call, so the data checker runs where there is no sound card; an open device's sounds are
    // never touched.
    static std::vector<std::string> DecodeProblems(const std::vector<std::string>& paths);
    // Decodes the whole file at `path` (a path of the platform, "/" separators), a regular file of at
    // most kMaxSoundFileBytes. On success `sound` points at the decoded sound, owned by the device
    // until Close.
    AudioResult Load(const std::string& path, const DeviceSound*& sound) override;
    // Starts `sound` (from Load) once, or looping until stopped, at `volume` (0 silent .. 1 full; values
    // outside are clamped). On success `channel` is the new game channel number; the volume is in place
    // before the first sample is mixed.
    AudioResult Play(const DeviceSound* sound, bool looping, float volume, int& channel) override;

    // True while the start named by `channel` is still sounding. False for 0, unknown and ended numbers.
    bool IsPlaying(int channel) const override;
    // Stops the start named by `channel` if it is still sounding; anything else is ignored.
    void Stop(int channel) override;
    // Changes the volume (0..1, clamped) of the start named by `channel` if it is still sounding.
    void SetVolume(int channel, float volume) override;
    // The volume of the start named by `channel` as set (0..1), or 0 when it is not sounding.
    float Volume(int channel) const override;
    // Drops the records of every number whose start has ended; they would answer "not playing" anyway.
    void ForgetEnded() override;
    // Game channel numbers still on record (started and not yet forgotten).
    std::size_t RecordedChannels() const override { return m_voices.size(); }

private:
    // One start of one sound.
    struct Voice
    {
        int mixingChannel;
        // Non-owning: the sound lives in m_sounds until Close, which also drops every voice.
        const MixerSound* sound;
        // The mixing channel's start count at this start; the start has ended once the channel's end
        // count reaches it.
        std::uint32_t serial;
        float volume;
    };

    const Voice* FindPlaying(int channel) const;
    int FreeMixingChannel() const;

    bool m_open = false;
    std::vector<std::unique_ptr<MixerSound>> m_sounds;
    std::map<int, Voice> m_voices;
    // Starts per mixing channel, counted on the main thread.
    std::array<std::uint32_t, kMixingChannels> m_startCount{};
};
