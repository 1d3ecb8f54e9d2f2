// Audio: the one sound engine of the process, alive from Audio::Init to Audio::Shutdown. It opens and
// closes the installed sound device (AudioDevice::Current), the sound-key map and the record of every sound
// file loaded so far. Audio.h is its interface to the game; nothing else creates one.
#pragma once

#include "audio/SoundMap.h"
#include "platform/AudioDevice.h"

#include <map>
#include <set>
#include <string>

class AudioEngine
{
public:
    // Opens the sound device (a failure is reported and the engine then plays on silently) and builds
    // the sound-key map.
    AudioEngine();
    // Stops every sound and releases every loaded sound and the device.
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // See Audio.h for these operations.
    bool LoadSound(const std::string& key, bool looping, bool streaming);
    int PlaySound(const std::string& key, float volume);
    void StopChannel(int channel);
    void SetChannelVolume(int channel, float volume);
    bool IsChannelPlaying(int channel) const;
    float ChannelVolume(int channel) const;
    void Update();

    bool HasDevice() const { return m_device.IsOpen(); }
    std::size_t RecordedChannels() const { return m_device.RecordedChannels(); }

private:
    // A file loaded once, in the mode of its first load.
    struct LoadedSound
    {
        // Non-owning: owned by m_device until the device closes in the destructor.
        const DeviceSound* sound;
        bool looping;
    };

    // The installed device (the mixer in the game, the headless one in tests); not owned.
    AudioDevice& m_device;
    SoundMap m_soundMap;
    // Every file loaded so far, by game path; entries are never removed.
    std::map<std::string, LoadedSound> m_sounds;
    // Keys whose sound failed to load (no such key, or a file that cannot be read or decoded): reported
    // once, then never tried again, however often the game asks for them.
    std::set<std::string> m_unloadable;
};

// Writes the error line of a failed device call: "FMOD ERROR " + the result's number + "\n".
void ReportAudioError(AudioResult result);
