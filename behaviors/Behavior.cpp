/*
 * Keeps one animation template and one sound entry per state and moves between states on request.
 * The block readers fill the two tables, and the presentation helpers read them back by state
 * number and act on the owner's Sprite, Animation and AudioSource. Both constructors give the two
 * tables equal sizes, so the count taken from the animations holds for the sounds as well. An
 * empty slot is normal: its state shows or plays nothing.
 */
#include "behaviors/Behavior.h"

#include "audio/AudioBlock.h"
#include "audio/AudioSource.h"
#include "audio/SoundEntry.h"
#include "engine/JsonFile.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "objects/Event.h"

#include <algorithm>

Behavior::Behavior(GameObject* owner, int stateCount)
    : Component(BEHAVIOR, owner), m_stateAnimations(static_cast<std::size_t>(stateCount)),
      m_stateSounds(static_cast<std::size_t>(stateCount))
{
}

// Both tables get their full size first, so the loops can assign by index and an empty slot of the
// source stays empty here. The state fields and the linked object are not taken from the source;
// they keep their class defaults.
Behavior::Behavior(const Behavior& source, GameObject* newOwner)
    : Component(kType, newOwner), m_stateAnimations(source.m_stateAnimations.size()),
      m_stateSounds(source.m_stateSounds.size())
{
    for (std::size_t i = 0; i < source.m_stateAnimations.size(); ++i)
    {
        if (const Animation* animation = source.m_stateAnimations[i].get())
        {
            // Copied for no object, like the original: the template stays private to this behavior and
            // owns the fresh sprite the copy makes.
            m_stateAnimations[i] = CloneOf(*animation, nullptr);
        }
    }
    for (std::size_t i = 0; i < source.m_stateSounds.size(); ++i)
    {
        if (const SoundEntry* sound = source.m_stateSounds[i].get())
        {
            m_stateSounds[i] = std::make_unique<SoundEntry>(*sound);
        }
    }
}

// Defined here because the header only forward-declares Animation and SoundEntry, and unique_ptr
// needs the complete types to destroy them.
Behavior::~Behavior() = default;

void Behavior::Update(float dt)
{
    // Asking for the state that is already current runs no hooks, and of several requests made
    // between two updates only the last one counts. After StartFrom(0), the first Update sees -1
    // against 0: OnExit runs with current -1, then previous becomes -1, current becomes 0 and
    // OnEnter runs.
    if (m_currState != m_nextState)
    {
        OnExit();
        m_prevState = m_currState;
        m_currState = m_nextState;
        OnEnter();
    }
    // Runs in the same call for a state just entered. A state requested by OnEnter or OnUpdate
    // waits for the next Update.
    OnUpdate(dt);
}

void Behavior::OnEnter() {}

void Behavior::OnUpdate(float) {}

void Behavior::OnExit() {}

void Behavior::StartFrom(int initial)
{
    m_prevState = -1;
    m_currState = -1;
    m_nextState = initial;
}

void Behavior::SetStateAnimation(int state, std::unique_ptr<Animation> animation)
{
    if (state >= 0 && state < GetStateCount())
    {
        m_stateAnimations[static_cast<std::size_t>(state)] = std::move(animation);
    }
}

void Behavior::SetStateSound(int state, std::unique_ptr<SoundEntry> sound)
{
    if (state >= 0 && state < static_cast<int>(m_stateSounds.size()))
    {
        m_stateSounds[static_cast<std::size_t>(state)] = std::move(sound);
    }
}

const Animation* Behavior::GetStateAnimation(int state) const
{
    // The range test comes before the cast, since a negative number would turn into a huge index.
    // It also covers -1, the current state before the first change.
    if (state < 0 || state >= GetStateCount())
    {
        return nullptr;
    }
    return m_stateAnimations[static_cast<std::size_t>(state)].get();
}

const SoundEntry* Behavior::GetStateSound(int state) const
{
    if (state < 0 || state >= static_cast<int>(m_stateSounds.size()))
    {
        return nullptr;
    }
    return m_stateSounds[static_cast<std::size_t>(state)].get();
}

AudioSource* Behavior::GetAudioSource() const
{
    return Own<AudioSource>();
}

AudioSource* Behavior::GetOrMakeAudioSource()
{
    if (AudioSource* source = GetAudioSource())
    {
        return source;
    }
    return GetOwner() != nullptr ? GetOwner()->Add<AudioSource>() : nullptr;
}

namespace
{
// Elements past the behavior's states are never shown or played as a state's: the author has most
// likely put the states in another order than the behavior's.
void CheckElementCount(const JsonReader& block, const char* key, std::size_t elements, std::size_t states)
{
    if (elements > states)
    {
        block.Note(key, "has " + std::to_string(elements) + " elements but the behavior has " +
                            std::to_string(states) + " states: the elements after the first " +
                            std::to_string(states) + " belong to no state");
    }
}
} // namespace

bool Behavior::ReadAnimationsBlock(JsonReader& block)
{
    const JsonValue* array = nullptr;
    if (!block.Array("Animations", array))
    {
        return false;
    }
    CheckElementCount(block, "Animations", array->Size(), m_stateAnimations.size());
    const rapidjson::SizeType count =
        std::min(array->Size(), static_cast<rapidjson::SizeType>(GetStateCount()));
    for (rapidjson::SizeType i = 0; i < count; ++i)
    {
        // Built for no object, so the object's own Animation and Sprite are never replaced by a state's.
        auto animation = std::make_unique<Animation>(nullptr);
        const std::string name = block.BlockName() + "/Animations[" + std::to_string(i) + "]";
        if (animation->ReadBlock(JsonReader(&(*array)[i], name), Own<Sprite>()))
        {
            SetStateAnimation(static_cast<int>(i), std::move(animation));
        }
    }
    return true;
}

bool Behavior::ReadAudioBlock(JsonReader& block)
{
    const JsonValue* array = nullptr;
    if (!block.Array("Audio", array))
    {
        return false;
    }
    CheckElementCount(block, "Audio", array->Size(), m_stateSounds.size());
    // Asked for only once the array is known to exist, so a block without "Audio" gives the object
    // no source. Without an owner nothing can hold the sounds, yet the block still counts as read.
    AudioSource* source = GetOrMakeAudioSource();
    if (source == nullptr)
    {
        return true;
    }
    std::vector<std::unique_ptr<SoundEntry>> entries = ReadAudioArray(*array, block.BlockName(), *source);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // The index may run past the last state; SetStateSound drops such an entry, so the loop
        // needs no limit of its own.
        SetStateSound(static_cast<int>(i), std::move(entries[i]));
    }
    return true;
}

void Behavior::PresentState()
{
    ShowStateAnimation(m_currState);
    PlayStateSound(m_currState);
}

bool Behavior::ShowStateAnimation(int state)
{
    const Animation* animation = GetStateAnimation(state);
    if (animation == nullptr)
    {
        return false;
    }
    Sprite* sprite = Own<Sprite>();
    if (sprite != nullptr && animation->GetSprite() != nullptr)
    {
        sprite->ShowSheetOf(*animation->GetSprite());
    }
    if (Animation* playing = Own<Animation>())
    {
        playing->Stop();
        playing->LoadFrom(*animation);
        playing->Start();
    }
    // True means that the state has a template, even when the object has no Sprite or Animation to
    // show it on.
    return true;
}

void Behavior::PlayStateSound(int state)
{
    const SoundEntry* sound = GetStateSound(state);
    AudioSource* source = GetAudioSource();
    if (sound != nullptr && source != nullptr)
    {
        source->Play(sound->name);
    }
}

void Behavior::StopSound(int state)
{
    const SoundEntry* sound = GetStateSound(state);
    AudioSource* source = GetAudioSource();
    if (sound != nullptr && !sound->name.empty() && source != nullptr)
    {
        source->Stop(sound->name);
    }
}

void Behavior::StopStateSound()
{
    if (m_currState != -1)
    {
        StopSound(m_currState);
    }
}

void Behavior::Raise(const std::string& name)
{
    // The event is a local of this call, so an observer must not keep its address.
    Event event(GetOwner(), name);
    Notify(this, &event);
}

bool Behavior::IsOwnComponent(const Subject* sender, int type) const
{
    // The owner holds one component of each type: the sender is that one or none of the owner's.
    const GameObject* owner = GetOwner();
    const Component* own = owner != nullptr ? owner->GetComponent(type) : nullptr;
    // This compares identity, not just type: another object's animation does not match. The null
    // test keeps a null sender from matching an owner that lacks the component.
    return own != nullptr && static_cast<const Subject*>(own) == sender;
}
