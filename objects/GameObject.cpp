/*
 * Keeps each object's components in an owning list, with a table of raw pointers beside it so that
 * a lookup by small type number needs no walk. Attaching, removing and destroying update both,
 * because a table entry must not outlive the component it points to. A copy starts with both empty
 * and fills them from clones through the same attach step, so it never points into its source.
 */
#include "objects/GameObject.h"

#include "engine/Trace.h"
#include "platform/Assert.h"

namespace
{
// Raised by both constructors and lowered by the destructor; the value after the increment becomes
// the id. With ids 1, 2 and 3 alive, destroying 1 leaves the count at 2, so the next object is
// also given id 3.
unsigned g_liveObjects = 0;
} // namespace

unsigned GameObject::LiveCount()
{
    return g_liveObjects;
}

GameObject::GameObject(std::string name) : m_id(++g_liveObjects), m_name(std::move(name))
{
    Trace::Stream() << "GameObject Created : [" << m_id << "]\t|   Name : [" << m_name << "]";
}

GameObject::GameObject(const GameObject& source) : Referable(), m_id(++g_liveObjects), m_name(source.m_name)
{
    Trace::Stream() << "GameObject Copied  : [" << m_id << "]\t|   Name : [" << m_name << "]";
    CloneComponentsFrom(source);
}

GameObject::~GameObject()
{
    Trace::Stream() << "GameObject Destructed : [" << m_id << "]\t|   Name : [" << m_name << "]";
    for (std::unique_ptr<Component>& component : m_components)
    {
        if (component == nullptr)
        {
            continue;
        }
        // Components destroyed later may still ask for this one: it is gone from the table first.
        const int type = component->GetType();
        if (type >= 0 && type < kTypeSlots && m_byType[static_cast<std::size_t>(type)] == component.get())
        {
            m_byType[static_cast<std::size_t>(type)] = nullptr;
        }
        // Reset in place rather than erased: the vector keeps its size while a component's
        // destructor may still call GetComponent on this object.
        component.reset();
    }
    m_components.clear();
    --g_liveObjects;
}

void GameObject::CloneComponentsFrom(const GameObject& source)
{
    for (const std::unique_ptr<Component>& component : source.m_components)
    {
        // Cloning for `this` makes the copy the clone's owner, which AttachComponent asserts.
        std::unique_ptr<Component> clone = component->Clone(this);
        // The source holds one component per type, but an animation's clone may already have given this
        // copy the sprite it shows; the first one attached wins, as when the archetype was read.
        if (clone != nullptr && !HasComponent(clone->GetType()))
        {
            AttachComponent(std::move(clone));
        }
    }
}

Component* GameObject::GetComponent(int type) const
{
    if (type >= 0 && type < kTypeSlots)
    {
        return m_byType[static_cast<std::size_t>(type)];
    }
    for (const std::unique_ptr<Component>& component : m_components)
    {
        // Entries already destroyed by the destructor's walk are null.
        if (component != nullptr && component->GetType() == type)
        {
            return component.get();
        }
    }
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    GAME_ASSERT(component != nullptr && component->GetOwner() == this && !HasComponent(component->GetType()),
                "GameObject::Attach");
    // The type is read and the table filled before the move below, which leaves `component` null.
    const int type = component->GetType();
    if (type >= 0 && type < kTypeSlots)
    {
        m_byType[static_cast<std::size_t>(type)] = component.get();
    }
    m_components.push_back(std::move(component));
}

std::unique_ptr<Component> GameObject::RemoveComponent(const Component* component)
{
    for (auto it = m_components.begin(); it != m_components.end(); ++it)
    {
        if (it->get() == component)
        {
            const int type = component->GetType();
            if (type >= 0 && type < kTypeSlots && m_byType[static_cast<std::size_t>(type)] == component)
            {
                m_byType[static_cast<std::size_t>(type)] = nullptr;
            }
            // Moved out before the erase, which would otherwise destroy the component being handed
            // back.
            std::unique_ptr<Component> taken = std::move(*it);
            m_components.erase(it);
            return taken;
        }
    }
    return nullptr;
}

bool GameObject::Owns(const Component* component) const
{
    for (const std::unique_ptr<Component>& owned : m_components)
    {
        if (owned.get() == component)
        {
            return true;
        }
    }
    return false;
}
