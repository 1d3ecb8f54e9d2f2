// Graphics: one quad to draw. None of the three pointers is owned: the world matrix is the owner's
// Transform matrix (or a particle's), the texture key is a string field of whoever added the item, and
// the sprite (when present) supplies the texture key, frame, rows and columns. Whoever adds an item to
// the draw list removes it before any of the three dies.
#pragma once

#include "physics/Matrix3d.h"

#include <string>

class Sprite;

struct DrawItem
{
    const Matrix3d* world = nullptr;
    const std::string* textureKey = nullptr;
    Sprite* sprite = nullptr;
};
