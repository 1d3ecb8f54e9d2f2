/*
 * Turns a JSON array of sound descriptions into entries held by the caller, while the AudioSource
 * receives the sounds themselves. Each element is read completely into a plain struct first, and
 * the source is touched only if that succeeded. The main sound is then added, and its secondary
 * group is attached to the resulting entry.
 */
#include "audio/AudioBlock.h"

#include "audio/AudioSource.h"
#include "platform/Assert.h"

namespace
{
struct AudioElement
{
    float volume = 1.0f;
    bool looping = false;
    bool playRandom = false;
    bool playAll = false;
    std::string trackName;
    std::vector<std::string> secondaryKeys;
};

bool ReadSecondaryKeys(JsonReader& reader, std::vector<std::string>& keys)
{
    const JsonValue* array = nullptr;
    if (!reader.Array("SecondaryAudio", array))
    {
        return false;
    }
    bool ok = true;
    // A bad item does not end the loop, so the items after it are still read and checked.
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i)
    {
        const std::string key = "SecondaryAudio[" + std::to_string(i) + "]";
        std::string sound;
        if (reader.StringValue((*array)[i], key.c_str(), sound))
        {
            reader.Refer(key, ReferenceKind::SoundKey, sound);
            keys.push_back(sound);
        }
        else
        {
            ok = false;
        }
    }
    return ok;
}

// Reads every key of one element, reporting each problem; true when all are well formed.
bool ReadElement(JsonReader& reader, AudioElement& element)
{
    std::string track;
    bool ok = reader.IsObject();
    // The read stands before "&& ok" so that it runs even after a failure; the other way round,
    // the first bad key would hide the rest.
    ok = reader.String("Track", track) && ok;
    ok = reader.Float("Volume", element.volume) && ok;
    ok = reader.Bool("IsLooping", element.looping) && ok;
    ok = reader.Bool("PlayRandomSecondary", element.playRandom) && ok;
    ok = reader.Bool("PlayAllSecondary", element.playAll) && ok;
    ok = ReadSecondaryKeys(reader, element.secondaryKeys) && ok;
    ok = reader.String("TrackName", element.trackName) && ok;
    reader.CheckKnownKeys({"Track", "Volume", "IsLooping", "PlayRandomSecondary", "PlayAllSecondary",
                           "SecondaryAudio", "TrackName"});
    if (!track.empty())
    {
        reader.Refer("Track", ReferenceKind::SoundKey, track);
    }
    // The outcome does not enter ok: an element with Volume 1.5 is still added, and
    // Audio::PlaySound clamps it to 1.
    reader.CheckBetween("Volume", 0, 1, "0 is silent, 1 full volume");
    return ok;
}
} // namespace

std::vector<std::unique_ptr<SoundEntry>> ReadAudioArray(const JsonValue& audio, const std::string& blockName,
                                                        AudioSource& source)
{
    GAME_ASSERT(audio.IsArray(), "AudioBlock");
    std::vector<std::unique_ptr<SoundEntry>> entries;
    for (rapidjson::SizeType i = 0; i < audio.Size(); ++i)
    {
        JsonReader reader(&audio[i], blockName + "/Audio[" + std::to_string(i) + "]");
        AudioElement element;
        if (!ReadElement(reader, element))
        {
            // The null holds the place, so entry i still belongs to element i.
            entries.push_back(nullptr);
            continue;
        }
        std::unique_ptr<SoundEntry> entry =
            source.AddSoundFromBlock(reader, element.looping, false, element.volume);
        // Must come before the move below, as it may give an unnamed entry its name. A null entry
        // from a failed load is ignored.
        source.RegisterSecondary(entry.get(), element.trackName, element.secondaryKeys, element.playAll,
                                 element.playRandom);
        entries.push_back(std::move(entry));
    }
    return entries;
}
