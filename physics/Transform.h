// Math and physics: where an object is, how large along each axis, and how far it is turned, with the
// world matrix built from them (translate x scale x rotate: it rotates first, then scales along the
// world axes, then moves). Every visible or moving object has one; the renderer draws with its matrix.
#pragma once

#include "math/Matrix3d.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "objects/Component.h"

#include <cstdint>

class Transform : public Component
{
public:
    static constexpr ComponentType kType = TRANSFORM;

    // Translation (0, 0, 0), scale (0, 0), rotation 0: the factory's default.
    explicit Transform(GameObject* owner);
    Transform(GameObject* owner, const Point3d& translation, float scaleX, float scaleY, float rotation);
    ~Transform() override;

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

    // A number that changes whenever the Transform in handle slot `slot` is made, may have a new matrix
    // or dies (never 0): the renderer keeps a copy of a sprite's matrix with the number it read, and may
    // test the copy against the view while the number stays the same, without reaching the Transform.
    static std::uint64_t ChangeStamp(std::uint32_t slot);

private:
    void Rebuild() const;
    void NoteChange() const;

    Point3d m_translation;
    Vector2d m_scale;
    float m_rotation;
    mutable bool m_dirty = true;
    mutable Matrix3d m_matrix;
};
