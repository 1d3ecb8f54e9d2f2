/*
 * Keeps a log of the event names and a count of the updates that reach it, which a test reads
 * straight from the public members.
 */
#include "support/ProbeBehavior.h"

#include "engine/JsonFile.h"
#include "game/ComponentFactory.h"
#include "objects/Event.h"
#include "objects/GameObject.h"

ProbeBehavior::ProbeBehavior(GameObject* owner) : Behavior(owner)
{
    StartFrom(0);
}

ProbeBehavior::ProbeBehavior(const ProbeBehavior& source, GameObject* newOwner)
    : Behavior(source, newOwner), m_tag(source.m_tag)
{
    // Only the tag comes from the source: a clone begins in state 0 with an empty log and no
    // updates counted.
    StartFrom(0);
}

std::unique_ptr<Component> ProbeBehavior::Clone(GameObject* newOwner) const
{
    return std::make_unique<ProbeBehavior>(*this, newOwner);
}

bool ProbeBehavior::ReadJSON(JsonReader& block)
{
    block.OptionalString("Tag", m_tag);
    return block.Ok();
}

bool ProbeBehavior::OnNotify(Subject*, Event* event)
{
    // Stored as a string of its own, so the log stays readable after the event is gone.
    m_heard.push_back(event->name);
    return false;
}

void ProbeBehavior::OnUpdate(float)
{
    ++m_updates;
}

void ProbeBehavior::Register()
{
    ComponentFactory::Register("ProbeBehavior", std::make_unique<ComponentCreatorType<ProbeBehavior>>());
}
