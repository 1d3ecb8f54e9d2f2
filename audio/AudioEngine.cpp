#include "audio/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Trace.h"

#include <iostream>

void ReportAudioError(AudioResult result)
{
    Trace::Stream() << "FMOD ERROR " << static_cast<int>(result) << "\n";
}

AudioEngine::AudioEngine() : m_device(AudioDevice::Current())
{
    const AudioResult opened = m_device.Open();
    if (opened != AudioResult::kOk)
    {
        ReportAudioError(opened);
    }
    m_soundMap.Build();
}

AudioEngine::~AudioEngine()
{
    m_sounds.clear();
    m_device.Close();
}

bool AudioEngine::LoadSound(const std::string& key, bool looping, bool streaming)
{
    // Sounds are always decoded whole: a streamed track and a sample differ only in how the vendor
    // library would have read them, not in how they sound.
    (void)streaming;
    if (m_unloadable.count(key) != 0)
    {
        return false;
    }
    const std::string path = m_soundMap.Lookup(key);
    if (m_sounds.count(path) != 0)
    {
        return true;
    }
    if (path.empty() && m_device.IsOpen())
    {
        // The device would only say that the empty path cannot be opened; the author needs the key.
        ReportAudioError(AudioResult::kLoadSound);
        std::cerr << "audio: no sound file in " << ResolvedPath(SoundMap::kAudioFolder) << " is named \""
                  << key << "\"\n";
        m_unloadable.insert(key);
        return false;
    }
    const DeviceSound* sound = nullptr;
    const AudioResult loaded = m_device.Load(ToPlatformPath(path), sound);
    if (loaded != AudioResult::kOk)
    {
        ReportAudioError(loaded);
        // Without a device nothing was tried: only a file that failed is given up on.
        if (loaded == AudioResult::kLoadSound)
        {
            m_unloadable.insert(key);
        }
        return false;
    }
    m_sounds.emplace(path, LoadedSound{sound, looping});
    return true;
}

int AudioEngine::PlaySound(const std::string& key, float volume)
{
    if (m_unloadable.count(key) != 0)
    {
        return 0;
    }
    const std::string path = m_soundMap.Lookup(key);
    auto found = m_sounds.find(path);
    if (found == m_sounds.end())
    {
        if (!LoadSound(key, false, false))
        {
            return 0;
        }
        found = m_sounds.find(path);
    }
    int channel = 0;
    const AudioResult played = m_device.Play(found->second.sound, found->second.looping, volume, channel);
    if (played != AudioResult::kOk)
    {
        ReportAudioError(played);
        return 0;
    }
    return channel;
}

void AudioEngine::StopChannel(int channel)
{
    m_device.Stop(channel);
}

void AudioEngine::SetChannelVolume(int channel, float volume)
{
    m_device.SetVolume(channel, volume);
}

bool AudioEngine::IsChannelPlaying(int channel) const
{
    return m_device.IsPlaying(channel);
}

float AudioEngine::ChannelVolume(int channel) const
{
    return m_device.Volume(channel);
}

void AudioEngine::Update()
{
    m_device.ForgetEnded();
}
