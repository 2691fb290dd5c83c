/*
 * Builds quaternions from an axis and angle or from Euler angles, turns them back into angles, and
 * applies them to vectors. Euler and EulerAngles share one product order, y * x * z, so changing
 * it in one means deriving the matrix entries of the other again.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace sortie::engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// fmod keeps the sign of its input, so -90 is lifted to 270. A tiny negative remainder can round
// to exactly 360 in the addition, and the second test folds that to 0.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), a.x * s, a.y * s, a.z * s};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = AngleAxis(xDeg, {1, 0, 0});
    Quat qy = AngleAxis(yDeg, {0, 1, 0});
    Quat qz = AngleAxis(zDeg, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
    // R = Ry * Rx * Rz; R[1][2] = -sin(x).
    Quat q = Normalized();
    float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey;
    float ez;
    // Within about 0.26 degrees of a quarter turn about x, both pairs of atan2 arguments shrink
    // towards zero and y and z can't be told apart.
    if (std::fabs(sx) < 0.99999f) {
        float r02 = 2.0f * (q.x * q.z + q.w * q.y);
        float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float r10 = 2.0f * (q.x * q.y + q.w * q.z);
        float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: fold the z turn into y.
        float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-r20, r00);
        ez = 0.0f;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // Short form of q * v * conjugate(q); it holds for unit quaternions only, and nothing is
    // normalised here.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float n = std::sqrt(w * w + x * x + y * y + z * z);
    if (n < 1e-12f) return {};
    return {w / n, x / n, y / n, z / n};
}

float Quat::Angle(const Quat& a, const Quat& b) {
    Quat an = a.Normalized();
    Quat bn = b.Normalized();
    // q and -q are the same rotation, hence the absolute value.
    float d = std::fabs(an.w * bn.w + an.x * bn.x + an.y * bn.y + an.z * bn.z);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace sortie::engine
