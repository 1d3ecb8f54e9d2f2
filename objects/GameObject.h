// Game objects: a named bag of components, one per type. Objects are built from archetypes by copying,
// so copying an object with all its components is a first-class operation. Each object is owned by
// exactly one object list (the archetype list or a level's active or sleep list).
#pragma once

#include "objects/Component.h"
#include "objects/Handle.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameObject : public Referable
{
public:
    // Takes the next id from the live-object counter and writes
    // "GameObject Created : [" id "]\t|   Name : [" name "]".
    explicit GameObject(std::string name);
    // The archetype copy: a new id, the same name, "GameObject Copied  : [" ...; then every component of
    // the source is cloned onto the copy, in list order.
    GameObject(const GameObject& source);
    GameObject& operator=(const GameObject&) = delete;
    // Writes "GameObject Destructed : [" ...; destroys the components in list order; the live-object
    // counter goes down, so ids are not unique over a run.
    ~GameObject();

    // The component of `type`, or null. Asked for constantly (every event, every collision), so the
    // designed type numbers are looked up in a table rather than by walking the list.
    Component* GetComponent(int type) const;
    // The object's component of T's type as class T, or null when absent or of another class of that
    // type (a circle where a box is asked for, another behavior).
    template <ComponentClass T>
    T* GetComponent() const
    {
        return dynamic_cast<T*>(GetComponent(T::kType));
    }
    bool HasComponent(int type) const { return GetComponent(type) != nullptr; }

    // Makes a T for this object (the arguments after the owner are T's) and attaches it. An object
    // holds one component of each type: when it already has one of T's type the new component is
    // destroyed at once and the result is null. The object owns what it attached.
    template <ComponentClass T, class... Arguments>
    T* Add(Arguments&&... arguments)
    {
        auto component = std::make_unique<T>(this, std::forward<Arguments>(arguments)...);
        return HasComponent(T::kType) ? nullptr : &Attach(std::move(component));
    }
    // Takes `component`, made for this object, at the end of the list. The object must not hold a
    // component of its type yet (callers test HasComponent first).
    template <std::derived_from<Component> T>
    T& Attach(std::unique_ptr<T> component)
    {
        T& attached = *component;
        AttachComponent(std::move(component));
        return attached;
    }
    // Takes `component` back out of the list (the loader drops a component whose block was malformed);
    // null when the object does not hold it.
    std::unique_ptr<Component> RemoveComponent(const Component* component);
    bool Owns(const Component* component) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    std::string GetName() const { return m_name; }
    const std::string& Name() const { return m_name; }
    unsigned GetId() const { return m_id; }

    // Objects alive now: the counter ids are taken from.
    static unsigned LiveCount();

private:
    void AttachComponent(std::unique_ptr<Component> component);
    void CloneComponentsFrom(const GameObject& source);

    // Room for every designed type number (0 to 10) and a few more; other numbers are found by a walk.
    static constexpr int kTypeSlots = 16;

    unsigned m_id;
    std::string m_name;
    std::vector<std::unique_ptr<Component>> m_components;
    // The attached component of each type number below kTypeSlots (owned by m_components), null where
    // the object has none or it has been destroyed.
    std::array<Component*, kTypeSlots> m_byType{};
};
