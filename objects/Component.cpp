/*
 * Supplies what components have in common: trace lines for their creation, copying and
 * destruction, and defaults for those with no frame work or settings.
 */
#include "objects/Component.h"

#include "engine/JsonFile.h"
#include "engine/Trace.h"

const char* ComponentTypeName(int type)
{
    static const char* const kNames[] = {"TRANSFORM",  "PHYSICS",   "COLLIDER",        "BEHAVIOR",
                                         "RIGID_BODY", "SOUND",     "MESH_RENDER",     "SPRITE_RENDER",
                                         "ANIMATION",  "NAVIGATOR", "PARTICLE_EMITTER"};
    // The table follows ComponentType, so 0 to 10 find a name, while -1 or 11 gives "UNKNOWN".
    if (type < 0 || type >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
    {
        return "UNKNOWN";
    }
    return kNames[type];
}

Component::Component(int type, GameObject* owner) : m_type(type), m_owner(owner)
{
    Trace::Stream() << "Component Created : [" << ComponentTypeName(m_type) << "]";
}

// The Subject base starts afresh, so the source's observers are not carried over; the new owner's
// activation must wire the copy.
Component::Component(const Component& source, GameObject* newOwner)
    : Subject(), m_type(source.m_type), m_owner(newOwner)
{
    Trace::Stream() << "Component Copied  : [" << ComponentTypeName(m_type) << "]";
}

Component::~Component()
{
    if (m_traceEnd)
    {
        Trace::Stream() << "Component Destructed : [" << ComponentTypeName(m_type) << "]";
    }
}

void Component::Update(float) {}

void Component::WriteJSON() const {}

bool Component::ReadJSON(JsonReader& block)
{
    // A component without settings of its own ("RigidBody": {}): any key in its block is a mistake.
    block.CheckKnownKeys({});
    return block.IsObject();
}
