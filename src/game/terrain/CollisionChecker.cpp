/*
 * Answers point and column questions from two sources: the height curve for heights, slopes and
 * end walls, and the ground controller's pixels for what is solid at a point. Craters must
 * therefore change both, or the answers drift apart. The ground controller pointer may be null;
 * the curve then gives the world's width and the water level is 0.
 */
#include "game/terrain/CollisionChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/terrain/GroundController.h"

namespace sortie {

double CollisionChecker::WorldWidth() const {
    if (GroundController == nullptr)
        return static_cast<double>(HeightCurve.size());
    return static_cast<double>(GroundController->Level.Length) * GroundController->TextureWidth;
}

bool CollisionChecker::IsCollisionWithGround(engine::Vec3 p) const {
    // Written as "not inside" so NaN coordinates fall out too.
    if (!(p.x >= 0.0f && static_cast<double>(p.x) < WorldWidth() && p.y >= 0.0f))
        return false;
    const auto xi = static_cast<int64_t>(p.x);
    // Walls are tested before the picture's height, so they also stop objects flying above the top
    // pixel row.
    if (xi < static_cast<int64_t>(HeightCurve.size()) &&
        HeightCurve[static_cast<size_t>(xi)] > kSolidColumnHeight) {
        return true;
    }
    if (p.y >= static_cast<float>(sortie::GroundController::Height))
        return false;
    if (GroundController == nullptr)
        return false;
    return (GroundController->GetPixel32(p) >> 24) > 0;
}

bool CollisionChecker::IsCollisionWithWater(engine::Vec3 p) const {
    // The surface itself is dry: with the water at 40, y 39.9 is in it and y 40 is not.
    return GroundController != nullptr && p.y < static_cast<float>(GroundController->Level.WaterHeight);
}

int CollisionChecker::WaterLevel() const {
    return GroundController != nullptr ? GroundController->Level.WaterHeight : 0;
}

bool CollisionChecker::AboveWater(int x) const {
    if (x >= 0 && x < LevelWidth())
        return WaterLevel() < HeightCurve[static_cast<size_t>(x)];
    // Outside the level the ground counts as height 0.
    return WaterLevel() < 0;
}

int32_t CollisionChecker::GetHeight(int x) const {
    return x >= 0 && x < LevelWidth() ? HeightCurve[static_cast<size_t>(x)] : 0;
}

float CollisionChecker::GetMediumHeight(int x, int r) const {
    const int64_t from = std::max<int64_t>(0, int64_t{x} - r);
    // The mean is over the columns left after clipping: x 1 with r 2 averages the four columns 0
    // to 3.
    const int64_t to = std::min<int64_t>(int64_t{x} + r, int64_t{LevelWidth()} - 1);
    if (to < from)
        return std::numeric_limits<float>::quiet_NaN();
    int64_t sum = 0;
    for (int64_t i = from; i <= to; ++i) sum += HeightCurve[static_cast<size_t>(i)];
    return static_cast<float>(sum) / static_cast<float>(to - from + 1);
}

float CollisionChecker::GetSlope(int x) const {
    if (int64_t{x} - 5 < 0 || int64_t{x} + 5 >= LevelWidth())
        return 0.0f;
    // The two means are centred 10 columns apart, hence the 10 below: 30 on the left and 20 on the
    // right give 45 degrees. The guard above keeps both centres inside the level, so neither mean
    // is NaN.
    const float rise = GetMediumHeight(x - 5, 2) - GetMediumHeight(x + 5, 2);
    const auto radians = static_cast<float>(std::atan2(static_cast<double>(rise), 10.0));
    return radians * 57.29578f;
}

bool CollisionChecker::IsOutOfBounds(engine::Vec3 p) const {
    // The left side ends at x 0 itself, while the right side allows 100 units past the last
    // column.
    return p.y >= static_cast<float>(kUpperBound) || p.y < 0.0f ||
           static_cast<double>(p.x) >= static_cast<double>(LevelWidth()) + 100.0 || p.x <= 0.0f;
}

}  // namespace sortie
