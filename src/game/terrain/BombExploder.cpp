/*
 * Cuts a round hole in the ground in two places at once: the tile pixels, which decide what is
 * solid and drawn, and the height curve, which answers height and slope questions. The pixel edits
 * and the optional charring only collect changed rectangles in the ground controller, so
 * ApplyChanges comes last and covers both.
 */
#include "game/terrain/BombExploder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/terrain/CollisionChecker.h"
#include "game/terrain/CraterScorch.h"
#include "game/terrain/GroundController.h"

namespace sortie {

void BombExploder::CreateCrater(engine::Vec3 centre, int size) {
    // NaN and infinite centres fail these comparisons, and the limit keeps the casts and the sums
    // with size well inside 64 bits.
    if (std::fabs(centre.x) < 1.0e9f && std::fabs(centre.y) < 1.0e9f && size >= 0) {
        const auto cx = static_cast<int64_t>(centre.x);
        const auto cy = static_cast<int64_t>(centre.y);
        const int64_t width = int64_t{_groundController.Level.Length} * _groundController.TextureWidth;
        std::vector<int32_t>& heightCurve = _collisionChecker.HeightCurve;
        const int64_t curveLength = static_cast<int64_t>(heightCurve.size());
        // Only the part of the disc inside the level and the editable band is visited.
        const int64_t xFrom = std::max<int64_t>(cx - size, 0);
        const int64_t xTo = std::min<int64_t>(cx + size, width - 1);
        const int64_t yFrom = std::max<int64_t>(cy - size, 0);
        const int64_t yTo = std::min<int64_t>(cy + size, GroundController::Height - 1);
        const double radius = size;
        for (int64_t x = xFrom; x <= xTo; ++x) {
            const auto dx = static_cast<double>(x - cx);
            // Bottom row first, so the curve ends at the lowest row cut.
            for (int64_t y = yFrom; y <= yTo; ++y) {
                const auto dy = static_cast<double>(y - cy);
                // With size 2, the offset (2, 0) is cut, while (2, 1) lies about 2.24 away and
                // stays.
                if (std::sqrt(dx * dx + dy * dy) > radius)
                    continue;
                _groundController.SetPixel32({static_cast<float>(x), static_cast<float>(y), 0.0f}, 0u);
                // The curve is only ever lowered: a column at 60 cut from row 40 up drops to 40,
                // and one already at 30 keeps 30.
                if (x < curveLength && heightCurve[static_cast<size_t>(x)] > y) {
                    heightCurve[static_cast<size_t>(x)] = static_cast<int32_t>(y);
                }
            }
        }
        if (_groundController.ScorchCraters)
            CraterScorch::Burn(_groundController, cx, cy, size);
    }
    _groundController.ApplyChanges();
}

}  // namespace sortie
