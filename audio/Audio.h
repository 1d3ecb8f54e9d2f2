// Audio: the game's sound. Owns the one sound engine of the process (AudioEngine: the installed sound
// device of platform/, the SDL2_mixer one in the game, the sound-key map built from
// "..\Assets\Resources\Audio\" and every loaded sound) and the track table of named sounds that outlive the
// objects that started them (music playing on from the menu into the level select). Depends on the engine
// core (trace log, file listing) and platform/AudioDevice. Called by the entry point (Init), the engine loop
// (Update each frame, Shutdown), AudioSource components, the music and stop-track behaviors and the mute key.
//
// Sounds play on numbered channels: numbers start at 1, are never reused, and 0 means "no channel".
// A number controls its own start of a sound only; once that sound has ended, stopping it or changing
// its volume does nothing, even if a later sound plays on the same mixing channel.
//
// Error report: a failed device call writes "FMOD ERROR " + a number + "\n" to the trace log and its
// effect is missing (no sound, channel 0). The numbers are the game's own (AudioResult):
//   1  SDL's audio could not start (no usable driver)        5  a sound file could not be loaded
//   2  no output device could be opened                      6  all 32 mixing channels are busy
//   3  the mixer gave fewer than 32 mixing channels          7  the mixer refused to start a sound
//   4  there is no open device (after 1-3, before Init or after Shutdown)
// Without a device the game plays on silently: loads report 4 and fail, plays give channel 0, queries
// answer "not playing", stops, volume changes and Update do nothing.
//
// All calls come from the main thread.
#pragma once

#include <cstddef>
#include <string>

namespace Audio
{
// Creates the sound engine: opens the device (reported on failure) and builds the sound-key map from
// the audio folder of the working directory. Does nothing if the engine exists.
void Init();
// Once per frame: forgets the channels whose sounds have ended.
void Update();
// Stops every track, empties the track table, then stops every sound and releases the device. Safe to
// call more than once; every later call plays nothing until Init.
void Shutdown();

// Loads the file of sound `key` once. True when it is loaded (now or before). A sound keeps the looping
// mode of its first load; `streaming` is accepted for the tracks' sake but every sound is decoded whole.
// An unknown key writes the invalid-key line, then the load of the empty path reports its error. A key
// that failed to load is reported that once: later loads and plays of it fail without a word.
bool LoadSound(const std::string& key, bool looping, bool streaming);
// Starts sound `key` at `volume` (0 silent .. 1 full, clamped), loading it first as a one-shot if it
// never was. Returns the new channel number, or 0 when nothing started.
int PlaySound(const std::string& key, float volume);
// Reads a changed sound file (a game path under the audio folder) again, for live reload.
bool ReloadSoundFile(const std::string& path);
// Stops the sound of `channel`; an ended or unknown number is ignored.
void StopChannel(int channel);
// Sets the volume (0..1, clamped) of the sound of `channel`; an ended or unknown number is ignored.
void SetChannelVolume(int channel, float volume);
// True while the sound started as `channel` is still playing.
bool IsChannelPlaying(int channel);
// The volume of the sound of `channel`, or 0 when it is not playing.
float ChannelVolume(int channel);

// Files `channel` under track `name`. A name whose sound is still playing keeps its old channel (the
// running track is never replaced); a name whose sound has ended takes the new channel. Channel 0 is
// not registered.
void RegisterTrack(const std::string& name, int channel);
// Stops the channel of track `name` and removes the name; an unregistered name is ignored.
void StopTrack(const std::string& name);
// The channel of track `name` while its sound plays; 0 when the name is not registered or its sound has
// ended (so a caller starts the track again instead of taking over silence).
int TrackChannel(const std::string& name);
// True when `name` is in the track table (a registered name stays until StopTrack or Shutdown, even
// after its sound has ended).
bool IsTrackRegistered(const std::string& name);

// Mutes every registered track, remembering each one's own volume. Tracks registered while muted keep
// their volume; muting again mutes only the tracks not muted yet.
void MuteTracks();
// Gives every track muted by MuteTracks its own volume back, if it still plays on the channel it had
// when muted.
void UnmuteTracks();
bool TracksMuted();

// The player's volumes (the options screen), 0..1 (clamped), kept for the run: music scales every sound
// filed as a track, sound every other sound. A channel's own volume (ChannelVolume, SetChannelVolume)
// stays its own; the device plays it at own x player's volume.
void SetMusicVolume(float volume);
void SetSoundVolume(float volume);
float MusicVolume();
float SoundVolume();
// The volume the device plays `channel` at (its own times the player's), or 0 when it is not playing.
float PlayedVolume(int channel);

// Whether a sound device is open (false without an engine or after the device failed to open).
bool HasDevice();
// Channel numbers still on record; Update drops the ended ones, so a long game does not pile them up.
std::size_t RecordedChannels();
} // namespace Audio
