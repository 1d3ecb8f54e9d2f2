/*
 * Pins down the conventions that callers of the math code depend on: how zero is signed, how wide
 * tolerances are, which way angles and half-planes are oriented, and what the fourth component of
 * points and vectors must be. Results expected to be exact are compared with EXPECT_EQ, those that
 * go through rounding with a tolerance. The random tests seed the generator first, so each run
 * sees the same numbers.
 */
#include "math/MathUtils.h"
#include "math/Matrix3d.h"
#include "physics/HalfPlane.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(MathScalars, SignNearvalAndAbs)
{
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Zero counts as positive whatever its sign bit, so Sign never answers 0 for it.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-3.0f), -1.0f);
    EXPECT_FALSE(nearval(1.02f, 1.0f));
    // 1.01f is stored slightly below 1.01, so the difference stays just under 0.01.
    EXPECT_TRUE(nearval(1.01f, 1.0f));
    EXPECT_FALSE(nearval(0.98f, 1.0f));
    // -0.0f compares equal to 0.0f, so only the sign bit can show that Abs leaves negative zero as
    // it is.
    EXPECT_TRUE(std::signbit(Abs(-0.0f)));
    EXPECT_EQ(Abs(-2.5f), 2.5f);
}

TEST(MathVectors, AngleOfAxisDirections)
{
    EXPECT_FLOAT_EQ(Vector3d(0, -1).Angle(), -kPi / 2);
    // Straight left gives +pi, the upper end of the range, as atan2 does for a positive zero y.
    EXPECT_FLOAT_EQ(Vector3d(-1, 0).Angle(), kPi);
    EXPECT_FLOAT_EQ(Vector3d(1, 0).Angle(), 0.0f);
    EXPECT_FLOAT_EQ(Vector3d(0, 3).Angle(), kPi / 2);
}

TEST(MathVectors, PointingDownWithinTolerance)
{
    EXPECT_TRUE(Vector3d(0, -1).IsPointingDown(10));
    const float nine = 9.0f / kRadiansToDegrees;
    const float ten = 10.0f / kRadiansToDegrees;
    EXPECT_TRUE(Vector3d(Sin(nine), -Cos(nine)).IsPointingDown(10));
    // About 10.01 degrees, just outside; exactly 10 is avoided because rounding could tip it
    // either way.
    EXPECT_FALSE(Vector3d(Sin(ten * 1.001f), -Cos(ten * 1.001f)).IsPointingDown(10));
    EXPECT_FALSE(Vector3d(1, 0).IsPointingDown(10));
    EXPECT_TRUE(Vector3d(0, -1).IsPointingDown(-10)) << "the tolerance is taken as its absolute value";
}

TEST(MathVectors, NormalizeOfZeroIsNotFinite)
{
    const Vector3d n = Vector3d(0, 0).Normalize();
    // The length is zero, so callers that may hold a zero vector have to test for it first.
    EXPECT_FALSE(std::isfinite(n.x));
}

TEST(MathPoints, ArithmeticKeepsTheInvariants)
{
    const Point3d p(1, 2, 3);
    const Point3d q = p + Vector3d(4, 5);
    EXPECT_EQ(q, Point3d(5, 7, 3));
    EXPECT_EQ(q.w, 1.0f);
    const Vector3d d = q - p;
    EXPECT_EQ(d, Vector3d(4, 5));
    EXPECT_EQ(d.z, 0.0f);
    // Only x and y count: with z included the result would be about 10.3.
    EXPECT_FLOAT_EQ(Distance(Point3d(0, 0, 0), Point3d(3, 4, 9)), 5.0f);
}

TEST(MathMatrices, ProductStaysAffine)
{
    const Matrix3d m = Matrix3d::Translation(Point3d(3, -2, 0.5f)) * Matrix3d::Rotation(0.7f);
    EXPECT_EQ(m.Column(2).x, 0.0f);
    EXPECT_EQ(m.Column(2).y, 0.0f);
    EXPECT_EQ(m.Column(2).z, 1.0f);
    EXPECT_EQ(m.Column(2).w, 0.0f);
    EXPECT_EQ(m.rows[3].x, 0.0f);
    EXPECT_EQ(m.rows[3].y, 0.0f);
    EXPECT_EQ(m.rows[3].z, 0.0f);
    EXPECT_EQ(m.rows[3].w, 1.0f);
    EXPECT_FLOAT_EQ(m.At(2, 3), 0.5f);
}

TEST(MathMatrices, InverseUndoesRotationAndTranslation)
{
    // The rightmost factor acts first: scale, then turn, then move. The uneven scale rules out an
    // inverse that merely transposes the rotation.
    const Matrix3d m =
        Matrix3d::Translation(Point3d(3, -2, 0)) * Matrix3d::Rotation(1.1f) * Matrix3d::Scale(2, 0.5f);
    const Matrix3d identity = m.Inverse() * m;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_NEAR(identity.At(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
        }
    }
}

TEST(MathMatrices, RotationTurnsCounterClockwise)
{
    const Tuple4 turned = Matrix3d::Rotation(kPi / 2) * Tuple4(1, 0, 0, 1);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    const Vector3d direction = Matrix3d::Translation(Point3d(9, 9, 0)) * Vector3d(2, 0);
    EXPECT_EQ(direction, Vector3d(2, 0)) << "a direction ignores the translation";
}

TEST(MathHalfPlanes, InsidePointIsNegative)
{
    const Point3d a(0, 0, 0);
    const Point3d b(1, 0, 0);
    // The same edge is tried with the inside on either side, so the sign must follow that point
    // and not the order of a and b.
    for (const Point3d inside : {Point3d(0.5f, 1, 0), Point3d(0.5f, -1, 0)})
    {
        const HalfPlane plane = HalfPlane::FromPoints(a, b, inside);
        EXPECT_LT(plane.Evaluate(inside), 0.0f);
        EXPECT_GT(plane.Evaluate(Point3d(0.5f, -inside.y, 0)), 0.0f);
        EXPECT_EQ(plane.Evaluate(Point3d(0.3f, 0, 0)), 0.0f);
    }
}

TEST(MathRandom, RangesAndFixedEnds)
{
    SeedRandomWith(1234);
    for (int i = 0; i < 2000; ++i)
    {
        EXPECT_EQ(RandomInt(7, 7), 7);
        // Both ends are allowed results.
        const int r = RandomInt(-3, 5);
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 5);
        const float f = RandomFloat(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        const int raw = RandomRaw();
        EXPECT_GE(raw, 0);
        EXPECT_LE(raw, 32767);
    }
}

TEST(MathRandom, SameSeedSameSequence)
{
    SeedRandomWith(99);
    // Braced initialisers are evaluated left to right, so the array keeps the order of the draws.
    const int first[3] = {RandomRaw(), RandomRaw(), RandomRaw()};
    SeedRandomWith(99);
    for (int value : first)
    {
        EXPECT_EQ(RandomRaw(), value);
    }
}

TEST(MathDeathTest, BrokenPointInvariantStopsTheProgram)
{
    // The statement runs in a child process, which must die with a matching message on standard
    // error. A point needs w = 1 and gets 0 here; the vector below needs 0 and gets 1.
    EXPECT_DEATH(
        {
            Point3d p(Tuple4(1, 2, 3, 0));
            (void)p;
        },
        "Point3d");
    EXPECT_DEATH(
        {
            Vector3d v(Tuple4(1, 2, 0, 1));
            (void)v;
        },
        "Vector3d");
}
