// Audio: the reader of a behavior's "Audio" array, shared by every behavior whose data block has one.
// Element i is the sound of the behavior's state i:
//   "Track"               sound key of the main sound; "" for an element that only groups secondaries
//   "Volume"              volume of the main sound and of its secondary sounds (1 is full volume)
//   "IsLooping"           the main sound loops until stopped
//   "TrackName"           the element's name when "Track" is "" (its secondary group is filed under it)
//   "SecondaryAudio"      array of sound keys forming the secondary group
//   "PlayRandomSecondary" playing the element also plays one secondary sound chosen at random
//   "PlayAllSecondary"    playing the element also plays every secondary sound
// Every key is required.
#pragma once

#include "engine/JsonFile.h"

#include <memory>
#include <string>
#include <vector>

class AudioSource;
struct SoundEntry;

// Adds the sounds of every element of `audio` (an array value, as JsonReader::Array gives it) to
// `source` and returns one entry per element, in array order, for the behavior to own as its state
// sounds. An element's slot is null when the element is malformed (not an object, a key missing or of
// the wrong type: each problem is reported on the trace with the file, "blockName/Audio[i]" and the
// key, and nothing of the element is added) or when its main sound cannot be loaded.
std::vector<std::unique_ptr<SoundEntry>> ReadAudioArray(const JsonValue& audio, const std::string& blockName,
                                                        AudioSource& source);
