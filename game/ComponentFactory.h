// Game objects: the table that turns the component names of archetype files ("Transform",
// "BehaviorDoor", ...) into new components. Filled once by the object manager's start-up, before any
// archetype is read; the archetype loader looks names up exactly (case-sensitive).
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

class Component;
class GameObject;

class ComponentCreator
{
public:
    virtual ~ComponentCreator() = default;
    // A new component for `owner`, built with its class's creating constructor; the caller attaches it
    // (GameObject::Attach) under the one-per-type rule. Never null.
    virtual std::unique_ptr<Component> Create(GameObject* owner) const = 0;
};

// The creator of component class T; extra constructor arguments after the owner are fixed here (the
// navigator's speeds, a level exit's default target).
template <class T, class... Arguments>
class ComponentCreatorType : public ComponentCreator
{
public:
    explicit ComponentCreatorType(Arguments... arguments) : m_arguments(arguments...) {}

    std::unique_ptr<Component> Create(GameObject* owner) const override
    {
        return std::apply([owner](const Arguments&... arguments)
                          { return std::unique_ptr<Component>(std::make_unique<T>(owner, arguments...)); },
                          m_arguments);
    }

private:
    std::tuple<Arguments...> m_arguments;
};

namespace ComponentFactory
{
// Stores `creator` under `name`, replacing an earlier creator of that name.
void Register(const std::string& name, std::unique_ptr<ComponentCreator> creator);
// The creator registered under exactly `name`, or null.
const ComponentCreator* Find(const std::string& name);
// Every registered name, in name order (for naming the one a misspelt block meant).
std::vector<std::string> Names();
// Registers every component of the game, in the game's order. Safe to call again (creators replaced).
void RegisterAll();
} // namespace ComponentFactory
