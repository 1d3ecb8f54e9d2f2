#include "ui/BehaviorMusicObject.h"

#include "audio/AudioSource.h"
#include "audio/SoundEntry.h"
#include "engine/JsonFile.h"

BehaviorMusicObject::BehaviorMusicObject(GameObject* owner)
    : Behavior(owner), m_music(std::make_shared<SoundEntry>())
{
    StartFrom(STARTING);
}

BehaviorMusicObject::BehaviorMusicObject(const BehaviorMusicObject& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_music(source.m_music), m_stopOnRemoval(source.m_stopOnRemoval)
{
    StartFrom(STARTING);
}

BehaviorMusicObject::~BehaviorMusicObject()
{
    // The object's audio source is null here when the object destroyed it first; it then stopped the
    // music itself, or, for music that plays on, handed it to the track table (marked when it started).
    AudioSource* source = GetAudioSource();
    if (source == nullptr)
    {
        return;
    }
    if (m_currState == PLAYING && m_stopOnRemoval)
    {
        source->Stop(m_music->name);
    }
    else if (!m_stopOnRemoval)
    {
        source->KeepPlaying(m_music->name);
    }
}

std::unique_ptr<Component> BehaviorMusicObject::Clone(GameObject* newOwner) const
{
    return std::make_unique<BehaviorMusicObject>(*this, newOwner);
}

const std::string& BehaviorMusicObject::GetMusicName() const
{
    return m_music->name;
}

bool BehaviorMusicObject::ReadJSON(JsonReader& block)
{
    block.OptionalBool("Stop", m_stopOnRemoval);
    block.CheckKnownKeys({"Stop", "Audio"});
    const JsonValue* audio = nullptr;
    if (!block.Array("Audio", audio))
    {
        return false;
    }
    AudioSource* source = GetOrMakeAudioSource();
    if (source == nullptr)
    {
        return false;
    }
    for (rapidjson::SizeType i = 0; i < audio->Size(); ++i)
    {
        JsonReader element(&(*audio)[i], block.BlockName() + "/Audio[" + std::to_string(i) + "]");
        std::string track;
        float volume = 1.0f;
        element.String("Track", track);
        element.Float("Volume", volume);
        element.CheckKnownKeys({"Track", "Volume"});
        element.CheckBetween("Volume", 0, 1, "0 is silent, 1 full volume");
        element.Refer("Track", ReferenceKind::SoundKey, track);
        if (!element.Ok())
        {
            return false;
        }
        source->AddSoundFromBlock(element, true, true, volume);
        m_music->name = track;
        m_music->volume = volume;
    }
    return block.Ok();
}

void BehaviorMusicObject::OnEnter()
{
    if (m_currState != STARTING)
    {
        return;
    }
    if (AudioSource* source = GetAudioSource())
    {
        source->Play(m_music->name);
        // Marked now rather than at removal, so the music plays on whichever of the object's components
        // the object happens to destroy first.
        if (!m_stopOnRemoval)
        {
            source->KeepPlaying(m_music->name);
        }
    }
    m_nextState = PLAYING;
}

bool BehaviorMusicObject::OnNotify(Subject*, Event*)
{
    return false;
}
