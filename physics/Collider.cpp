/*
 * Places a shape in the world by its owner's Transform, and reports offset changes so the broad
 * phase can file the shape again.
 */
#include "physics/Collider.h"

#include "engine/JsonFile.h"
#include "objects/Event.h"
#include "objects/GameObject.h"
#include "physics/ColliderManager.h"
#include "physics/Transform.h"

Collider::Collider(GameObject* owner, int shape) : Component(COLLIDER, owner), m_shape(shape) {}

const Transform* Collider::OwnerTransform() const
{
    // Null also stands for "not found", so an owner without a Transform is searched again on each
    // call.
    if (m_transform == nullptr)
    {
        m_transform = GetOwner()->GetComponent<Transform>();
    }
    return m_transform;
}

void Collider::SetCenterOffset(const Vector3d& offset)
{
    m_centerOffset = offset;
    // The grid keeps its bounds between frames; without this note it would go on pairing the shape
    // by its old centre.
    ColliderManager::NoteShapeChanged(GetOwner());
}

std::optional<Point3d> Collider::WorldCenter() const
{
    const Transform* transform = OwnerTransform();
    if (transform == nullptr)
    {
        return std::nullopt;
    }
    return transform->GetTranslation() + m_centerOffset;
}

void Collider::CheckGroup(const JsonReader& block)
{
    block.CheckBetween("Group", 0, COLLISION_GROUP_COUNT - 1,
                       "the collision groups are 0 to 8; a collider of any other group meets nothing");
}

void Collider::CopySettingsFrom(const Collider& source)
{
    m_group = source.m_group;
    m_isTrigger = source.m_isTrigger;
    m_centerOffset = source.m_centerOffset;
}

void Collider::RaisePointOccupied(const Point3d& point)
{
    // The event is a local, gone on return, so observers must not keep its address.
    OccupiedPointEvent event(GetOwner(), point, this);
    Notify(this, &event);
}
