#include "platform/MixerDevice.h"

#include "platform/RegularFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <vector>

struct MixerSound : DeviceSound
{
    explicit MixerSound(Mix_Chunk* decoded) : chunk(decoded) {}
    ~MixerSound() override { Mix_FreeChunk(chunk); }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    Mix_Chunk* chunk;
};

namespace
{
constexpr int kMixerFullVolume = MIX_MAX_VOLUME;

// Ends counted per mixing channel by the mixer's callback. It runs on the audio thread (or inside a
// halt on the main thread) with the mixer locked, so it may touch nothing but these atomics.
std::array<std::atomic<std::uint32_t>, MixerDevice::kMixingChannels> g_endCount{};
// Whether some device holds the process-wide callback and counters.
bool g_deviceOpen = false;
// The next game channel number. Never reset, so a number is never given twice in a run.
int g_nextChannel = 1;

void CountChannelEnd(int mixingChannel)
{
    if (mixingChannel >= 0 && mixingChannel < MixerDevice::kMixingChannels)
    {
        g_endCount[static_cast<std::size_t>(mixingChannel)].fetch_add(1, std::memory_order_release);
    }
}

float ClampVolume(float volume)
{
    if (!(volume > 0.0f))
    {
        return 0.0f;
    }
    return std::min(volume, 1.0f);
}

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(ClampVolume(volume) * static_cast<float>(kMixerFullVolume)));
}

void ReportDeviceProblem(const char* what)
{
    std::cerr << "audio: " << what << ": " << SDL_GetError() << "\n";
}
} // namespace

MixerDevice::MixerDevice() = default;

MixerDevice::~MixerDevice()
{
    Close();
}

AudioResult MixerDevice::Open()
{
    if (m_open)
    {
        return AudioResult::kOk;
    }
    if (g_deviceOpen)
    {
        std::cerr << "audio: another sound device is already open\n";
        return AudioResult::kOpenDevice;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        ReportDeviceProblem("SDL audio could not start");
        return AudioResult::kAudioSubsystem;
    }
    // Decoders for OGG and FLAC files; WAV needs none, so a missing decoder is not a device failure.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0)
    {
        ReportDeviceProblem("no sound device");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AudioResult::kOpenDevice;
    }
    if (Mix_AllocateChannels(kMixingChannels) != kMixingChannels)
    {
        ReportDeviceProblem("the mixer has too few channels");
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AudioResult::kMixingChannels;
    }
    // Nothing has played on this device yet, so the counters start together at zero.
    m_startCount.fill(0);
    for (std::atomic<std::uint32_t>& ends : g_endCount)
    {
        ends.store(0, std::memory_order_relaxed);
    }
    Mix_ChannelFinished(CountChannelEnd);
    g_deviceOpen = true;
    m_open = true;
    return AudioResult::kOk;
}

void MixerDevice::Close()
{
    if (!m_open)
    {
        return;
    }
    Mix_HaltChannel(-1);
    m_voices.clear();
    m_sounds.clear();
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
    m_open = false;
}

namespace
{
std::string DecodeProblem(const std::string& path)
{
    // Read as the game reads it: a pipe or a device among the sounds must not hold the checker.
    std::vector<std::uint8_t> bytes;
    const std::string problem = ReadRegularFile(path, MixerDevice::kMaxSoundFileBytes, bytes);
    if (!problem.empty())
    {
        return "cannot be opened: it " + problem;
    }
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (chunk == nullptr)
    {
        return std::string("cannot be decoded: ") + Mix_GetError();
    }
    const bool silent = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    return silent ? "decodes to no sound at all (it has no samples)" : "";
}
} // namespace

std::vector<std::string> MixerDevice::DecodeProblems(const std::vector<std::string>& paths)
{
    // The decoder converts to the output's format, so it needs an output: the silent one will do.
    std::unique_ptr<MixerDevice> silent;
    if (!g_deviceOpen && !paths.empty())
    {
        const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        const std::string previousDriver = driver != nullptr ? driver : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        silent = std::make_unique<MixerDevice>();
        const AudioResult opened = silent->Open();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, previousDriver.empty() ? nullptr : previousDriver.c_str());
        if (opened != AudioResult::kOk)
        {
            return std::vector<std::string>(paths.size(),
                                            "cannot be checked: no sound output could be opened");
        }
    }
    std::vector<std::string> problems;
    for (const std::string& path : paths)
    {
        problems.push_back(DecodeProblem(path));
    }
    return problems;
}

AudioResult MixerDevice::Load(const std::string& path, const DeviceSound*& sound)
{
    if (!m_open)
    {
        return AudioResult::kNoDevice;
    }
    // The file is taken whole into memory first, through the one reader that refuses a pipe, a device
    // or a file past the limit: a sound linked to /dev/zero once held the loading screen for ever.
    std::vector<std::uint8_t> bytes;
    const std::string problem = ReadRegularFile(path, kMaxSoundFileBytes, bytes);
    if (!problem.empty())
    {
        std::cerr << "audio: cannot open sound file \"" << path << "\": it " << problem << "\n";
        return AudioResult::kLoadSound;
    }
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (chunk == nullptr)
    {
        std::cerr << "audio: cannot decode sound file \"" << path << "\": " << Mix_GetError() << "\n";
        return AudioResult::kLoadSound;
    }
    m_sounds.push_back(std::make_unique<MixerSound>(chunk));
    sound = m_sounds.back().get();
    return AudioResult::kOk;
}

int MixerDevice::FreeMixingChannel() const
{
    for (int mixingChannel = 0; mixingChannel < kMixingChannels; ++mixingChannel)
    {
        if (Mix_Playing(mixingChannel) == 0)
        {
            return mixingChannel;
        }
    }
    return -1;
}

AudioResult MixerDevice::Play(const DeviceSound* played, bool looping, float volume, int& channel)
{
    if (!m_open)
    {
        return AudioResult::kNoDevice;
    }
    const auto* sound = dynamic_cast<const MixerSound*>(played);
    if (sound == nullptr)
    {
        return AudioResult::kPlaySound;
    }
    const int mixingChannel = FreeMixingChannel();
    if (mixingChannel < 0)
    {
        return AudioResult::kNoFreeChannel;
    }
    // The channel is idle, so its volume can be set before the sound starts: no sample of the new
    // sound is ever mixed at the previous sound's volume.
    Mix_Volume(mixingChannel, MixerVolume(volume));
    const std::size_t index = static_cast<std::size_t>(mixingChannel);
    const std::uint32_t serial = m_startCount[index] + 1;
    if (Mix_PlayChannel(mixingChannel, sound->chunk, looping ? -1 : 0) != mixingChannel)
    {
        std::cerr << "audio: the mixer did not start a sound: " << Mix_GetError() << "\n";
        return AudioResult::kPlaySound;
    }
    m_startCount[index] = serial;
    channel = g_nextChannel++;
    m_voices.emplace(channel, Voice{mixingChannel, sound, serial, ClampVolume(volume)});
    return AudioResult::kOk;
}

const MixerDevice::Voice* MixerDevice::FindPlaying(int channel) const
{
    const auto found = m_voices.find(channel);
    if (found == m_voices.end())
    {
        return nullptr;
    }
    const Voice& voice = found->second;
    const std::uint32_t ends =
        g_endCount[static_cast<std::size_t>(voice.mixingChannel)].load(std::memory_order_acquire);
    // Wrap-safe "ends < serial": this start has not been counted as ended yet.
    const bool notEnded = static_cast<std::int32_t>(ends - voice.serial) < 0;
    if (!notEnded || Mix_Playing(voice.mixingChannel) == 0 ||
        Mix_GetChunk(voice.mixingChannel) != voice.sound->chunk)
    {
        return nullptr;
    }
    return &voice;
}

bool MixerDevice::IsPlaying(int channel) const
{
    return FindPlaying(channel) != nullptr;
}

void MixerDevice::Stop(int channel)
{
    if (const Voice* voice = FindPlaying(channel))
    {
        Mix_HaltChannel(voice->mixingChannel);
    }
}

void MixerDevice::SetVolume(int channel, float volume)
{
    if (FindPlaying(channel) == nullptr)
    {
        return;
    }
    Voice& voice = m_voices.at(channel);
    voice.volume = ClampVolume(volume);
    Mix_Volume(voice.mixingChannel, MixerVolume(volume));
}

float MixerDevice::Volume(int channel) const
{
    const Voice* voice = FindPlaying(channel);
    return voice == nullptr ? 0.0f : voice->volume;
}

void MixerDevice::ForgetEnded()
{
    for (auto it = m_voices.begin(); it != m_voices.end();)
    {
        if (FindPlaying(it->first) == nullptr)
        {
            it = m_voices.erase(it);
        }
        else
        {
            ++it;
        }
    }
}
