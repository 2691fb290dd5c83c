#pragma once
// Rotations as unit quaternions. Euler angles are degrees (x, y, z), applied z first,
// then x, then y: (0, 180, 0) mirrors left-right, (0, 0, a) turns in the screen plane,
// a turn about x squashes a sprite vertically.

#include "engine/math/Vec.h"

namespace sortie::engine {

struct Quat {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Quat() = default;
    constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

    static constexpr Quat Identity() { return {}; }
    // Rotation of `degrees` about a unit axis, counter-clockwise looking down the axis.
    static Quat AngleAxis(float degrees, Vec3 axis);
    // z, then x, then y (each about the fixed world axes).
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }

    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    Vec3 EulerAngles() const;

    constexpr Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Vec3 Rotate(Vec3 v) const;
    Vec3 operator*(Vec3 v) const { return Rotate(v); }
    constexpr Quat Conjugate() const { return {w, -x, -y, -z}; }
    Quat Normalized() const;
    // Smallest angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);
};

}  // namespace sortie::engine
