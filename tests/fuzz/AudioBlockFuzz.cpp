// Fuzzes the reader of behaviors' "Audio" arrays and the audio source behind it: any JSON text, read as
// an "Audio" array into a source whose sounds then play, stop, hand over and get copied, must never
// crash, hang or leak. Sounds "A", "B" and "C" exist, so well-formed elements really load and play.
#include "FuzzSupport.h"
#include "audio/Audio.h"
#include "audio/AudioBlock.h"
#include "audio/AudioSource.h"
#include "objects/GameObject.h"
#include "platform/HeadlessAudioDevice.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <rapidjson/document.h>
#include <string>

namespace
{
// A mono 16-bit WAV of a few milliseconds, so the fuzzed plays end quickly and free their channels.
std::string TinyWav()
{
    const std::uint32_t frames = 64;
    std::string bytes = "RIFF";
    auto put = [&bytes](std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
        {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
    {
        put(i % 2 == 0 ? 0x2000 : 0xE000, 2);
    }
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnterFuzzTree();
    std::filesystem::create_directories("../Assets/Resources/Audio");
    const std::string wav = TinyWav();
    for (const char* name : {"A", "B", "C"})
    {
        WriteGameFile(std::string("..\\Assets\\Resources\\Audio\\") + name + ".wav",
                      reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size());
    }
    // The headless device plays the WAV sounds in real time, as the game's mixer would.
    static HeadlessAudioDevice sound;
    AudioDevice::Use(&sound);
    Audio::Init();
    // Runs before the tree is removed (exit handlers run in reverse order).
    std::atexit([] { Audio::Shutdown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    if (document.HasParseError() || !document.IsArray())
    {
        return 0;
    }
    {
        GameObject object("Fuzz");
        AudioSource& source = *object.Add<AudioSource>();
        const std::vector<std::unique_ptr<SoundEntry>> entries = ReadAudioArray(document, "Fuzz", source);
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            if (entries[i] == nullptr)
            {
                continue;
            }
            source.Play(entries[i]->name);
            if (i % 2 == 0)
            {
                source.KeepPlaying(entries[i]->name);
            }
            if (i % 3 == 0)
            {
                source.Stop(entries[i]->name);
            }
        }
        GameObject copy(object);
        Audio::MuteTracks();
        Audio::UnmuteTracks();
    }
    for (const char* track : {"A", "B", "C"})
    {
        Audio::StopTrack(track);
    }
    Audio::Update();
    ForgetTrace();
    return 0;
}
