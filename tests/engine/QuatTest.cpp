#include <gtest/gtest.h>

#include "engine/math/Quat.h"

using sortie::engine::Quat;
using sortie::engine::Vec3;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quat, EulerConventionZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, 180, 0}, {1, 2, 0}, {-1, 2, 0}},     // mirror left-right
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},       // turn in the plane, counter-clockwise
        {{60, 0, 0}, {0, 2, 0}, {0, 1, 1.7320508f}},  // roll squashes height by cos
        // z first, then x: (1,0,0) -> z90 -> (0,1,0) -> x90 -> (0,0,1)
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // then y: (0,0,1) -> y90 -> (1,0,0)
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        // a downward heading mirrored: z -30 then y 180
        {{0, 180, -30}, {1, 0, 0}, {-0.8660254f, -0.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quat::Euler(c.euler).Rotate(c.in), c.out);
    }
}

TEST(Quat, EulerAnglesRoundTrip) {
    const Vec3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 180, 0}, {10, 20, 30}, {300, 45, 200}, {0, 0, 270}};
    for (Vec3 e : angles) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(Quat::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}
