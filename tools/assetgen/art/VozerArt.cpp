/*
 * Registers the hero's nine animation sheets and paints him from joint angles. AddVozerArt gives
 * each state's pose function to AddState, whose painter turns a frame number into a VozerPose and
 * passes it to DrawVozer, which places the joints and paints the parts from back to front.
 * Positions live in a 100-unit square with y growing downwards, which the painter scales to the
 * cell. Pose functions keep nothing between frames, but those that read fixed tables depend on the
 * frame counts set in AddVozerArt.
 */
#include "tools/assetgen/art/VozerArt.h"

#include "tools/assetgen/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

namespace
{

// Side of a sheet cell in pixels: 1.6 pixels to a design unit, so the feet line at y = 96 falls on
// pixel 153.6.
constexpr int kCell = 160;
constexpr float kOutline = 2.2f;
// The front arm is drawn over the head; above this swing its hand would cover his face.
constexpr float kHighestFrontArm = 1.75f;
const char* const kFolder = "..\\Assets\\Resources\\Art\\Characters\\Vozer\\";

Colour Skin()
{
    return Hex(0xF7CBA4);
}
Colour Cap()
{
    return Hex(0xE8504A);
}
Colour Scarf()
{
    return Hex(0xFFC83D);
}
Colour Tunic()
{
    return Hex(0x3F7DDB);
}
Colour Boot()
{
    return Hex(0x6A4331);
}
Colour Trousers()
{
    return Hex(0x2F4F8F);
}

// Unit vector for a limb hanging at `angle`: 0 points straight down, kPi / 2 points forward (+x),
// and larger angles rise above the joint.
Vec2 Down(float angle)
{
    return {std::sin(angle), std::cos(angle)};
}

// Thigh and shin are chained from the hip. The knee bend is subtracted from the swing, so a
// positive knee sends the foot backwards. A straight leg from the resting hips ends at 78 + 9 +
// 8.5 = 95.5, just above the y = 96 pivot that DrawVozer squashes about.
void Leg(Canvas& canvas, Vec2 hip, float swing, float knee, bool back)
{
    const Vec2 kneePoint = hip + Down(swing) * 9.0f;
    const Vec2 foot = kneePoint + Down(swing - knee) * 8.5f;
    const Colour trousers = back ? Shade(Trousers(), -0.25f) : Trousers();
    const Colour boot = back ? Shade(Boot(), -0.25f) : Boot();
    Cartoon::Flat(canvas, Stroke({hip, kneePoint, foot}, 4.2f), trousers, kOutline);
    const float bootAngle = -(swing - knee) * 0.8f;
    const Vec2 toe = foot + Rotated({3.0f, 1.0f}, bootAngle);
    const Shape shoe = Rotate(Ellipse(toe, {6.6f, 4.4f}), toe, bootAngle);
    Cartoon::Body(canvas, shoe, boot, kOutline, 1.5f);
}

// The forearm turns 0.35 radians further than the upper arm, so the elbow is slightly bent at each
// swing. The longer reach starts strictly above 1.2: Kick's back arm, at exactly 1.2, keeps the
// short one.
void Arm(Canvas& canvas, Vec2 shoulder, float swing, bool back)
{
    // A raised arm reaches further, so the hand shows beside his big head instead of over his face.
    const float reach = swing > 1.2f ? 1.35f : 1.0f;
    const Vec2 elbow = shoulder + Down(swing) * (7.0f * reach);
    const Vec2 hand = elbow + Down(swing + 0.35f) * (6.5f * reach);
    const Colour sleeve = back ? Shade(Tunic(), -0.25f) : Tunic();
    Cartoon::Flat(canvas, Stroke({shoulder, elbow, hand}, 3.6f), sleeve, kOutline);
    Cartoon::Body(canvas, Circle(hand, 4.2f), back ? Shade(Skin(), -0.15f) : Skin(), kOutline, 1.2f);
}

void ScarfTail(Canvas& canvas, Vec2 neck, const VozerPose& pose)
{
    // Each offset is multiplied by t, so the tail stays pinned to the neck at t = 0 and moves most
    // at its tip. With Run's lift of 0.9 the tip lies 8 + 19.8 = 27.8 units behind the neck and
    // hangs only 1.8 before the wave and the lift's own rise.
    std::vector<Vec2> points;
    for (int i = 0; i <= 8; ++i)
    {
        const float t = static_cast<float>(i) / 8.0f;
        const float hang = (1.0f - pose.scarfLift) * t * 18.0f;
        const float wave = std::sin(pose.scarfPhase + t * 5.0f) * 3.5f * t;
        points.push_back(neck +
                         Vec2{-t * (8.0f + 22.0f * pose.scarfLift), hang + wave - pose.scarfLift * t * 4.0f});
    }
    const Shape tail = Stroke(points, 4.6f, 3.2f);
    Cartoon::Body(canvas, tail, Shade(Scarf(), -0.08f), kOutline, 2.0f);
    // Marks the tail at t = 0.75; index 6 needs the loop above to make at least seven points.
    canvas.Fill(Stroke({points[6], points[6] + Vec2{0.0f, 0.1f}}, 3.4f), Hex(0xE8504A, 0.9f));
}

void Head(Canvas& canvas, Vec2 centre, const VozerPose& pose)
{
    const float r = 24.0f;
    const Shape head = Circle(centre, r);
    Cartoon::Body(canvas, head, Skin(), kOutline, 4.0f);

    // The rectangle is wider than the circle, so only its lower edge, 7 units above the head's
    // centre, cuts the cap.
    const Shape dome = Intersect(Circle(centre + Vec2{-1.0f, -2.0f}, r + 1.5f),
                                 RoundRect(centre + Vec2{-40, -40}, centre + Vec2{40, -7}, 0));
    const Shape brim =
        Rotate(Ellipse(centre + Vec2{20.0f, -8.0f}, {17.0f, 4.6f}), centre + Vec2{20.0f, -8.0f}, 0.12f);
    // The brim goes down before the dome so that the dome hides its inner end.
    Cartoon::Body(canvas, brim, Shade(Cap(), -0.12f), kOutline, 1.5f);
    Cartoon::Body(canvas, dome, Cap(), kOutline, 3.0f);
    canvas.Fill(
        Stroke(Arc(centre + Vec2{-1.0f, -2.0f}, {r * 0.75f, r * 0.55f}, -kPi * 0.82f, -kPi * 0.2f, 10), 1.3f),
        Hex(0xFFFFFF, 0.35f));
    Cartoon::Body(canvas, Circle(centre + Vec2{-3.0f, -r - 1.0f}, 3.4f), Scarf(), kOutline, 1.0f);

    Cartoon::Eye(canvas, centre + Vec2{4.0f, 4.0f}, {5.2f, 7.0f}, pose.look, pose.eyes, 1.6f);
    Cartoon::Eye(canvas, centre + Vec2{16.5f, 3.5f}, {4.6f, 6.6f}, pose.look, pose.eyes, 1.6f);
    Cartoon::Blush(canvas, centre + Vec2{1.0f, 14.0f}, {4.2f, 2.4f});
    Cartoon::Blush(canvas, centre + Vec2{20.0f, 13.5f}, {3.0f, 2.2f});
    const Vec2 mouth = centre + Vec2{12.0f, 15.0f};
    switch (pose.mouth)
    {
    case 1:
        Cartoon::OpenMouth(canvas, mouth + Vec2{0, 0.5f}, {4.2f, 3.6f});
        break;
    case 2:
        canvas.Fill(Capsule(mouth + Vec2{-3.5f, 0.5f}, mouth + Vec2{3.5f, -0.5f}, 1.1f), Ink());
        break;
    case 3:
        Cartoon::OpenMouth(canvas, mouth, {2.2f, 2.6f});
        break;
    default:
        Cartoon::Smile(canvas, mouth, 8.0f, 0.5f, 1.1f);
        break;
    }
}

} // namespace

void DrawVozer(Canvas& canvas, const VozerPose& pose)
{
    canvas.Push();
    canvas.Translate({50.0f, 96.0f});
    // Narrowing by the square root makes up for part of the height change: a squash of 0.84 widens
    // him by about 1.09. The value must stay above zero.
    canvas.Scale(1.0f / std::sqrt(pose.squash), pose.squash);
    canvas.Translate({-50.0f, -96.0f});
    canvas.Push();
    canvas.Translate({50.0f, 62.0f});
    canvas.Rotate(pose.spin);
    canvas.Translate({-50.0f, -62.0f});

    // Half of the bob moves the hips and the other half is added above them, so body and head
    // travel the full distance while the legs' roots travel half. The lean turns only the upper
    // offsets, leaving the hips fixed. At rest the chest is at y = 64, the neck at 58 and the head
    // at 36.
    const Vec2 hips{50.0f, 78.0f + pose.bob * 0.5f};
    const Vec2 upper = hips + Rotated(Vec2{0.0f, -14.0f + pose.bob * 0.5f}, pose.lean);
    const Vec2 neck = hips + Rotated(Vec2{0.0f, -20.0f + pose.bob * 0.5f}, pose.lean);
    const Vec2 head = hips + Rotated(Vec2{2.0f, -42.0f + pose.bob * 0.5f}, pose.lean);

    ScarfTail(canvas, neck + Vec2{-4.0f, 0.0f}, pose);
    Arm(canvas, upper + Vec2{-4.0f, -3.0f}, pose.backArm, true);
    Leg(canvas, hips + Vec2{-4.0f, 0.0f}, pose.backLeg, pose.backKnee, true);
    Leg(canvas, hips + Vec2{4.0f, 0.0f}, pose.frontLeg, pose.frontKnee, false);

    const Shape body = Rotate(Ellipse(upper + Vec2{0.0f, 2.0f}, {13.0f, 13.5f}), upper, pose.lean);
    Cartoon::Body(canvas, body, Tunic(), kOutline, 3.0f);
    canvas.Fill(
        Rotate(Capsule(upper + Vec2{-10.0f, 9.0f}, upper + Vec2{10.0f, 9.0f}, 2.0f), upper, pose.lean),
        Hex(0x6A4331));
    canvas.Fill(
        Rotate(RoundRect(upper + Vec2{-2.5f, 6.5f}, upper + Vec2{2.5f, 11.5f}, 1.0f), upper, pose.lean),
        Scarf());

    Head(canvas, head, pose);
    const Shape wrap =
        Rotate(RoundRect(neck + Vec2{-12.0f, -4.0f}, neck + Vec2{12.0f, 4.0f}, 4.0f), neck, pose.lean);
    Cartoon::Body(canvas, wrap, Scarf(), kOutline, 2.0f);
    // The limit applies here, to each pose: the 2.4 to 2.8 that Jump, Air, Fall and Dead ask for
    // all come out as 1.75. The back arm is not limited.
    Arm(canvas, upper + Vec2{5.0f, -3.0f}, std::min(pose.frontArm, kHighestFrontArm), false);

    canvas.Pop();
    canvas.Pop();
}

namespace
{

using PoseForFrame = VozerPose (*)(int frame, int frames);

void AddState(AssetCatalogue& catalogue, const char* state, int frames, const char* description,
              PoseForFrame pose)
{
    catalogue.AddSheet(
        std::string(kFolder) + "Vozer_" + state + ".DDS", kCell, kCell, frames, 1.0f, 1.0f, description,
        [pose](Canvas& canvas, int frame, int count)
        {
            canvas.Scale(static_cast<float>(kCell) / 100.0f);
            const VozerPose p = pose(frame, count);
            // Comparing with exact zero works because the poses leave spin at its default, apart
            // from Dead, whose first frame multiplies by zero. He therefore loses his shadow as
            // soon as he turns.
            if (p.spin == 0.0f)
            {
                Cartoon::GroundShadow(canvas, {50.0f, 95.0f}, {20.0f * p.opacity, 4.0f});
            }
            if (p.opacity < 1.0f)
            {
                // A fading figure is painted opaque on its own layer and blended in once; fading
                // each part separately would let the limbs and outlines behind show through. The
                // layer starts without the sheet canvas's placement, so it needs its own scale and
                // is put at the clip's corner.
                Image layer(kCell, kCell);
                Canvas ghost(layer);
                ghost.Scale(static_cast<float>(kCell) / 100.0f);
                DrawVozer(ghost, p);
                canvas.GetImage().Composite(layer, canvas.Clip().left, canvas.Clip().top, p.opacity);
                return;
            }
            DrawVozer(canvas, p);
        });
}

// Angle of a frame in a looping state. The last frame stops one step short of a full turn, since
// frame 0 follows it: with 8 frames, frame 2 gives kPi / 2 and frame 7 gives 7/4 kPi.
float Cycle(int frame, int frames)
{
    return 2.0f * kPi * static_cast<float>(frame) / static_cast<float>(frames);
}

VozerPose Idle(int frame, int frames)
{
    VozerPose p;
    const float t = Cycle(frame, frames);
    p.bob = -1.2f + std::cos(t) * 1.2f;
    p.squash = 1.0f + std::sin(t) * 0.015f;
    p.frontArm = 0.15f + std::sin(t) * 0.05f;
    p.backArm = -0.15f - std::sin(t) * 0.05f;
    p.scarfPhase = t;
    p.eyes = frame == frames - 1 ? EyeLook::Closed : EyeLook::Open;
    return p;
}

VozerPose Run(int frame, int frames)
{
    VozerPose p;
    const float t = Cycle(frame, frames);
    // Legs run in opposite phase and each arm opposes the leg on its own side. The knees use
    // opposite signs of the cosine, so they are never bent together. The bob's absolute value
    // gives two rises per cycle, one per stride.
    p.frontLeg = std::sin(t) * 0.75f;
    p.backLeg = -std::sin(t) * 0.75f;
    p.frontKnee = std::max(0.0f, -std::cos(t)) * 0.9f;
    p.backKnee = std::max(0.0f, std::cos(t)) * 0.9f;
    p.frontArm = -std::sin(t) * 0.9f;
    p.backArm = std::sin(t) * 0.9f;
    p.bob = -std::abs(std::sin(t)) * 3.0f;
    p.lean = 0.14f;
    p.scarfLift = 0.9f;
    p.scarfPhase = t * 2.0f;
    p.mouth = 1;
    return p;
}

// Frame 0 is the crouch. Its leg swing of 0.5 with a knee of 1.0 puts the shin at -0.5, so the
// foot stays almost under the hip. The bob lowers the hips to 80 and the folded leg spans about
// 15.4, which keeps the foot near 95.4, as when standing.
VozerPose Jump(int frame, int /*frames*/)
{
    VozerPose p;
    const float squash[3] = {0.84f, 1.12f, 1.05f};
    p.squash = squash[frame];
    p.frontArm = frame == 0 ? -0.5f : 2.6f;
    p.backArm = frame == 0 ? -0.7f : 2.3f;
    p.frontKnee = frame == 0 ? 1.0f : 0.1f;
    p.backKnee = frame == 0 ? 1.0f : 0.3f;
    p.frontLeg = frame == 0 ? 0.5f : -0.1f;
    p.backLeg = frame == 0 ? 0.5f : -0.3f;
    p.bob = frame == 0 ? 4.0f : -2.0f;
    p.scarfLift = frame == 0 ? 0.3f : 0.2f;
    p.scarfPhase = static_cast<float>(frame);
    p.mouth = frame == 0 ? 2 : 1;
    p.look = {0.6f, frame == 0 ? 0.0f : -0.6f};
    return p;
}

VozerPose Air(int frame, int frames)
{
    VozerPose p;
    const float t = Cycle(frame, frames);
    p.frontArm = 2.4f + std::sin(t) * 0.2f;
    p.backArm = 2.1f - std::sin(t) * 0.2f;
    p.frontLeg = 0.5f;
    p.frontKnee = 1.1f;
    p.backLeg = -0.2f;
    p.backKnee = 0.5f;
    p.scarfLift = 0.5f;
    p.scarfPhase = t;
    p.mouth = 1;
    p.look = {0.6f, -0.4f};
    return p;
}

VozerPose Fall(int frame, int frames)
{
    VozerPose p;
    const float t = Cycle(frame, frames);
    p.frontArm = 2.8f + std::sin(t) * 0.35f;
    p.backArm = 2.5f - std::sin(t) * 0.35f;
    p.frontLeg = 0.2f + std::sin(t) * 0.15f;
    p.backLeg = -0.25f - std::sin(t) * 0.15f;
    p.frontKnee = 0.4f;
    p.backKnee = 0.4f;
    p.scarfLift = 0.0f;
    p.scarfPhase = t + kPi;
    p.bob = -2.0f;
    p.eyes = EyeLook::Wide;
    p.mouth = 3;
    p.look = {0.3f, 0.7f};
    return p;
}

// Each value eases towards the standing pose as the frame rises; the knees go 0.9, 0.6, 0.3. The
// squash table holds three frames.
VozerPose Land(int frame, int /*frames*/)
{
    VozerPose p;
    const float squash[3] = {0.78f, 0.9f, 0.98f};
    p.squash = squash[frame];
    p.frontKnee = 0.9f - 0.3f * static_cast<float>(frame);
    p.backKnee = 0.9f - 0.3f * static_cast<float>(frame);
    p.frontLeg = 0.45f - 0.15f * static_cast<float>(frame);
    p.backLeg = 0.3f - 0.1f * static_cast<float>(frame);
    p.frontArm = 1.0f - 0.3f * static_cast<float>(frame);
    p.backArm = 0.8f - 0.4f * static_cast<float>(frame);
    p.bob = 3.0f - static_cast<float>(frame);
    p.eyes = frame == 0 ? EyeLook::Closed : EyeLook::Open;
    return p;
}

VozerPose Kick(int frame, int /*frames*/)
{
    VozerPose p;
    const float leg[4] = {-0.7f, -0.2f, 1.5f, 1.6f};
    const float knee[4] = {0.9f, 0.5f, 0.0f, 0.0f};
    p.frontLeg = leg[frame];
    p.frontKnee = knee[frame];
    p.backLeg = -0.1f;
    // From frame 2 the leg is straight and nearly level, and the lean and both arms change sign to
    // balance it.
    p.lean = frame >= 2 ? -0.22f : 0.1f;
    p.frontArm = frame >= 2 ? -0.9f : 0.6f;
    p.backArm = frame >= 2 ? 1.2f : -0.6f;
    p.mouth = 2;
    p.eyes = frame >= 2 ? EyeLook::Squint : EyeLook::Open;
    p.scarfLift = frame >= 2 ? 0.7f : 0.3f;
    p.scarfPhase = static_cast<float>(frame);
    return p;
}

// Starts with the leg at 1.0, below the 1.6 where Kick ends, and lets it drop while the backward
// lean fades to about zero.
VozerPose KickEnd(int frame, int /*frames*/)
{
    VozerPose p;
    const float leg[3] = {1.0f, 0.45f, 0.1f};
    p.frontLeg = leg[frame];
    p.frontKnee = 0.3f * static_cast<float>(frame);
    p.lean = -0.15f + 0.08f * static_cast<float>(frame);
    p.frontArm = -0.5f + 0.3f * static_cast<float>(frame);
    p.backArm = 0.6f - 0.3f * static_cast<float>(frame);
    p.scarfLift = 0.5f - 0.15f * static_cast<float>(frame);
    p.scarfPhase = static_cast<float>(frame) * 1.5f;
    return p;
}

VozerPose Dead(int frame, int frames)
{
    VozerPose p;
    // Dividing by frames - 1 makes the last frame reach t = 1, since this state does not loop; it
    // needs at least two frames. He ends three quarters of a turn round at opacity 0.15, and the
    // sine brings the hop back to zero at both ends.
    const float t = static_cast<float>(frame) / static_cast<float>(frames - 1);
    p.eyes = EyeLook::Cross;
    p.mouth = 3;
    p.spin = t * kPi * 1.5f;
    p.bob = -14.0f * std::sin(t * kPi);
    p.frontArm = 2.6f;
    p.backArm = 2.2f;
    p.frontLeg = 0.4f;
    p.backLeg = -0.4f;
    p.scarfLift = 0.3f;
    p.scarfPhase = t * 6.0f;
    p.opacity = 1.0f - t * 0.85f;
    return p;
}

} // namespace

// The state name becomes part of the file name, and the counts for Jump, Land, Kick and KickEnd
// must not exceed the tables in their pose functions.
void AddVozerArt(AssetCatalogue& catalogue)
{
    AddState(catalogue, "Idle", 4,
             "Vozer standing, breathing; blinks on the last frame (loop, 0.18 s a frame)", Idle);
    AddState(catalogue, "Run", 8, "Vozer running right (loop, 0.07 s)", Run);
    AddState(catalogue, "Jump", 3, "crouch and take-off (once, 0.06 s; its end starts Air)", Jump);
    AddState(catalogue, "Air", 2, "rising with arms up (loop, 0.12 s)", Air);
    AddState(catalogue, "Fall", 2, "falling, arms flailing (loop, 0.1 s)", Fall);
    AddState(catalogue, "Land", 3, "landing squash (once, 0.06 s; its end returns to Idle)", Land);
    AddState(catalogue, "Kick", 4, "wind-up and kick forward (once, 0.06 s; its end raises FinishedKick)",
             Kick);
    AddState(catalogue, "KickEnd", 3, "leg coming back down (once, 0.07 s)", KickEnd);
    AddState(catalogue, "Dead", 6,
             "knocked out: spins, X eyes, fades (once, 0.12 s; its end restarts the level)", Dead);
}

} // namespace assetgen
