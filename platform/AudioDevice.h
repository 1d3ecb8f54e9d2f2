// Platform: the sound seam. The audio engine loads sound files and starts, stops and turns the volume of
// them through this interface: the game installs the SDL2_mixer device (MixerDevice), tests a headless
// one (HeadlessAudioDevice) that plays in time without any output, so sound is tested without opening
// the machine's audio. The program that links them chooses, never a setting.
//
// Game channel numbers start at 1, count up over the whole run and are never reused, so 0 always means
// "no channel". A number names one start of one sound, and an ended number never controls a later one.
// Without an open device every call is harmless: loads and starts fail with kNoDevice, queries answer
// "not playing", stops and volume changes do nothing. All calls are made from the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The outcome of a device call. The audio engine reports a failure as "FMOD ERROR " + the number.
enum class AudioResult : int
{
    kOk = 0,
    // SDL's audio subsystem could not start (no usable driver, or the driver asked for does not exist).
    kAudioSubsystem = 1,
    // No output device could be opened.
    kOpenDevice = 2,
    // The output gave fewer than the 32 mixing channels the game plays on.
    kMixingChannels = 3,
    // The call needs an open device and there is none (it failed to open, or is closed).
    kNoDevice = 4,
    // The file is missing, unreadable or not a sound the device can decode.
    kLoadSound = 5,
    // Every mixing channel is busy with a sound that has not ended.
    kNoFreeChannel = 6,
    // The device refused to start the sound (for example a sound with no samples).
    kPlaySound = 7,
};

// A decoded sound held by a device until it closes; each device derives its own.
struct DeviceSound
{
    virtual ~DeviceSound() = default;
};

class AudioDevice
{
public:
    static constexpr int kMixingChannels = 32;
    // The largest sound file read: the longest shipped music is a twentieth of it.
    static constexpr std::uint64_t kMaxSoundFileBytes = 96u << 20;

    virtual ~AudioDevice() = default;

    // Opens the output; on failure nothing stays open.
    virtual AudioResult Open() = 0;
    // Stops every sound, frees every loaded sound and closes the output. Every game channel number
    // given so far stops naming a sound. Safe to call when not open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Decodes the whole file at `path` (a path of the platform, "/" separators). On success `sound`
    // points at the decoded sound, owned by the device until Close.
    virtual AudioResult Load(const std::string& path, const DeviceSound*& sound) = 0;
    // Starts `sound` (from this device's Load) once, or looping until stopped, at `volume` (0 silent .. 1
    // full; clamped). On success `channel` is the new game channel number.
    virtual AudioResult Play(const DeviceSound* sound, bool looping, float volume, int& channel) = 0;

    // True while the start named by `channel` is still sounding. False for 0, unknown and ended numbers.
    virtual bool IsPlaying(int channel) const = 0;
    // Stops the start named by `channel` if it is still sounding; anything else is ignored.
    virtual void Stop(int channel) = 0;
    // Changes the volume (0..1, clamped) of the start named by `channel` if it is still sounding.
    virtual void SetVolume(int channel, float volume) = 0;
    // The volume of the start named by `channel` as set (0..1), or 0 when it is not sounding.
    virtual float Volume(int channel) const = 0;
    // Drops the records of every number whose start has ended; they would answer "not playing" anyway.
    virtual void ForgetEnded() = 0;
    // Game channel numbers still on record (started and not yet forgotten).
    virtual std::size_t RecordedChannels() const = 0;

    // The device the audio engine opens; must be installed before Audio::Init.
    static AudioDevice& Current();
    // Installs `device` (not owned; it must outlive the audio engine that uses it).
    static void Use(AudioDevice* device);
};
