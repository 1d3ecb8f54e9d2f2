/*
 * Builds WAV bytes in memory, writes them into a scratch tree, and selects the SDL driver that
 * will play them. WaitUntil and ReadSamples then let a test wait for the audio thread and read
 * back what the disk driver wrote.
 */
#include "support/SoundFiles.h"

#include "platform/MixerDevice.h"
#include "support/ScratchTree.h"

#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{
// RIFF numbers are stored low byte first; the shifts do that on any machine.
void Put32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void Put16(std::string& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}
} // namespace

std::string SquareWaveWav(int frames, int sampleRate, std::int16_t amplitude)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8-byte prefix: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36. For 8000 frames that gives 16000 data bytes, a
    // size of 16036 and a file of 16044 bytes.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, 1);
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    // Half a period of a 200 Hz tone: at 8000 Hz the sign flips every 20 frames. Rates below 400
    // would give 0 and a division by zero in the loop, so 1 is the least.
    const int halfPeriod = sampleRate / 400 > 0 ? sampleRate / 400 : 1;
    for (int frame = 0; frame < frames; ++frame)
    {
        const std::int16_t sample =
            (frame / halfPeriod) % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
        Put16(bytes, static_cast<std::uint16_t>(sample));
    }
    return bytes;
}

void WriteSound(const ScratchTree& tree, const std::string& file, int frames, std::int16_t amplitude)
{
    tree.Write("..\\Assets\\Resources\\Audio\\" + file, SquareWaveWav(frames, 8000, amplitude));
}

void UseAudioDriver(const std::string& name)
{
    // Static because the installed pointer has to stay valid after this function returns.
    static MixerDevice mixer;
    setenv("SDL_AUDIODRIVER", name.c_str(), 1);
    AudioDevice::Use(&mixer);
}

void UseDiskAudio(const std::string& file)
{
    UseAudioDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so it is checked at least once even with a
    // limit of zero.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::vector<std::int16_t> ReadSamples(const std::string& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    // A file that cannot be opened reports size -1 and gives no samples; an odd last byte is
    // dropped, so 5 bytes give 2 samples.
    std::vector<std::int16_t> samples(size > 0 ? static_cast<std::size_t>(size) / 2 : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    return samples;
}
