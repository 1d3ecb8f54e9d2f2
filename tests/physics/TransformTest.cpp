/*
 * Checks how a Transform is filled from JSON, how it turns translation, scale and rotation into a
 * matrix, and which values it refuses. The JSON tests go through ReadBlock, which writes a small
 * archetype file and hands the reader to the component. The others set values directly and read
 * them back through the getters and GetMatrix.
 */
#include "physics/Transform.h"

#include "engine/JsonFile.h"
#include "engine/TraceCapture.h"
#include "objects/GameObject.h"
#include "support/ScratchTree.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// Reads `block` as the "Transform" block of an archetype, as the loader would.
bool ReadBlock(Transform& transform, const std::string& block)
{
    ScratchTree tree;
    tree.Write("..\\Assets\\T.json", "{\"T\": {\"Transform\": " + block + "}}");
    JsonFile& json = JsonFile::Shared();
    EXPECT_TRUE(json.Open("..\\Assets\\T.json"));
    const JsonValue* root = json.RootMember("T");
    // The reader is placed on the first member of the archetype, so the Transform block has to be
    // the only or the first one in the text written above.
    JsonReader reader = JsonReader::ForMember(*root->MemberBegin());
    return transform.ReadJSON(reader);
}
} // namespace

TEST(Transform, ReadsItsBlock)
{
    TraceCapture trace;
    GameObject object("T");
    auto* transform = object.Add<Transform>();
    ASSERT_TRUE(
        ReadBlock(*transform, R"({"Translation": {"x": 1, "y": 2, "z": 0.5}, "Scale": {"x": 2, "y": 3},
                                          "Rotation": 1.5707964})"));
    EXPECT_EQ(transform->GetTranslation(), Point3d(1, 2, 0.5f));
    EXPECT_EQ(transform->GetScale(), Vector2d(2, 3));
    // The point (1, 0) turns to (0, 1), scales by (2, 3) to (0, 3) and moves by (1, 2) to (1, 5).
    // Scaling before turning would give (1, 4) instead.
    const Tuple4 corner = transform->GetMatrix() * Tuple4(1, 0, 0, 1);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f) << "rotated a quarter turn, then scaled, then moved";
    EXPECT_NEAR(corner.y, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(transform->GetMatrix().At(2, 3), 0.5f);
}

TEST(Transform, MissingScaleCollapsesToAPointAndMissingRotationIsMalformed)
{
    TraceCapture trace;
    GameObject object("T");
    auto* transform = object.Add<Transform>();
    EXPECT_TRUE(ReadBlock(*transform, R"({"Rotation": 0})"));
    // A block without Scale is accepted, yet the result is zero and not one, so an archetype that
    // leaves it out has no extent.
    EXPECT_EQ(transform->GetScale(), Vector2d(0, 0));
    EXPECT_FALSE(ReadBlock(*transform, R"({"Translation": {"x": 1, "y": 2, "z": 0}})"));
    EXPECT_NE(trace.Text().find("key [Rotation]: required key is missing"), std::string::npos)
        << trace.Text();
}

TEST(Transform, CloneHasItsOwnMatrixAndMirrorKeepsTranslation)
{
    TraceCapture quiet;
    GameObject source("S");
    auto* original = source.Add<Transform>(Point3d(3, 4, 0), 1, 1, 0);
    GameObject target("T");
    auto* copy = &target.Attach(CloneOf(*original, &target));
    ASSERT_EQ(target.GetComponent<Transform>(), copy);
    // Moving the copy must leave the original's matrix at x 3; a matrix shared between the two
    // would show 9.
    copy->SetTranslation(Point3d(9, 9, 0));
    EXPECT_FLOAT_EQ(original->GetMatrix().At(0, 3), 3.0f);

    // A negative scale mirrors the axes only. The offset is not multiplied, so the object flips in
    // place and does not jump to x -3.
    original->SetScale(-1, 1);
    EXPECT_FLOAT_EQ(original->GetMatrix().At(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(original->GetMatrix().At(0, 3), 3.0f);
}

// A place, size or turn no float holds (a level's scale times its archetype's, a body flung to
// infinity) is refused: the object keeps what it had and its matrix stays finite.
TEST(Transform, RefusesValuesNoFloatHolds)
{
    GameObject owner("Owner");
    Transform transform(&owner, Point3d(1, 2, 0.5f), 2.0f, 3.0f, 0.25f);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    transform.SetScale(inf, 1.0f);
    // One bad coordinate refuses the whole point: the valid zeros for y and z are not taken over
    // either.
    transform.SetTranslation(Point3d(nan, 0, 0));
    // The sine and cosine of infinity are NaN, which would spread through the matrix.
    transform.SetRotation(inf);
    EXPECT_EQ(transform.GetScale().x, 2.0f);
    EXPECT_EQ(transform.GetTranslation(), Point3d(1, 2, 0.5f));
    EXPECT_EQ(transform.GetRotation(), 0.25f);
    const Matrix3d& matrix = transform.GetMatrix();
    for (const Tuple4& row : matrix.rows)
    {
        EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z) &&
                    std::isfinite(row.w));
    }
}
