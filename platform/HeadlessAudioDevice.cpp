/*
 * Plays sounds by the clock alone. Load reads a whole WAV file but keeps just its length; Play
 * turns that length into an end time stored under a new channel number, and later calls compare
 * that time with the steady clock. Open must succeed before Load or Play. Nothing removes a voice
 * when its time runs out: it stays in the map, counted by RecordedChannels, until ForgetEnded or
 * Close.
 */
#include "platform/HeadlessAudioDevice.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>

namespace
{
struct HeadlessSound : DeviceSound
{
    std::chrono::steady_clock::duration length{};
    bool empty = true;
};

// Little-endian, whatever the machine: bytes 44 AC 00 00 (hex) give 44100. The caller must make
// sure that four bytes exist at `at`. Without the unsigned char cast, a byte of 0x80 or more could
// be sign-extended and spoil the higher bits.
std::uint32_t Read32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

std::uint16_t Read16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// The sound's length from a RIFF WAVE file's "fmt " and "data" chunks; false when the bytes are not a
// PCM or float WAV the mixer would decode.
bool ReadWav(const std::string& bytes, HeadlessSound& sound)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    {
        return false;
    }
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Walks the chunks, each an id, a 32-bit size and a body. The condition keeps the eight header
    // bytes inside the file, so `body` is never past its end and the subtraction below cannot
    // wrap.
    while (at + 8 <= bytes.size())
    {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size())
        {
            const std::uint16_t format = Read16(bytes, body);
            sampleRate = Read32(bytes, body + 4);
            blockAlign = Read16(bytes, body + 12);
            // PCM, IEEE float, or the extensible header that wraps either.
            haveFormat = (format == 1 || format == 3 || format == 0xFFFE) && sampleRate > 0 && blockAlign > 0;
        }
        else if (id == "data")
        {
            // The frame size comes from the format chunk, so that chunk must come first; this also
            // keeps a zero blockAlign out of the division below.
            if (!haveFormat)
            {
                return false;
            }
            // A chunk may claim more than the file holds, so the length comes from what is there:
            // a claim of 1000 bytes with 400 left, at 4 bytes a frame, gives 100 frames. A partial
            // last frame is dropped. With no whole frame the sound still loads, but Play refuses
            // it.
            const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
            const std::size_t frames = available / blockAlign;
            sound.empty = frames == 0;
            sound.length = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(static_cast<double>(frames) / sampleRate));
            return true;
        }
        // Chunks start on even offsets, so an odd size has a padding byte after it: a body of 5
        // bytes moves on by 6.
        at = body + size + (size & 1u);
    }
    return false;
}

// The next channel number of every headless device. Never reset, so a number is never given twice in a
// run, across reopens and new devices alike.
int g_nextChannel = 1;

float Clamped(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

AudioResult HeadlessAudioDevice::Open()
{
    // An open device stays open even when a failure has been set; the failure shows at the first
    // Open after Close, and at each one after that until it is set back to kOk.
    if (m_open)
    {
        return AudioResult::kOk;
    }
    if (m_openFailure != AudioResult::kOk)
    {
        return m_openFailure;
    }
    m_open = true;
    return AudioResult::kOk;
}

void HeadlessAudioDevice::Close()
{
    // Frees the sounds, so pointers handed out by Load must not be used after this.
    m_voices.clear();
    m_sounds.clear();
    m_open = false;
}

AudioResult HeadlessAudioDevice::Load(const std::string& path, const DeviceSound*& sound)
{
    if (!m_open)
    {
        return AudioResult::kNoDevice;
    }
    // The same careful read as the real device's, so a hostile sound behaves alike in both.
    std::vector<std::uint8_t> file;
    const std::string problem = ReadRegularFile(path, kMaxSoundFileBytes, file);
    if (!problem.empty())
    {
        std::cerr << "audio: cannot open sound file \"" << path << "\": it " << problem << "\n";
        return AudioResult::kLoadSound;
    }
    const std::string bytes(file.begin(), file.end());
    auto decoded = std::make_unique<HeadlessSound>();
    if (!ReadWav(bytes, *decoded))
    {
        std::cerr << "audio: cannot decode sound file \"" << path << "\": not a WAV file\n";
        return AudioResult::kLoadSound;
    }
    // The device keeps ownership. The pointer stays good as the list grows, because the list moves
    // the unique_ptr and not the sound. On failure `sound` is left as it was.
    sound = decoded.get();
    m_sounds.push_back(std::move(decoded));
    return AudioResult::kOk;
}

bool HeadlessAudioDevice::Sounding(const Voice& voice) const
{
    return !voice.stopped && (voice.looping || std::chrono::steady_clock::now() < voice.ends);
}

AudioResult HeadlessAudioDevice::Play(const DeviceSound* sound, bool looping, float volume, int& channel)
{
    if (!m_open)
    {
        return AudioResult::kNoDevice;
    }
    // The cast gives null for a null pointer and for a sound of another type, so both are refused
    // along with empty sounds.
    const auto* headless = dynamic_cast<const HeadlessSound*>(sound);
    if (headless == nullptr || headless->empty)
    {
        return AudioResult::kPlaySound;
    }
    // Counts what sounds now, not the map's size: voices that have ended or been stopped take up
    // no channel even before ForgetEnded removes them.
    const auto sounding = std::count_if(m_voices.begin(), m_voices.end(),
                                        [this](const auto& voice) { return Sounding(voice.second); });
    if (sounding >= kMixingChannels)
    {
        return AudioResult::kNoFreeChannel;
    }
    channel = g_nextChannel++;
    m_voices[channel] =
        Voice{std::chrono::steady_clock::now() + headless->length, looping, false, Clamped(volume)};
    return AudioResult::kOk;
}

// Null for a channel that is unknown, stopped or past its end, so Stop and SetVolume do nothing
// there and Volume gives 0. Checking here first also keeps their m_voices[channel] from inserting
// a new voice.
const HeadlessAudioDevice::Voice* HeadlessAudioDevice::FindPlaying(int channel) const
{
    const auto found = m_voices.find(channel);
    return found != m_voices.end() && Sounding(found->second) ? &found->second : nullptr;
}

bool HeadlessAudioDevice::IsPlaying(int channel) const
{
    return FindPlaying(channel) != nullptr;
}

void HeadlessAudioDevice::Stop(int channel)
{
    if (FindPlaying(channel) != nullptr)
    {
        m_voices[channel].stopped = true;
    }
}

void HeadlessAudioDevice::SetVolume(int channel, float volume)
{
    if (FindPlaying(channel) != nullptr)
    {
        m_voices[channel].volume = Clamped(volume);
    }
}

float HeadlessAudioDevice::Volume(int channel) const
{
    const Voice* voice = FindPlaying(channel);
    return voice != nullptr ? voice->volume : 0.0f;
}

void HeadlessAudioDevice::ForgetEnded()
{
    for (auto it = m_voices.begin(); it != m_voices.end();)
    {
        // erase returns the following element, so the loop moves on either way without touching an
        // erased iterator.
        it = Sounding(it->second) ? std::next(it) : m_voices.erase(it);
    }
}
