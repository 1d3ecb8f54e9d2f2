/*
 * Builds 2D affine transforms and combines them. The translation, scale and rotation builders and
 * the matrix product all end in FromColumns, which sets the fixed third column. Inverse is in turn
 * composed from those builders and the product.
 */
#include "math/Matrix3d.h"

#include "math/MathUtils.h"

Matrix3d Matrix3d::FromColumns(const Vector3d& xAxis, const Vector3d& yAxis, const Point3d& origin)
{
    Matrix3d m;
    // The bottom row is copied from the columns' fourth components, so the result is affine only
    // if the axes carry 0 there and the origin 1.
    const Tuple4 columns[4] = {xAxis, yAxis, Tuple4(0, 0, 1, 0), origin};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            m.rows[row][column] = columns[column][row];
        }
    }
    return m;
}

Matrix3d Matrix3d::Translation(const Point3d& p)
{
    return FromColumns(Vector3d(1, 0), Vector3d(0, 1), p);
}

Matrix3d Matrix3d::Translation(const Vector3d& v)
{
    return FromColumns(Vector3d(1, 0), Vector3d(0, 1), Point3d(v.x, v.y, 0));
}

Matrix3d Matrix3d::Scale(float s)
{
    return FromColumns(Vector3d(s, 0), Vector3d(0, s), Point3d(0, 0, 0));
}

Matrix3d Matrix3d::Scale(float sx, float sy)
{
    return FromColumns(Vector3d(sx, 0), Vector3d(0, sy), Point3d(0, 0, 0));
}

Matrix3d Matrix3d::Scale(const Vector2d& s)
{
    return Scale(s.x, s.y);
}

Matrix3d Matrix3d::Rotation(float radians)
{
    const float c = Cos(radians);
    const float s = Sin(radians);
    // The columns are the images of the axes: a quarter turn sends x to (0, 1) and y to (-1, 0).
    return FromColumns(Vector3d(c, s), Vector3d(-s, c), Point3d(0, 0, 0));
}

Tuple4 Matrix3d::Column(int column) const
{
    return Tuple4(rows[0][column], rows[1][column], rows[2][column], rows[3][column]);
}

Matrix3d Matrix3d::Transposed() const
{
    Matrix3d t;
    for (int row = 0; row < 4; ++row)
    {
        // For a translated matrix the result holds the translation in its bottom row, so it is not
        // in affine form.
        t.rows[row] = Column(row);
    }
    return t;
}

Tuple4 Matrix3d::operator*(const Tuple4& t) const
{
    return Tuple4(rows[0].Dot4(t), rows[1].Dot4(t), rows[2].Dot4(t), rows[3].Dot4(t));
}

Vector3d Matrix3d::operator*(const Vector3d& v) const
{
    return Vector3d(rows[0].x * v.x + rows[0].y * v.y, rows[1].x * v.x + rows[1].y * v.y);
}

Matrix3d Matrix3d::operator*(const Matrix3d& other) const
{
    // Transposing makes the other matrix's columns readable as rows. The right-hand matrix acts
    // first: Translation by (5, 0) times Scale(2) takes x = 1 to 7, while the reverse order gives
    // 12.
    const Matrix3d columns = other.Transposed();
    const Point3d origin((*this) * columns.rows[3]);
    const Vector3d yAxis((*this) * columns.rows[1]);
    const Vector3d xAxis((*this) * columns.rows[0]);
    return FromColumns(xAxis, yAxis, origin);
}

Matrix3d Matrix3d::Inverse() const
{
    const float a = rows[0].x;
    const float b = rows[0].y;
    const float c = rows[1].x;
    const float d = rows[1].y;
    const float tx = rows[0].w;
    const float ty = rows[1].w;
    const float determinant = a * d - b * c;

    const Matrix3d translation = Translation(Vector3d(-tx, -ty));
    const Matrix3d adjugate = FromColumns(Vector3d(d, -c), Vector3d(-b, a), Point3d(0, 0, 0));
    const Matrix3d scale = Scale(1.0f / determinant);
    // The translation is undone first, since it was applied last. For scale 2 and translation (6,
    // 0), x = 10 becomes 4, the adjugate makes it 8, and dividing by the determinant 4 gives 2.
    return (scale * adjugate) * translation;
}
