// Game objects: one facet of a game object (place, motion, collision, looks, sound, behavior).
// Every component is a subject, so it can have observers. Each component class names its type number
// as `kType` (behaviors share BEHAVIOR, the two collider shapes COLLIDER), so a lookup names the class
// alone. A component is built for an owner but does not attach itself: the object takes it in one call
// (GameObject::Add or Attach), holding at most one component of each type, and owns what it took.
// Components that no object takes (a behavior's state templates, an animation's spare sheet) are held
// by whoever made them, through a std::unique_ptr.
#pragma once

#include "objects/Handle.h"
#include "objects/Subject.h"

#include <concepts>
#include <memory>

class GameObject;
class JsonReader;

// Component type numbers, also the index of the trace name table.
enum ComponentType : int
{
    TRANSFORM = 0,
    PHYSICS = 1,
    COLLIDER = 2,
    BEHAVIOR = 3,
    RIGID_BODY = 4,
    SOUND = 5,
    MESH_RENDER = 6,
    SPRITE_RENDER = 7,
    ANIMATION = 8,
    NAVIGATOR = 9,
    PARTICLE_EMITTER = 10,
};

// The name a trace line shows for a component type ("TRANSFORM" ... "NAVIGATOR"; the particle
// emitter, which has no entry in the game's table, shows as "PARTICLE_EMITTER").
const char* ComponentTypeName(int type);

class Component : public Subject, public Referable
{
public:
    // Writes "Component Created : [" typeName "]".
    Component(int type, GameObject* owner);
    // Takes the source's type and writes "Component Copied  : [" typeName "]". Only the navigator's and
    // the rigid body's clones are made with it; every other class builds its clone with the creating
    // constructor, so its clone writes "Component Created : [".
    Component(const Component& source, GameObject* newOwner);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Writes "Component Destructed : [" typeName "]". A component does not take itself out of any
    // manager: the object manager unregisters an object's components before destroying it.
    ~Component() override;

    // Per-frame work, run by the manager of this kind; the default does nothing.
    virtual void Update(float dt);
    // A new component of the same class with this one's settings, built for `newOwner` but not attached
    // to it: the caller owns the result and hands it to the object (GameObject::Attach).
    virtual std::unique_ptr<Component> Clone(GameObject* newOwner) const = 0;
    // Writes this component's block through the shared JSON writer; the default writes nothing.
    virtual void WriteJSON() const;
    // Reads this component's block, handed in by the loader (named after the block's key). Returns false
    // when the block is malformed (already reported on the trace); the loader then drops the component.
    // The default reads a block without keys: an empty object.
    virtual bool ReadJSON(JsonReader& block);

    // The object this component belongs to; fixed at construction.
    GameObject* GetOwner() const { return m_owner; }
    int GetType() const { return m_type; }
    // For a component the game keeps for the whole run in its trace's eyes (a stand-in an object did not
    // need, the sheet an object's animation made for itself): it is freed like any other, but writes no
    // destruct line.
    void EndWithoutTrace() { m_traceEnd = false; }

private:
    int m_type;
    GameObject* m_owner;
    bool m_traceEnd = true;
};

// A component class that names its type number: what GameObject::GetComponent<T> and Add<T> accept.
template <class T>
concept ComponentClass = std::derived_from<T, Component> && requires
{
    {
        T::kType
        } -> std::convertible_to<int>;
};

// `component`'s Clone as its own class (every Clone returns a component of the class it is called on).
template <ComponentClass T>
std::unique_ptr<T> CloneOf(const T& component, GameObject* newOwner)
{
    return std::unique_ptr<T>(static_cast<T*>(component.Clone(newOwner).release()));
}
