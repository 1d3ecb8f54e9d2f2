// Platform: the headless sound device for tests and replays. It opens nothing and mixes nothing, but
// keeps every rule of the real device: WAV files are read and checked as the mixer would decode them
// (anything else fails to load, as does a missing file; the game ships WAV only), a start lasts the
// sound's length in real time unless it loops or is stopped, at most 32 starts sound at once, and
// channel numbers are never given twice in a run, by any headless device. A file that cannot be loaded
// is told on standard error, as the mixer tells it. So the audio engine and everything that plays through
// it behave as over the real device, without the machine's audio being opened and closed for each test.
#pragma once

#include "platform/AudioDevice.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

class HeadlessAudioDevice : public AudioDevice
{
public:
    // The next Open fails with `result` (kOk: opens again), as a machine without sound would.
    void FailOpenWith(AudioResult result) { m_openFailure = result; }

    AudioResult Open() override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    AudioResult Load(const std::string& path, const DeviceSound*& sound) override;
    AudioResult Play(const DeviceSound* sound, bool looping, float volume, int& channel) override;
    bool IsPlaying(int channel) const override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    void ForgetEnded() override;
    std::size_t RecordedChannels() const override { return m_voices.size(); }

private:
    using Time = std::chrono::steady_clock::time_point;
    struct Voice
    {
        Time ends;
        bool looping;
        bool stopped;
        float volume;
    };

    bool Sounding(const Voice& voice) const;
    const Voice* FindPlaying(int channel) const;

    bool m_open = false;
    AudioResult m_openFailure = AudioResult::kOk;
    std::vector<std::unique_ptr<DeviceSound>> m_sounds;
    std::map<int, Voice> m_voices;
};
