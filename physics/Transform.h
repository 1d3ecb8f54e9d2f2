// Math and physics: where an object is, how large along each axis, and how far it is turned, with the
// world matrix built from them (translate x scale x rotate: it rotates first, then scales along the
// world axes, then moves). Every visible or moving object has one; the renderer draws with its matrix.
#pragma once

#include "math/Matrix3d.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "objects/Component.h"

class Transform : public Component
{
public:
    static constexpr ComponentType kType = TRANSFORM;

    // Translation (0, 0, 0), scale (0, 0), rotation 0: the factory's default.
    explicit Transform(GameObject* owner);
    Transform(GameObject* owner, const Point3d& translation, float scaleX, float scaleY, float rotation);

    std::unique_ptr<Component> Clone(GameObject* newOwner) const override;
    void WriteJSON() const override;
    // "Translation" and "Scale" optional, "Rotation" required (radians).
    bool ReadJSON(JsonReader& block) override;

    const Point3d& GetTranslation() const { return m_translation; }
    const Vector2d& GetScale() const { return m_scale; }
    float GetRotation() const { return m_rotation; }
    // Always matches the three values; the reference stays valid (and current) for the transform's life,
    // so draw items may keep a pointer to it.
    const Matrix3d& GetMatrix() const;

    // Each setter rebuilds the matrix at once.
    void SetTranslation(const Point3d& translation);
    void SetScale(float x, float y);
    void SetScale(const Vector2d& scale);
    void SetRotation(float rotation);

private:
    void Rebuild() const;

    Point3d m_translation;
    Vector2d m_scale;
    float m_rotation;
    mutable bool m_dirty = true;
    mutable Matrix3d m_matrix;
};
