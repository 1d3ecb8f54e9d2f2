// Math and physics: the pair tests that decide whether two colliders overlap and by how much. They are
// sampling tests tuned for a platformer: boxes are axis-aligned and resolve along one axis, circles
// along the line between centres. A test that finds contact raises a CollisionEvent on collider A at
// once (A's observers may move both bodies before the next pair is tested) and returns true. Called by
// the collider manager, once per unordered pair and frame.
#pragma once

#include "math/Vector3d.h"

class BoxCollider;
class CircleCollider;
class Collider;

namespace Collision
{
// Where no direction exists (two circles on one centre, a circle centred on a box corner), the first
// shape is taken to lie straight above the other.
constexpr Vector3d kFallbackDirection{0.0f, 1.0f};

// Tests `p` against `q` when their groups meet: box with box and circle with circle take A = p,
// B = q; a box with a circle takes A = the box in either order. Other shapes never touch.
bool TestPair(Collider& p, Collider& q);

// Samples twelve points along the sides of each box (never the corners) against the other box.
bool TestBoxBox(BoxCollider& a, BoxCollider& b);
// Tests the circle's points facing the box (sideways, vertically, towards the nearest corner).
bool TestBoxCircle(BoxCollider& a, CircleCollider& b);
bool TestCircleCircle(CircleCollider& a, CircleCollider& b);

// Builds the CollisionEvent (A's owner, B's owner, the contact vector from A towards B whose length is
// the overlap, value 4) and notifies A's observers with it.
void Raise(Collider& a, const Collider& b, const Vector3d& contact);
} // namespace Collision
