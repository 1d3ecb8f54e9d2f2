/*
 * Checks tuples turned into points and measures distance through Vector3d, ignoring z.
 */
#include "math/Point3d.h"

#include "math/MathUtils.h"
#include "platform/Assert.h"

Point3d::Point3d(const Tuple4& t) : Tuple4(t)
{
    GAME_ASSERT(nearval((*this)[3], 1), "Point3d");
}

float Distance(const Point3d& a, const Point3d& b)
{
    return (a - b).Length();
}
