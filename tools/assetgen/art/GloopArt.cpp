/*
 * Draws a small round creature from a kind and a pose, and registers its animation sheets with the
 * catalogue. AddGloopArt lists the sheets; AddState stores a callback for each, which turns a
 * frame number into a GloopPose through a pose function and hands it to DrawGloop. DrawGloop works
 * in a 100 x 100 design square, places the figure by its pose, then paints body, markings,
 * antennae and face in that order. The pose functions depend only on their arguments, so frames
 * can be drawn in any order. Some read tables of four entries, so the frame counts in AddGloopArt
 * must agree with them.
 */
#include "tools/assetgen/art/GloopArt.h"

#include "tools/assetgen/art/Palette.h"

#include <cmath>
#include <string>

namespace assetgen
{

namespace
{

// Outline width for the body in design units; the smaller parts use a fraction of it.
constexpr float kOutline = 2.6f;
const char* const kFolder = "..\\Assets\\Resources\\Art\\Characters\\Gloops\\";

// What sets one kind apart in colour and size. The other measures of the figure are mostly
// fractions of `radius`, so changing it rescales nearly the whole creature.
struct Look
{
    Colour body;
    Colour belly;
    float radius; // half width of the body in design units
};

Look LookOf(GloopKind kind)
{
    switch (kind)
    {
    case GloopKind::Baby:
        return {Hex(0x8EDB55), Hex(0xD6F5A8), 34.0f};
    case GloopKind::Bouncy:
        return {Hex(0xFF86B5), Hex(0xFFD0E2), 34.0f};
    case GloopKind::Heavy:
        return {Hex(0x9099AE), Hex(0xC2C8D4), 42.0f};
    case GloopKind::LightOff:
        return {Hex(0x7A7FA6), Hex(0xA6AACB), 32.0f};
    case GloopKind::LightOn:
        return {Hex(0xFFE35C), Hex(0xFFF7C2), 32.0f};
    case GloopKind::Error:
        return {Hex(0xFF2BD6), Hex(0xFF9BEF), 36.0f};
    }
    // Reached only by a value outside the listed kinds. It gives a plain white body, and without
    // it the function could end with no return value.
    return {Hex(0xFFFFFF), Hex(0xFFFFFF), 34.0f};
}

// Builds a single outline out of ellipses. The smooth unions melt the feet, and the heavy kind's
// two head lumps, into the body, so no inner edges are left to be outlined. The feet ellipses
// reach about 0.97 of the radius below the centre, or 0.92 for the heavy kind, close to the ground
// line DrawGloop uses.
Shape BodyShape(GloopKind kind, float radius, Vec2 centre)
{
    const float height = kind == GloopKind::Heavy ? radius * 0.86f : radius * 0.92f;
    Shape body = Ellipse(centre, {radius, height});
    if (kind == GloopKind::Heavy)
    {
        body = SmoothUnion(
            body, Ellipse(centre + Vec2{-radius * 0.5f, -height * 0.55f}, {radius * 0.45f, radius * 0.38f}),
            6.0f);
        body = SmoothUnion(
            body, Ellipse(centre + Vec2{radius * 0.45f, -height * 0.6f}, {radius * 0.42f, radius * 0.35f}),
            6.0f);
    }
    const Shape feet =
        Union(Ellipse(centre + Vec2{-radius * 0.45f, height * 0.88f}, {radius * 0.3f, radius * 0.16f}),
              Ellipse(centre + Vec2{radius * 0.45f, height * 0.88f}, {radius * 0.3f, radius * 0.16f}));
    return SmoothUnion(body, feet, 5.0f);
}

// `top` lies just inside the body's upper edge, so stalks drawn after the body join it without a
// gap. `wobble` is a phase in radians, and a pose that advances it by whole turns over its frames
// gives a sway that loops. The heavy kind matches no branch and gets nothing.
void Antennae(Canvas& canvas, GloopKind kind, Vec2 top, float radius, float wobble)
{
    if (kind == GloopKind::Baby)
    {
        const float sway = std::sin(wobble) * 3.0f;
        const Vec2 tip = top + Vec2{sway, -13.0f};
        Cartoon::Flat(canvas,
                      Stroke(QuadraticCurve(top + Vec2{0, 4}, top + Vec2{-2.0f, -6.0f}, tip, 8), 1.8f),
                      Hex(0x4E9A35), kOutline * 0.8f);
        // Both leaves turn about the tip of the stalk with opposite tilts of 0.5 radians. The sway
        // adds the same small angle to each, so they rock together.
        const Shape leafA = Rotate(Ellipse(tip + Vec2{-6.0f, 0}, {7.0f, 3.6f}), tip, 0.5f + sway * 0.03f);
        const Shape leafB = Rotate(Ellipse(tip + Vec2{6.0f, 0}, {7.0f, 3.6f}), tip, -0.5f + sway * 0.03f);
        Cartoon::Body(canvas, leafA, Hex(0x5CC24A), kOutline * 0.8f, 1.2f);
        Cartoon::Body(canvas, leafB, Hex(0x6ED05A), kOutline * 0.8f, 1.2f);
        return;
    }
    if (kind == GloopKind::Bouncy)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            const float s = static_cast<float>(side);
            const Vec2 base = top + Vec2{s * radius * 0.35f, 5.0f};
            // Adding the side to the phase keeps the two tips from swinging in step, while the
            // shared cosine stretches both springs between 15 and 19 units.
            const Vec2 tip =
                base + Vec2{s * 9.0f + std::sin(wobble + s) * 3.0f, -17.0f - std::cos(wobble) * 2.0f};
            std::vector<Vec2> coil;
            for (int i = 0; i <= 24; ++i)
            {
                // Four full waves over 24 steps give six points per turn. The sideways offset is
                // zero at t = 0 and t = 1, so the wire starts at the base and ends in the middle
                // of the ball.
                const float t = static_cast<float>(i) / 24.0f;
                const Vec2 along = Lerp(base, tip, t);
                coil.push_back(along + Vec2{std::sin(t * 4.0f * 2.0f * kPi) * 2.6f, 0.0f});
            }
            Cartoon::Flat(canvas, Stroke(coil, 1.3f), Hex(0xB0507F), kOutline * 0.6f);
            Cartoon::Body(canvas, Circle(tip, 4.6f), Hex(0xFFD24A), kOutline * 0.8f, 1.2f);
        }
        return;
    }
    if (kind == GloopKind::LightOff || kind == GloopKind::LightOn)
    {
        const bool on = kind == GloopKind::LightOn;
        const Vec2 bulb = top + Vec2{std::sin(wobble) * 1.5f, -10.0f};
        Cartoon::Flat(canvas, RoundRect(top + Vec2{-4.0f, -5.0f}, top + Vec2{4.0f, 3.0f}, 1.5f),
                      Hex(0x8C93A8), kOutline * 0.7f);
        Cartoon::Body(canvas, Circle(bulb, 7.0f), on ? Hex(0xFFF6B0) : Hex(0x9CA0BD), kOutline * 0.8f, 1.6f);
        if (on)
        {
            // The glow comes after the bulb so that it brightens the bulb as well as the space
            // around it.
            canvas.Glow(bulb, 16.0f, Hex(0xFFF3A0, 0.7f));
        }
        return;
    }
    if (kind == GloopKind::Error)
    {
        Cartoon::Body(canvas, Circle(top + Vec2{0, -6.0f}, 5.0f), Hex(0xFFFFFF), kOutline * 0.8f, 1.0f);
    }
}

void StoneDetails(Canvas& canvas, const Shape& body, Vec2 centre, float radius)
{
    // The two ellipses reach above the head, so they are cut to the body and only a cap of moss
    // remains.
    const Shape moss = Intersect(
        body,
        Union(Ellipse(centre + Vec2{-radius * 0.35f, -radius * 1.0f}, {radius * 0.55f, radius * 0.3f}),
              Ellipse(centre + Vec2{radius * 0.35f, -radius * 1.02f}, {radius * 0.45f, radius * 0.26f})));
    canvas.Fill(moss, Hex(0x6DB85A));
    const Vec2 crack = centre + Vec2{radius * 0.55f, -radius * 0.1f};
    canvas.Fill(
        Stroke({crack, crack + Vec2{5.0f, 6.0f}, crack + Vec2{2.0f, 11.0f}, crack + Vec2{7.0f, 16.0f}}, 0.9f),
        Shade(Ink(), 0.2f));
    // Spots are given as fractions of the radius from the centre, and clipped in case the body is
    // narrower there.
    for (const Vec2 spot : {Vec2{-0.6f, 0.3f}, Vec2{-0.3f, 0.55f}, Vec2{0.7f, 0.45f}})
    {
        canvas.Fill(Intersect(body, Circle(centre + spot * radius, radius * 0.07f)), Hex(0x6F778C, 0.8f));
    }
}

void BouncyStripes(Canvas& canvas, const Shape& body, Vec2 centre, float radius)
{
    for (int i = -1; i <= 1; ++i)
    {
        // `y` is where a stripe hangs lowest. At radius 34 the three lie about 10.9 above the
        // centre, 3.4 below and 17.7 below; the arc's centre is set 0.9 of the radius higher, so
        // the stripes sag like bands round a ball.
        const float y = centre.y + static_cast<float>(i) * radius * 0.42f + radius * 0.1f;
        const Shape band = Stroke(
            Arc({centre.x, y - radius * 0.9f}, {radius * 1.1f, radius * 0.9f}, kPi * 0.15f, kPi * 0.85f, 14),
            2.3f);
        canvas.Fill(Intersect(body, band), Hex(0xE0609A, 0.85f));
    }
}

void Face(Canvas& canvas, GloopKind kind, Vec2 centre, float radius, const GloopPose& pose)
{
    const float eyeGap = radius * 0.36f;
    const Vec2 eyeRadii =
        kind == GloopKind::Heavy ? Vec2{radius * 0.2f, radius * 0.2f} : Vec2{radius * 0.24f, radius * 0.3f};
    const float eyeY = centre.y - radius * (kind == GloopKind::Heavy ? 0.08f : 0.12f);
    // The error kind overrides the pose here and again for the mouth, so it keeps crossed eyes and
    // a small open mouth in every pose.
    const EyeLook eyes = kind == GloopKind::Error ? EyeLook::Cross : pose.eyes;
    for (int side = -1; side <= 1; side += 2)
    {
        const Vec2 eye{centre.x + static_cast<float>(side) * eyeGap, eyeY};
        Cartoon::Eye(canvas, eye, eyeRadii, pose.look, eyes, 1.8f);
        if (kind == GloopKind::Heavy && eyes != EyeLook::Closed)
        {
            const float s = static_cast<float>(side);
            // Multiplying by `s` mirrors the brow. Its inner end is 1.5 eye heights up and its
            // outer end 1.2, so both brows slope down outwards. They are left out when the eyes
            // are closed.
            canvas.Fill(Capsule(eye + Vec2{-s * eyeRadii.x * 1.1f, -eyeRadii.y * 1.5f},
                                eye + Vec2{s * eyeRadii.x * 1.0f, -eyeRadii.y * 1.2f}, 2.0f),
                        Ink());
        }
    }
    Cartoon::Blush(canvas, {centre.x - radius * 0.62f, eyeY + radius * 0.34f},
                   {radius * 0.13f, radius * 0.08f});
    Cartoon::Blush(canvas, {centre.x + radius * 0.62f, eyeY + radius * 0.34f},
                   {radius * 0.13f, radius * 0.08f});
    const Vec2 mouth{centre.x, eyeY + radius * 0.42f};
    // Mouth codes used by the poses: 1 is open, 2 a flat line, 3 a small round opening, and 0 or
    // any other number a smile.
    const int style = kind == GloopKind::Error ? 3 : pose.mouth;
    switch (style)
    {
    case 1:
        Cartoon::OpenMouth(canvas, mouth + Vec2{0, 1.5f}, {radius * 0.2f, radius * 0.16f});
        break;
    case 2:
        canvas.Fill(Capsule(mouth + Vec2{-radius * 0.14f, 0}, mouth + Vec2{radius * 0.14f, 0}, 1.2f), Ink());
        break;
    case 3:
        Cartoon::OpenMouth(canvas, mouth + Vec2{0, 1.0f}, {radius * 0.09f, radius * 0.11f});
        break;
    default:
        Cartoon::Smile(canvas, mouth, radius * 0.34f, 0.45f, 1.3f);
        break;
    }
}

} // namespace

// Squash and lean are applied about a point on the ground under the body, so the feet stay put
// while the shape changes. A `curl` above 0 takes a separate path that draws a ball and returns
// early; otherwise the standing figure is drawn. Each path must undo its own Push calls.
void DrawGloop(Canvas& canvas, GloopKind kind, const GloopPose& pose)
{
    const Look look = LookOf(kind);
    const float radius = look.radius;
    const Vec2 rest{50.0f, 54.0f};
    const float bottom = rest.y + radius * 0.95f;

    if (kind == GloopKind::LightOn && pose.glow > 0.0f)
    {
        // Drawn before the Push, so the halo stays round the resting place and doesn't follow
        // lift, lean or squash.
        canvas.Glow(rest, 58.0f, Hex(0xFFE98A, 0.55f * pose.glow));
    }
    canvas.Push();
    // The steps act on the figure from the last call back to this one: ground point to the origin,
    // squash, lean, then back with the lift added. Another order would make the feet slide. A
    // negative lift raises the figure.
    canvas.Translate({rest.x, bottom + pose.lift});
    canvas.Rotate(pose.lean);
    canvas.Scale(pose.squashX, pose.squashY);
    canvas.Translate({-rest.x, -bottom});

    if (pose.curl > 0.0f)
    {
        // The bouncy Gloop tucked up: a ball whose stripes show it turning.
        const float ballRadius = radius * (1.0f - 0.12f * pose.curl);
        // The centre is one ball radius above the ground line, so the ball rests on it at every
        // stage. Fully curled at radius 34, the ball has radius 29.92 and its centre is at y =
        // 56.38.
        const Vec2 ballCentre{rest.x, bottom - ballRadius};
        // A second saved state lets the roll turn about the ball's centre, inside the squash and
        // lean about the ground.
        canvas.Push();
        canvas.Translate(ballCentre);
        canvas.Rotate(pose.roll);
        canvas.Translate(-ballCentre);
        const Shape standing = BodyShape(kind, radius, rest);
        const Shape ball = Circle(ballCentre, ballRadius);
        // Part of the way, the standing shape shrinks towards its feet and melts into the ball; at
        // curl 0.5 it is 0.8 of its size. At 1 it is dropped, or its feet would still bulge out of
        // the ball.
        const Shape body =
            pose.curl >= 1.0f
                ? ball
                : SmoothUnion(Scale(standing, {rest.x, bottom}, 1.0f - 0.4f * pose.curl), ball, 6.0f);
        Cartoon::Body(canvas, body, look.body, kOutline, 5.0f);
        for (int i = 0; i < 3; ++i)
        {
            // Three lines through the centre, 60 degrees apart, make six spokes. Their alpha grows
            // with the curl, so they fade in as the ball forms.
            const float a = static_cast<float>(i) * kPi / 3.0f;
            canvas.Fill(Intersect(Grow(body, -2.0f), Capsule(ballCentre + Polar(a, ballRadius * 1.2f),
                                                             ballCentre - Polar(a, ballRadius * 1.2f), 2.4f)),
                        Hex(0xE0609A, 0.8f * pose.curl));
        }
        if (pose.curl < 1.0f)
        {
            Face(canvas, kind, ballCentre + Vec2{0, 2.0f}, ballRadius * (1.0f - pose.curl * 0.3f), pose);
        }
        else
        {
            // A full ball shows one eye off to the side. The stripes look alike every 60 degrees,
            // so this eye is what marks one whole turn.
            Cartoon::Eye(canvas, ballCentre + Vec2{ballRadius * 0.45f, -ballRadius * 0.2f}, {4.5f, 5.5f},
                         {0.8f, 0}, EyeLook::Squint, 1.6f);
        }
        // Two Pops for the two Pushes on this path; leaving one out would carry the transform into
        // later drawing.
        canvas.Pop();
        canvas.Pop();
        return;
    }

    const Shape body = BodyShape(kind, radius, rest);
    Cartoon::Body(canvas, body, look.body, kOutline, kind == GloopKind::Heavy ? 7.0f : 5.0f);
    const float bellyAlpha = kind == GloopKind::Heavy ? 0.35f : 0.75f;
    // Cut to the body shrunk by 3 units, so the belly patch stops short of the edge.
    canvas.Fill(Intersect(Grow(body, -3.0f),
                          Ellipse(rest + Vec2{0, radius * 0.6f}, {radius * 0.66f, radius * 0.36f})),
                WithAlpha(look.belly, bellyAlpha), 3.0f);
    if (kind == GloopKind::Heavy)
    {
        StoneDetails(canvas, body, rest, radius);
    }
    if (kind == GloopKind::Bouncy)
    {
        BouncyStripes(canvas, body, rest, radius);
    }
    Antennae(canvas, kind, rest + Vec2{0, -radius * 0.86f}, radius, pose.wobble);
    // The face goes last so that stripes and moss can't cover the eyes.
    Face(canvas, kind, rest, radius, pose);
    canvas.Pop();
}

namespace
{

using PoseForFrame = GloopPose (*)(int frame, int frames);

// Phase of a frame in a loop, from 0 up to but not including a full turn. Four frames give 0, 90,
// 180 and 270 degrees, so the step from the last frame back to the first equals the others and no
// pose is shown twice. `frames` must not be 0.
float Cycle(int frame, int frames)
{
    return 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frames);
}

GloopPose Idle(int frame, int frames)
{
    GloopPose p;
    const float t = Cycle(frame, frames);
    // Width and height change in opposite directions: over four frames the width goes 1, 1.04, 1,
    // 0.96.
    p.squashX = 1.0f + std::sin(t) * 0.04f;
    p.squashY = 1.0f - std::sin(t) * 0.04f;
    p.wobble = t;
    // The last frame of the loop is the blink.
    p.eyes = frame == frames - 1 ? EyeLook::Closed : EyeLook::Open;
    return p;
}

GloopPose Walk(int frame, int frames)
{
    GloopPose p;
    const float t = Cycle(frame, frames);
    // The absolute value makes two hops per loop. With six frames, 0 and 3 are on the ground and
    // the others are about 5.2 units up, while the signed sine below leans the body one way on the
    // first hop and the other way on the second.
    const float hop = std::abs(std::sin(t));
    p.lift = -hop * 6.0f;
    // On the ground the body is 1.08 wide and 0.92 high; at the top of a full hop it would be 0.97
    // and 1.05.
    p.squashX = 1.0f + (1.0f - hop) * 0.08f - hop * 0.03f;
    p.squashY = 1.0f - (1.0f - hop) * 0.08f + hop * 0.05f;
    p.lean = std::sin(t) * 0.08f;
    p.wobble = t * 2.0f;
    p.look = {0.6f, 0.0f};
    return p;
}

GloopPose Airborne(int frame, int frames)
{
    GloopPose p;
    const float t = Cycle(frame, frames);
    // The wave swings round a tall, narrow shape instead of 1, so the body looks stretched
    // throughout the flight.
    p.squashX = 0.92f + std::sin(t) * 0.04f;
    p.squashY = 1.1f - std::sin(t) * 0.04f;
    p.eyes = EyeLook::Wide;
    p.mouth = 1;
    p.wobble = t * 2.0f;
    p.look = {0.0f, -0.5f};
    return p;
}

GloopPose Bounce(int frame, int /*frames*/)
{
    GloopPose p;
    // Flattened on impact, then overshooting and settling at 1. `frame` indexes the table
    // directly, so the sheet may have no more than four frames.
    const float squash[4] = {0.7f, 0.85f, 1.12f, 1.0f};
    p.squashY = squash[frame];
    // With the inverse square root, width squared times height stays 1, as for a round body
    // keeping its volume. A height of 0.7 gives a width of about 1.195.
    p.squashX = 1.0f / std::sqrt(squash[frame]);
    p.eyes = frame < 2 ? EyeLook::Closed : EyeLook::Open;
    p.mouth = frame < 2 ? 2 : 1;
    p.wobble = static_cast<float>(frame) * 1.7f;
    return p;
}

GloopPose Curl(int frame, int frames)
{
    GloopPose p;
    // Counting from frame + 1 skips the uncurled pose and ends on exactly 1: 0.25, 0.5, 0.75, 1
    // for four frames. The last one is therefore the full ball that Roll starts with.
    p.curl = static_cast<float>(frame + 1) / static_cast<float>(frames);
    p.eyes = EyeLook::Squint;
    p.mouth = 2;
    return p;
}

GloopPose Uncurl(int frame, int frames)
{
    GloopPose p = Curl(frames - 1 - frame, frames);
    // Runs 0.75, 0.5, 0.25, 0 for four frames, so it follows on from a full ball. The 0 at the end
    // sends DrawGloop down its standing path, and the clamp stops rounding from going below it.
    p.curl = std::max(0.0f, 1.0f - static_cast<float>(frame + 1) / static_cast<float>(frames));
    p.eyes = frame == frames - 1 ? EyeLook::Open : EyeLook::Squint;
    p.mouth = frame == frames - 1 ? 0 : 2;
    return p;
}

// Curl stays at 1 while the angle goes through one turn; eight frames make steps of 45 degrees.
GloopPose Roll(int frame, int frames)
{
    GloopPose p;
    p.curl = 1.0f;
    p.roll = Cycle(frame, frames);
    return p;
}

GloopPose Asleep(int frame, int frames)
{
    GloopPose p;
    const float t = Cycle(frame, frames);
    p.squashX = 1.0f + std::sin(t) * 0.03f;
    p.squashY = 1.0f - std::sin(t) * 0.03f;
    p.eyes = EyeLook::Closed;
    p.mouth = 3;
    return p;
}

// Borrows Idle's bobbing and its blink on the last frame, but replaces the open eyes with a squint
// and the smile with a flat mouth.
GloopPose Awake(int frame, int frames)
{
    GloopPose p = Idle(frame, frames);
    p.eyes = frame == frames - 1 ? EyeLook::Closed : EyeLook::Squint;
    p.mouth = 2;
    return p;
}

GloopPose HeavyWalk(int frame, int frames)
{
    GloopPose p;
    const float t = Cycle(frame, frames);
    p.lean = std::sin(t) * 0.07f;
    // The cosine is largest when the sine is 0, so the body is flattest at the moment it is
    // upright and on the ground. The lift is at most 2 units against 6 in Walk, which makes the
    // step look heavy.
    p.squashY = 1.0f - std::abs(std::cos(t)) * 0.05f;
    p.squashX = 1.0f + std::abs(std::cos(t)) * 0.03f;
    p.lift = -std::abs(std::sin(t)) * 2.0f;
    p.eyes = EyeLook::Squint;
    p.look = {0.7f, 0.0f};
    p.mouth = 2;
    return p;
}

GloopPose WakeUp(int frame, int /*frames*/)
{
    GloopPose p;
    const EyeLook eyes[4] = {EyeLook::Closed, EyeLook::Squint, EyeLook::Wide, EyeLook::Squint};
    const float stretch[4] = {1.0f, 1.08f, 1.12f, 1.0f};
    p.eyes = eyes[frame];
    p.squashY = stretch[frame];
    // A plain inverse keeps width times height at 1, so a height of 1.12 gives a width of about
    // 0.89. Both tables have four entries, one per frame.
    p.squashX = 1.0f / stretch[frame];
    p.mouth = frame == 1 || frame == 2 ? 1 : 2;
    return p;
}

GloopPose FallAsleep(int frame, int frames)
{
    // Takes the stretch from WakeUp in reverse, giving heights 1, 1.12, 1.08, 1. Eyes and mouth
    // are then set by the forward frame, so the last two frames already have the closed eyes and
    // small mouth of Asleep. The reversed index stays inside WakeUp's tables only if `frames` is
    // at most 4.
    GloopPose p = WakeUp(frames - 1 - frame, frames);
    p.eyes = frame >= 2 ? EyeLook::Closed : EyeLook::Squint;
    p.mouth = frame >= 2 ? 3 : 2;
    return p;
}

GloopPose StartFall(int frame, int /*frames*/)
{
    GloopPose p;
    p.eyes = EyeLook::Wide;
    p.mouth = 1;
    // Grows from 1 to 1.10 in height over three frames while the width drops to 0.94.
    p.squashY = 1.0f + 0.05f * static_cast<float>(frame);
    p.squashX = 1.0f - 0.03f * static_cast<float>(frame);
    p.look = {0.0f, 0.8f};
    return p;
}

GloopPose Falling(int frame, int frames)
{
    // Frame 2 is the last one of StartFall, so the fall carries on from the shape where that sheet
    // ended.
    GloopPose p = StartFall(2, 3);
    p.lean = std::sin(Cycle(frame, frames)) * 0.05f;
    return p;
}

GloopPose Land(int frame, int /*frames*/)
{
    GloopPose p;
    // Like Bounce, but with a milder squash and a smaller overshoot; again there is one entry for
    // each of four frames.
    const float squash[4] = {0.72f, 0.84f, 1.06f, 1.0f};
    p.squashY = squash[frame];
    p.squashX = 1.0f / std::sqrt(squash[frame]);
    p.eyes = frame < 2 ? EyeLook::Closed : EyeLook::Squint;
    p.mouth = 2;
    return p;
}

void AddState(AssetCatalogue& catalogue, const char* creature, GloopKind kind, const char* state, int cell,
              float scale, int frames, const std::string& description, PoseForFrame pose)
{
    // The sheet's file name is built from the creature and state names, so renaming either one
    // changes the path. Cells are square, and the same scale is passed for both directions.
    catalogue.AddSheet(std::string(kFolder) + "Character_Gloop_" + creature + "_" + state + ".DDS", cell,
                       cell, frames, scale, scale, description,
                       [kind, pose, cell](Canvas& canvas, int frame, int count)
                       {
                           // Maps the 100 unit design square onto the cell: 1.28 pixels per unit
                           // for 128 and 1.6 for 160. The lambda holds copies of the values it
                           // needs, so it doesn't depend on AddState's locals when it runs later.
                           canvas.Scale(static_cast<float>(cell) / 100.0f);
                           DrawGloop(canvas, kind, pose(frame, count));
                       });
}

} // namespace

void AddGloopArt(AssetCatalogue& catalogue)
{
    // The numbers are the cell size in pixels, the scale and the frame count. Bounce, WakeUp,
    // FallAsleep and Land need a count of 4 because of their tables.
    AddState(catalogue, "Baby", GloopKind::Baby, "Idle", 128, 0.5f, 4, "baby Gloop resting, bobbing (loop)",
             Idle);
    AddState(catalogue, "Baby", GloopKind::Baby, "Walk", 128, 0.5f, 6, "baby Gloop hopping along (loop)",
             Walk);
    AddState(catalogue, "Baby", GloopKind::Baby, "Airborne", 128, 0.5f, 4,
             "baby Gloop flying after a kick (loop)", Airborne);
    AddState(catalogue, "Baby", GloopKind::Baby, "Bounce", 128, 0.5f, 4,
             "baby Gloop squashing on a hit (once)", Bounce);

    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Idle", 128, 0.6f, 4, "bouncy Gloop waiting (loop)",
             Idle);
    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Walk", 128, 0.6f, 6,
             "bouncy Gloop hopping after Vozer (loop)", Walk);
    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Curl", 128, 0.6f, 4, "curling into a ball (once)",
             Curl);
    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Roll", 128, 0.6f, 8,
             "rolling ball, one full turn (loop)", Roll);
    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Uncurl", 128, 0.6f, 4, "uncurling from a ball (once)",
             Uncurl);
    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Airborne", 128, 0.6f, 4, "bouncy Gloop flying (loop)",
             Airborne);
    AddState(catalogue, "Bouncy", GloopKind::Bouncy, "Bounce", 128, 0.6f, 4,
             "bouncy Gloop squashing on a hit (once)", Bounce);

    AddState(catalogue, "Heavy", GloopKind::Heavy, "Asleep", 160, 1.5f, 4,
             "heavy Gloop asleep, breathing (loop)", Asleep);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "Awake", 160, 1.5f, 4,
             "heavy Gloop standing in the light, blinking (loop)", Awake);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "Walk", 160, 1.5f, 6, "heavy Gloop plodding (loop)",
             HeavyWalk);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "WakeUp", 160, 1.5f, 4, "waking up with a stretch (once)",
             WakeUp);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "FallAsleep", 160, 1.5f, 4, "dozing off (once)",
             FallAsleep);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "StartFall", 160, 1.5f, 3,
             "surprised as the floor goes (once)", StartFall);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "Falling", 160, 1.5f, 2, "falling (loop)", Falling);
    AddState(catalogue, "Heavy", GloopKind::Heavy, "Land", 160, 1.5f, 4, "heavy landing squash (once)", Land);

    // The dark and glowing rows use the same pose functions in the same order, so a matching pair
    // differs in kind but not in movement, frame for frame.
    const struct
    {
        const char* state;
        GloopKind kind;
        PoseForFrame pose;
        const char* description;
    } lightStates[] = {
        {"IdleOff", GloopKind::LightOff, Idle, "light Gloop resting, dark (loop)"},
        {"AirborneOff", GloopKind::LightOff, Airborne, "light Gloop flying, dark (loop)"},
        {"BounceOff", GloopKind::LightOff, Bounce, "light Gloop squashing, dark (once)"},
        {"IdleOn", GloopKind::LightOn, Idle, "light Gloop resting, glowing (loop)"},
        {"AirborneOn", GloopKind::LightOn, Airborne, "light Gloop flying, glowing (loop)"},
        {"BounceOn", GloopKind::LightOn, Bounce, "light Gloop squashing, glowing (once)"},
    };
    for (const auto& s : lightStates)
    {
        // All six sheets share four frames, which Bounce's table requires.
        AddState(catalogue, "Light", s.kind, s.state, 160, 0.75f, 4, s.description, s.pose);
    }
}

} // namespace assetgen
