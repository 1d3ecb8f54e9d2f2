// Math and physics: the colliders of every active object, the collision-group table, and the objects
// under the mouse. Once a frame (the object manager's update, after physics and animation) it tests
// every pair of listed colliders whose groups meet, in list order, each unordered pair once, and notes
// which objects the mouse is over (menu buttons ask; the object manager hands in where the mouse is, in
// the world, since input lies above physics). A left click asks it which colliders hold the
// clicked point (the input manager). A grid of the shapes' bounds (ColliderGrid) leaves out the pairs
// that are too far apart to touch, so a frame costs about as much as the colliders and their contacts,
// with the same contacts, events and order as testing every pair.
//
// The lists hold non-owning pointers: a collider is registered while its object is active and
// unregistered when the object is put to sleep or destroyed (the object manager does both); the hovered
// list is emptied by every unregistration, so it never points at an object that has left. Collision and
// point events run game code in the middle of the walk: colliders registered then first take part in
// the next walk, and colliders unregistered then are not visited again.
#pragma once

#include "math/Point3d.h"
#include "physics/CollisionGroupTable.h"

#include <string>
#include <vector>

class Collider;
class GameObject;

namespace ColliderManager
{
// Writes "Manager Init : [COLLIDER]" and "\tPushing Collision Groups", then builds the game's group
// table (from DEFAULT alone) with a "\t\tCollisionGroup Initialized : [" name "]" line per group.
void Init();
// Adds a group to the table (see CollisionGroupTable::AddGroup for the checks and their trace lines).
bool AddGroup(int id, const std::vector<bool>& row);
bool GroupsInteract(int a, int b);
const CollisionGroupTable& Groups();

// Appends `collider` (no duplicate test).
void Register(Collider* collider);
// Removes every entry of `collider`, then empties the hovered list.
void Unregister(Collider* collider);
// One frame of collision detection and response, and the hovered list: the objects whose collider holds
// `mouse`, the mouse's world position. With `pointing` false (the mouse is off the picture, in a
// letterbox bar) nothing is hovered.
void Update(const Point3d& mouse, bool pointing = true);
// Tells a walk in progress that `owner`'s collision shape moved or changed (its translation, a collider's
// offset or size), so the rest of the walk tests it where it is now. Called by Transform and the
// colliders' setters; does nothing between walks.
void NoteShapeChanged(const GameObject* owner);
// Asks every listed collider, in order, whether it holds `point`; each that does raises
// "PointOccupied". Returns how many did.
int QueryPoint(const Point3d& point);
// True when an object under the mouse at the latest update is named exactly `name`.
bool IsUnderMouse(const std::string& name);

// The live registrations, in order.
std::vector<Collider*> Registered();
const std::vector<GameObject*>& Hovered();
// Forgets every collider and the hovered list (a new run in the same process starts with it); the
// group table stays until the next Init.
void Clear();
} // namespace ColliderManager
