// Math and physics: the four-float shape that points, vectors, half-planes and matrix rows share.
// Geometry is 2D carried in homogeneous form; y points up; angles are radians.
#pragma once

struct Tuple4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Tuple4() = default;
    constexpr Tuple4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Components 0..3 are x, y, z, w.
    float& operator[](int index) { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }
    float operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : w; }

    // All four components multiplied by -1.
    Tuple4 Negated() const { return Tuple4(x * -1.0f, y * -1.0f, z * -1.0f, w * -1.0f); }
    Tuple4 Scaled(float s) const { return Tuple4(x * s, y * s, z * s, w * s); }
    // x*x' + y*y' + z*z' + w*w'.
    float Dot4(const Tuple4& other) const { return x * other.x + y * other.y + z * other.z + w * other.w; }
};
