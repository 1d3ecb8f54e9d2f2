// Math and physics: 4x4 row-major matrices kept in 2D affine form (column 2 is (0, 0, 1, 0) and row 3
// is (0, 0, 0, 1)). Points and vectors are column vectors multiplied from the left; column 3 holds the
// translation.
#pragma once

#include "math/Point3d.h"
#include "math/Tuple4.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

struct Matrix3d
{
    Tuple4 rows[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    Matrix3d() = default;

    static Matrix3d Identity() { return Matrix3d(); }
    static Matrix3d FromColumns(const Vector3d& xAxis, const Vector3d& yAxis, const Point3d& origin);
    static Matrix3d Translation(const Point3d& p);
    static Matrix3d Translation(const Vector3d& v);
    static Matrix3d Scale(float s);
    static Matrix3d Scale(float sx, float sy);
    static Matrix3d Scale(const Vector2d& s);
    // Positive angles turn counter-clockwise with y up.
    static Matrix3d Rotation(float radians);

    float At(int row, int column) const { return rows[row][column]; }
    Tuple4 Column(int column) const;
    Matrix3d Transposed() const;
    // The inverse of the affine form (no guard against a zero determinant).
    Matrix3d Inverse() const;

    // Full 4x4 product with a tuple.
    Tuple4 operator*(const Tuple4& t) const;
    // Direction only: the translation is ignored.
    Vector3d operator*(const Vector3d& v) const;
    // Affine product, built column by column so the result stays affine.
    Matrix3d operator*(const Matrix3d& other) const;
};
