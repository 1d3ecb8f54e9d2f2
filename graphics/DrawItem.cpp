/*
 * Looks up an item's matrix at each call, caching nothing.
 */
#include "graphics/DrawItem.h"

#include "physics/Transform.h"

const Matrix3d* DrawItem::World() const
{
    if (transform.Empty())
    {
        return world;
    }
    // When this is null, `world` is not used instead.
    const Transform* place = transform.Get();
    return place != nullptr ? &place->GetMatrix() : nullptr;
}
