/*
 * Draws the author's view of the current level through DevDraw, reading the level and the camera
 * without changing them. Draw is the entry: it lays the grid, counts names over the sleeping and
 * active lists together, draws the objects of both, and ends with the camera frame and the mouse
 * position. Coordinates shown to the author are counted from the camera's move target, while the
 * extent of the grid follows the camera's present position.
 */
#include "editor/AuthorOverlay.h"

#include "behaviors/Behavior.h"
#include "game/Factory.h"
#include "graphics/DevDraw.h"
#include "graphics/Graphics.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "physics/BoxCollider.h"
#include "physics/CircleCollider.h"
#include "physics/Transform.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace
{
using DevDraw::Colour;
using DevDraw::Space;

// One colour for each collision group, DEFAULT to NULL.
const Colour kGroupColours[] = {
    {0.9f, 0.9f, 0.9f, 0.9f}, {0.3f, 1.0f, 0.3f, 0.9f}, {1.0f, 0.5f, 0.9f, 0.9f},
    {0.4f, 0.8f, 1.0f, 0.9f}, {0.6f, 0.4f, 1.0f, 0.9f}, {1.0f, 1.0f, 0.4f, 0.9f},
    {1.0f, 0.7f, 0.2f, 0.9f}, {1.0f, 0.2f, 0.2f, 0.9f}, {0.5f, 0.5f, 0.5f, 0.9f},
};
const Colour kGridLine{1, 1, 1, 0.12f};
const Colour kGridMajor{1, 1, 1, 0.3f};
const Colour kLabel{1, 1, 0.7f, 0.9f};
const Colour kPair{1, 0.6f, 0.1f, 1};

// Rounds to hundredths, and %g then drops trailing zeros: 3.14159 becomes "3.14" and 2.0 becomes
// "2".
std::string Coordinate(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::round(value * 100.0f) / 100.0f));
    return text;
}

// Covers just what the camera shows. The zoom is the full width of the view in world units, so a
// zoom of 20 at an aspect ratio of 2 reaches 10 units to each side and 5 up and down.
void DrawGrid(const Point3d& origin)
{
    const Point3d camera = Graphics::GetCameraPosition();
    const float halfWidth = Graphics::GetCameraZoom() * 0.5f;
    const float halfHeight = halfWidth / Graphics::GetAspectRatio();
    const float left = camera.x - halfWidth;
    const float right = camera.x + halfWidth;
    const float bottom = camera.y - halfHeight;
    const float top = camera.y + halfHeight;
    // Starts at the first line inside the left edge that lies a whole number of units from the
    // origin. With left at -6.8 and origin.x at 0.5, ceil(-7.3) is -7, so the first line stands at
    // -6.5.
    for (float x = std::ceil(left - origin.x) + origin.x; x <= right; x += 1.0f)
    {
        // Stepping a float gathers small errors, so the nearest whole number is taken before the
        // test for a fifth line. The test holds left of the origin too: -10 % 5 is 0.
        const long unit = std::lround(x - origin.x);
        const bool major = unit % 5 == 0;
        DevDraw::Line(Space::World, {x, bottom}, {x, top}, major ? 2.0f : 1.0f,
                      major ? kGridMajor : kGridLine);
        if (major)
        {
            DevDraw::Text(Space::World, {x, bottom + 0.9f}, 14, kLabel, std::to_string(unit));
        }
    }
    for (float y = std::ceil(bottom - origin.y) + origin.y; y <= top; y += 1.0f)
    {
        const long unit = std::lround(y - origin.y);
        const bool major = unit % 5 == 0;
        DevDraw::Line(Space::World, {left, y}, {right, y}, major ? 2.0f : 1.0f,
                      major ? kGridMajor : kGridLine);
        if (major)
        {
            DevDraw::Text(Space::World, {left + 0.15f, y}, 14, kLabel, std::to_string(unit));
        }
    }
}

void DrawCollider(const GameObject& object, const Transform& transform)
{
    const auto* collider = object.GetComponent<Collider>();
    if (collider == nullptr)
    {
        return;
    }
    const int group = collider->GetGroup();
    // The table has nine colours, for groups 0 to 8; a group outside that range takes the last
    // one, so the index stays within the array.
    const Colour colour = group >= 0 && group < 9 ? kGroupColours[group] : kGroupColours[8];
    const Point3d place = transform.GetTranslation();
    const Vector2d centre{place.x + collider->GetCenterOffset().x, place.y + collider->GetCenterOffset().y};
    // The shape is known only at run time. A collider that is neither box nor circle draws
    // nothing.
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
    {
        const Vector2d half = box->GetHalfScale();
        DevDraw::Frame(Space::World, {centre.x - half.x, centre.y - half.y},
                       {centre.x + half.x, centre.y + half.y}, 2.0f, colour);
    }
    else if (const auto* circle = dynamic_cast<const CircleCollider*>(collider))
    {
        // The circle is drawn as 24 chords of 15 degrees each; the last ends at a full turn, which
        // closes the outline.
        constexpr int kSides = 24;
        const float radius = circle->GetRadius();
        for (int side = 0; side < kSides; ++side)
        {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(side) / kSides;
            const float b = 2.0f * std::numbers::pi_v<float> * static_cast<float>(side + 1) / kSides;
            DevDraw::Line(Space::World, {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)},
                          {centre.x + radius * std::cos(b), centre.y + radius * std::sin(b)}, 2.0f, colour);
        }
    }
}

// A kind placed many times (floor tiles, walls) is known by its look; only the few are labelled.
constexpr int kMostNamedCopies = 4;

// Adds to the counts already there, so calling it for both lists gives one total for each name.
void CountNames(const ObjectList& list, std::map<std::string, int>& counts)
{
    for (const GameObject* object : list)
    {
        ++counts[object->Name()];
    }
}

// Needs every name in `list` to be in `counts` already, because the lookup by at() throws for a
// missing one. An object without a Transform has no place to draw at and is skipped whole,
// collider and label included.
void DrawObjects(const ObjectList& list, const std::map<std::string, int>& counts)
{
    for (const GameObject* object : list)
    {
        const auto* transform = object->GetComponent<Transform>();
        if (transform == nullptr)
        {
            continue;
        }
        DrawCollider(*object, *transform);
        const Point3d place = transform->GetTranslation();
        if (const auto* behavior = object->GetComponent<Behavior>())
        {
            // The line runs from the object to its partner; if both name each other, it is drawn
            // once from each end.
            if (const GameObject* partner = behavior->GetLinkedObject())
            {
                if (const auto* other = partner->GetComponent<Transform>())
                {
                    const Point3d to = other->GetTranslation();
                    DevDraw::Line(Space::World, {place.x, place.y}, {to.x, to.y}, 3.0f, kPair);
                }
            }
        }
        // Four copies of a name are all labelled; with a fifth, none of them is.
        if (counts.at(object->Name()) <= kMostNamedCopies)
        {
            // The label is measured and placed in picture units, so its size does not change with
            // the zoom. Half its width and half its height of 14 are taken off to centre it on the
            // object.
            const float width = DevDraw::TextWidth(object->Name(), 14);
            const Vector2d at = WorldToPicture({place.x, place.y});
            DevDraw::Text(Space::Picture, {at.x - width * 0.5f, at.y - 7}, 14, {1, 1, 1, 0.95f},
                          object->Name());
        }
    }
}
} // namespace

void AuthorOverlay::Draw(const ToolMouse& mouse) const
{
    if (!m_shown)
    {
        return;
    }
    const Point3d origin = Graphics::GetCameraMoveTarget();
    DrawGrid(origin);
    if (const Level* level = Factory::GetCurrentLevel())
    {
        // Both lists are counted before either is drawn. Otherwise three sleeping and three active
        // copies would each pass as few, though the level holds six.
        std::map<std::string, int> counts;
        CountNames(*level->sleepList, counts);
        CountNames(*level->activeList, counts);
        DrawObjects(*level->sleepList, counts);
        DrawObjects(*level->activeList, counts);
    }
    // The camera's view of the level.
    const float halfWidth = Graphics::GetCameraZoom() * 0.5f;
    // The same size as the view used for the grid, but centred on the move target, so the frame
    // parts from the screen's edges whenever the camera is away from that target.
    const float halfHeight = halfWidth / Graphics::GetAspectRatio();
    DevDraw::Frame(Space::World, {origin.x - halfWidth, origin.y - halfHeight},
                   {origin.x + halfWidth, origin.y + halfHeight}, 4.0f, {0.2f, 0.9f, 1.0f, 0.8f});
    // The text sits 18 picture units off the mouse on both axes, so it is not under the pointer.
    const Vector2d world = mouse.World();
    DevDraw::Text(Space::Picture, {mouse.Picture().x + 18, mouse.Picture().y + 18}, 16, kLabel,
                  Coordinate(world.x - origin.x) + ", " + Coordinate(world.y - origin.y));
}
