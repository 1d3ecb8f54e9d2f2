#include "audio/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Trace.h"

void ReportAudioError(MixerResult result)
{
    Trace::Stream() << "FMOD ERROR " << static_cast<int>(result) << "\n";
}

AudioEngine::AudioEngine()
{
    const MixerResult opened = m_device.Open();
    if (opened != MixerResult::kOk)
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
    const std::string path = m_soundMap.Lookup(key);
    if (m_sounds.count(path) != 0)
    {
        return true;
    }
    MixerSound* sound = nullptr;
    const MixerResult loaded = m_device.Load(ToPlatformPath(path), sound);
    if (loaded != MixerResult::kOk)
    {
        ReportAudioError(loaded);
        return false;
    }
    m_sounds.emplace(path, LoadedSound{sound, looping});
    return true;
}

int AudioEngine::PlaySound(const std::string& key, float volume)
{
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
    const MixerResult played = m_device.Play(found->second.sound, found->second.looping, volume, channel);
    if (played != MixerResult::kOk)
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
