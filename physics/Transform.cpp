#include "physics/Transform.h"

#include "engine/JsonFile.h"
#include "objects/GameObject.h"
#include "physics/ColliderManager.h"

#include <cmath>
#include <vector>

namespace
{
// One stamp per handle slot, from one count that only grows, so a slot never shows the same stamp for
// two different states. Never destroyed: transforms of objects alive at exit still note their end.
std::vector<std::uint64_t>& Stamps()
{
    static auto* stamps = new std::vector<std::uint64_t>;
    return *stamps;
}

std::uint64_t g_lastStamp = 0;
} // namespace

Transform::Transform(GameObject* owner) : Transform(owner, Point3d(0, 0, 0), 0.0f, 0.0f, 0.0f) {}

Transform::Transform(GameObject* owner, const Point3d& translation, float scaleX, float scaleY,
                     float rotation)
    : Component(TRANSFORM, owner), m_translation(translation), m_scale(scaleX, scaleY), m_rotation(rotation)
{
    NoteChange();
}

Transform::~Transform()
{
    NoteChange();
}

std::uint64_t Transform::ChangeStamp(std::uint32_t slot)
{
    const std::vector<std::uint64_t>& stamps = Stamps();
    return slot < stamps.size() ? stamps[slot] : 0;
}

void Transform::NoteChange() const
{
    std::vector<std::uint64_t>& stamps = Stamps();
    const std::uint32_t slot = HandleIndex();
    if (slot >= stamps.size())
    {
        stamps.resize(static_cast<std::size_t>(slot) + 1, 0);
    }
    stamps[slot] = ++g_lastStamp;
}

std::unique_ptr<Component> Transform::Clone(GameObject* newOwner) const
{
    // The clone starts dirty with an identity matrix; its first read or set rebuilds it.
    return std::make_unique<Transform>(newOwner, m_translation, m_scale.x, m_scale.y, m_rotation);
}

void Transform::WriteJSON() const
{
    JsonFile& json = JsonFile::Shared();
    json.BeginBlock("Transform");
    json.WriteVector3("Translation", m_translation);
    json.WriteVector2("Scale", m_scale);
    json.WriteDouble("Rotation", m_rotation);
    json.EndBlock();
}

bool Transform::ReadJSON(JsonReader& block)
{
    if (!block.IsObject())
    {
        return false;
    }
    bool foundTranslation = false;
    bool foundScale = false;
    for (const JsonMember& member : block.Block()->GetObject())
    {
        if (foundTranslation && foundScale)
        {
            break;
        }
        const std::string name = member.name.GetString();
        if (name == "Translation" && !foundTranslation)
        {
            foundTranslation = true;
            block.PointValue(member.value, "Translation", m_translation);
        }
        else if (name == "Scale" && !foundScale)
        {
            foundScale = true;
            Vector2d scale = m_scale;
            if (block.Vector2Value(member.value, "Scale", scale))
            {
                SetScale(scale);
            }
        }
    }
    block.Float("Rotation", m_rotation);
    block.CheckKnownKeys({"Translation", "Scale", "Rotation"});
    m_dirty = true;
    NoteChange();
    // Read into an object already in play, the place moves its colliders as a setter would.
    ColliderManager::NoteShapeChanged(GetOwner());
    return block.Ok();
}

const Matrix3d& Transform::GetMatrix() const
{
    if (m_dirty)
    {
        Rebuild();
    }
    return m_matrix;
}

void Transform::SetTranslation(const Point3d& translation)
{
    // A place no float can hold (a level's huge number times a scale, a body flung to infinity) would
    // poison the object's matrix: the object stays where it was.
    if (!std::isfinite(translation.x) || !std::isfinite(translation.y) || !std::isfinite(translation.z))
    {
        return;
    }
    m_translation = translation;
    Rebuild();
    ColliderManager::NoteShapeChanged(GetOwner());
}

void Transform::SetScale(float x, float y)
{
    // An entry's scale times its archetype's can overflow: the object keeps the size it has.
    if (!std::isfinite(x) || !std::isfinite(y))
    {
        return;
    }
    m_scale = Vector2d(x, y);
    Rebuild();
}

void Transform::SetScale(const Vector2d& scale)
{
    SetScale(scale.x, scale.y);
}

void Transform::SetRotation(float rotation)
{
    if (!std::isfinite(rotation))
    {
        return;
    }
    m_rotation = rotation;
    Rebuild();
}

void Transform::Rebuild() const
{
    const Matrix3d rotation = Matrix3d::Rotation(m_rotation);
    const Matrix3d scale = Matrix3d::Scale(m_scale);
    const Matrix3d translation = Matrix3d::Translation(m_translation);
    m_matrix = (translation * scale) * rotation;
    m_dirty = false;
    NoteChange();
}
