// Gameplay behaviors: the base of every object-specific piece of game logic (the player, creatures,
// switches, doors, exits, menu buttons). A behavior is a component and an observer: the behavior manager
// updates it once a frame, and it hears its own object's animation and collider and, through its level's
// event manager, every active object of the level. Each behavior is a small state machine: setting
// `nextState` is the only way to change state, and the change happens at the start of the next Update
// (exit hook with the old state, enter hook with the new one), never in the middle of one.
//
// Most behaviors show one animation and play one sound per state. The "Animations" and "Audio" arrays of
// their data blocks fill two tables with one slot per state (element i is state i):
// - the per-state animations are templates owned by the behavior and private to it: they belong to no
//   object (their sprites are their own), so none of them can ever become the object's Animation
//   component. Showing a state loads its template into the object's own Animation;
// - the per-state sounds are the entries the object's AudioSource handed out for the "Audio" elements.
//   The behavior always plays through its object's own sound component (type 5), looked up when used:
//   the object copy clones that source with the object, so a cloned behavior never keeps a second,
//   unattached source of its own, and a behavior whose object has no source plays nothing.
// Depends on graphics (Animation, Sprite) and audio (AudioSource, the "Audio" reader); the object
// manager registers and wires behaviors, the component factory creates them.
#pragma once

#include "objects/Component.h"
#include "objects/GameObject.h"
#include "objects/Observer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Animation;
class AudioSource;
class JsonReader;
struct SoundEntry;

// What one entry of a level file sets on its object's behavior, beyond the place every entry carries:
// where an exit or a button leads, where an exit leads back, how a moving platform travels. So one
// archetype serves every level and screen.
struct LevelEntrySettings
{
    std::optional<std::string> nextLevel;
    std::optional<std::string> prevLevel;
    // "MovementSpeed" and "PauseTime", which come together.
    std::optional<float> movementSpeed;
    float pauseTime = 0.0f;
};

class Behavior : public Component, public Observer
{
public:
    static constexpr ComponentType kType = BEHAVIOR;

    // Builds the component part (type BEHAVIOR) for `owner` with `stateCount` empty presentation slots.
    // The derived constructor sets the three state fields.
    explicit Behavior(GameObject* owner, int stateCount = 0);
    // The copying constructor of derived clones: a copy starts unpaired and from its initial state (the
    // derived constructor calls StartFrom), with copies of every per-state animation and sound entry.
    Behavior(const Behavior& source, GameObject* newOwner);
    // Destroys the per-state animations (with their sprites) and sound entries; the audio source keeps
    // its own copies of the sounds.
    ~Behavior() override;

    // Runs the state machine: a pending state change first, then OnUpdate. Not overridden again.
    void Update(float dt) final;

    // The object whose contacts a behavior that hears only its own acts on.
    const GameObject* ContactSelf() const override { return GetOwner(); }

    // The object paired with this one by the level file's "CogID" values, or null: unpaired, or the
    // partner has been destroyed since (the link is a handle, so it never reaches a deleted object).
    void SetLinkedObject(GameObject* object) { m_linkedObject = object; }
    GameObject* GetLinkedObject() const { return m_linkedObject.Get(); }

    int GetCurrentState() const { return m_currState; }
    int GetPreviousState() const { return m_prevState; }
    int GetNextState() const { return m_nextState; }
    void SetNextState(int state) { m_nextState = state; }

    // Store a state's animation template or sound entry, replacing (and destroying) what the slot held;
    // a state outside 0..count-1 is ignored and what was passed is destroyed.
    void SetStateAnimation(int state, std::unique_ptr<Animation> animation);
    void SetStateSound(int state, std::unique_ptr<SoundEntry> sound);
    // The slot's content, or null (empty slot or no such state).
    const Animation* GetStateAnimation(int state) const;
    const SoundEntry* GetStateSound(int state) const;
    int GetStateCount() const { return static_cast<int>(m_stateAnimations.size()); }
    // The object's own sound component, through which every state sound plays; null without one.
    AudioSource* GetAudioSource() const;
    // The object's sound component, made (and given to the object) when it has none; null without an
    // object to own it.
    AudioSource* GetOrMakeAudioSource();

    // Whether this kind of behavior takes the level entry's `key` ("NextLevel", "PrevLevel",
    // "MovementSpeed"); the level loader tells the author about a key that would have no effect.
    virtual bool TakesEntryKey(std::string_view key) const;
    // Takes what the level entry sets of the keys it takes.
    virtual void TakeEntry(const LevelEntrySettings& settings);

protected:
    // Run once when a state becomes current (sees the new currState).
    virtual void OnEnter();
    // Run every Update for the current state.
    virtual void OnUpdate(float dt);
    // Run once when the current state is about to be left (still sees the old currState; -1 on the
    // very first change).
    virtual void OnExit();

    // Sets the state fields as a fresh behavior has them: no previous or current state, `initial` next.
    void StartFrom(int initial);

    // The "Animations" array of `block`: element i becomes the template of state i; elements beyond the
    // state count are not read. A malformed element is reported and leaves its slot empty. False only
    // when "Animations" itself is missing or not an array (reported).
    bool ReadAnimationsBlock(JsonReader& block);
    // The "Audio" array of `block`: every element's sounds are added to the object's audio source (made
    // for the object first when it has none); entry i becomes the sound of state i, entries beyond the
    // state count are dropped. False only when "Audio" is missing or not an array (reported).
    bool ReadAudioBlock(JsonReader& block);

    // The standard OnEnter: shows the current state's animation and plays its sound.
    void PresentState();
    // Shows `state`'s animation, if it has one: the object's sprite takes the template's sheet, and the
    // object's animation is stopped, loaded from the template and started. The object's animation then
    // refers to the template's sprite, which this behavior keeps alive as long as the object lives.
    // False (and nothing changes) when the state has no animation.
    bool ShowStateAnimation(int state);
    // Plays `state`'s sound, if it has one, on the object's audio source.
    void PlayStateSound(int state);
    // Stops `state`'s sound, if it has one with a non-empty name.
    void StopSound(int state);
    // The standard OnExit: stops the current state's sound (nothing for -1).
    void StopStateSound();

    // Raises an event named `name` about this behavior's object through its own observers (the level's
    // event manager while the object is active).
    void Raise(const std::string& name);
    // True when `sender` is a component of this behavior's own object of component type `type` (its
    // animation reaching its end is type ANIMATION, its collider's contacts type COLLIDER).
    bool IsOwnComponent(const Subject* sender, int type) const;

    // The object's own component of class T, or null. Looked up on every call: a behavior is built
    // before the components listed after it in its archetype, and never outlives its object.
    template <ComponentClass T>
    T* Own() const
    {
        return GetOwner() != nullptr ? GetOwner()->GetComponent<T>() : nullptr;
    }

    int m_prevState = -1;
    int m_currState = -1;
    int m_nextState = -1;
    Handle<GameObject> m_linkedObject;

private:
    std::vector<std::unique_ptr<Animation>> m_stateAnimations;
    std::vector<std::unique_ptr<SoundEntry>> m_stateSounds;
};
