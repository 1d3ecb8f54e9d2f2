// Graphics: one quad to draw. Whoever adds an item to the draw list owns it and removes it before it
// dies. The texture key is a string field of that owner; the sprite (when present) is that owner and
// supplies the texture key, frame, rows and columns.
#pragma once

#include "math/Matrix3d.h"
#include "objects/Handle.h"

#include <string>

class Sprite;
class Transform;

struct DrawItem
{
    DrawItem() = default;
    // An item drawn at a matrix of its own owner (no Transform).
    DrawItem(const Matrix3d* world_, const std::string* textureKey_, Sprite* sprite_)
        : world(world_), textureKey(textureKey_), sprite(sprite_)
    {
    }

    // A matrix of the item's owner (a particle's, the loading screen's); unused when `transform` is set.
    const Matrix3d* world = nullptr;
    const std::string* textureKey = nullptr;
    Sprite* sprite = nullptr;
    // A sprite is drawn at its object's Transform, which is another component: held by handle, so an
    // item whose Transform is gone is simply not drawn.
    Handle<const Transform> transform;

    // The world matrix to draw with now, or null (then the item is not drawn).
    const Matrix3d* World() const;
};
