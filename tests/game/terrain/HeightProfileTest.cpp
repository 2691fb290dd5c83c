#include <gtest/gtest.h>

#include <cmath>

#include "TerrainFixture.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/HeightProfile.h"

namespace sortie {
namespace {

using terrain_test::FlatLevel;
using terrain_test::NoisyLevel;

// Index in the curve of noise column x on tile 0, and of column j on tile 1.
size_t Tile0(int j) {
    return static_cast<size_t>(j + 1);
}
size_t Tile1(int j) {
    return static_cast<size_t>(1021 + j + 1);
}

TEST(HeightProfileTest, FourTileCurveWritesEntriesOneTo4087) {
    const auto curve = HeightProfile(NoisyLevel(4), 123456, 1024, 512).BuildCurve();
    ASSERT_EQ(curve.size(), 4096u);
    EXPECT_EQ(curve[0], 0);
    for (size_t i = 1; i <= 4087; ++i) ASSERT_GE(curve[i], 60) << i;  // never below MinHeight
    for (size_t i = 4088; i < 4096; ++i) EXPECT_EQ(curve[i], 0) << i;
}

TEST(HeightProfileTest, FlatLevelFactsAlongTheStartRamp) {
    // Surface = AddHeight 120 + trunc(m × 512) on tile 0.
    const auto curve = HeightProfile(FlatLevel(4, 120), 5, 1024, 512).BuildCurve();
    struct Case {
        int j;
        int32_t height;
    };
    const Case cases[] = {
        {0, 632},                // start wall: the full tile height on top
        {199, 632}, {200, 683},  // m = 1.1: the lip
        {500, 376},              // m = 0.5
        {749, 121},              // m = 0.002 → trunc(1.024) = 1
        {750, 120}, {1000, 120},
    };
    for (const Case& c : cases) EXPECT_EQ(curve[Tile0(c.j)], c.height) << "j = " << c.j;
}

TEST(HeightProfileTest, StartAreaCapsOnTilesZeroAndOne) {
    // High ground: away from the walls it is held at 512 − 100 = 412, then the caps apply.
    const auto curve = HeightProfile(FlatLevel(4, 450), 5, 1024, 512).BuildCurve();
    struct Case {
        size_t index;
        int32_t height;
    };
    const Case cases[] = {
        {Tile0(760), 302},  // e^0.8 + 300 = 302.2
        {Tile0(800), 301},       {Tile0(801), 300}, {Tile0(900), 300},
        {Tile0(1020), 300},      {Tile1(0), 301},   {Tile1(100), 307},  // e^2 + 300 = 307.4
        {Tile1(299), 412},        // the cap (about 697) is above the ground
        {Tile1(301), 412},        // no cap past column 300
        {Tile0(400), 450 + 358},  // on the ramp (m = 0.7) the cap has not started
    };
    for (const Case& c : cases) EXPECT_EQ(curve[c.index], c.height) << "index " << c.index;

    // With real noise the same bounds hold for every seed.
    for (int32_t seed : {0, 1, 777, 999999}) {
        const auto noisy = HeightProfile(NoisyLevel(4), seed, 1024, 512).BuildCurve();
        EXPECT_LE(noisy[Tile0(800)], 301) << seed;
        EXPECT_LE(noisy[Tile0(900)], 300) << seed;
        EXPECT_LE(noisy[Tile1(300)], 703) << seed;
    }
}

TEST(HeightProfileTest, EndOfLevelPerMode) {
    // W = 4096. Last tile: noise x = 3072 + j, curve index 3063 + j + 1.
    auto at = [](const std::vector<int32_t>& curve, int64_t noiseX) {
        return curve[static_cast<size_t>(3063 + (noiseX - 3072) + 1)];
    };
    struct Case {
        LevelMode mode;
        int addHeight;
        int64_t noiseX;
        int32_t height;
    };
    const Case cases[] = {
        {LevelMode::HitAndRun, 120, 3096, 120},  // o = 0 at x = W − 1000
        {LevelMode::HitAndRun, 120, 3346, 60},   // o = 0.5: 120 − 60
        {LevelMode::HitAndRun, 120, 3597, 60},   // o = 1: f = 0, held at MinHeight
        {LevelMode::HitAndRun, 120, 4095, 60},
        {LevelMode::HitAndRun, 450, 3096, 412},  // the 100-pixel headroom still applies
        {LevelMode::HitAndRun, 450, 3346, 225},
        {LevelMode::Boss, 120, 3096, 120},
        {LevelMode::Boss, 120, 3346, 376},  // rising into the end wall
        {LevelMode::Boss, 120, 3597, 632},
        {LevelMode::Boss, 450, 3346, 706},  // no headroom while o > 0
        {LevelMode::EscortJeep, 120, 4095, 632},
        {LevelMode::DestroyBases, 120, 3597, 632},
    };
    for (const Case& c : cases) {
        const auto curve = HeightProfile(FlatLevel(4, c.addHeight, c.mode), 5, 1024, 512).BuildCurve();
        EXPECT_EQ(at(curve, c.noiseX), c.height)
            << ToString(c.mode) << " add " << c.addHeight << " x " << c.noiseX;
    }
}

TEST(HeightProfileTest, LaterTileOwnsTheSharedColumns) {
    const HeightProfile profile(NoisyLevel(4), 424242, 1024, 512);
    const auto curve = profile.BuildCurve();
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(profile.CurveIndex(1, j), profile.CurveIndex(0, 1021 + j));
        EXPECT_EQ(curve[static_cast<size_t>(profile.CurveIndex(1, j))], profile.Column(1, j)) << j;
    }
}

TEST(HeightProfileTest, OneTileLevelStaysInsideItsCurve) {
    const auto curve = HeightProfile(FlatLevel(1, 120), 5, 1024, 512).BuildCurve();
    ASSERT_EQ(curve.size(), 1024u);
    // Column 1022 (the end ramp's MinHeight); column 1023 would land past the end.
    EXPECT_EQ(curve[1023], 60);
}

TEST(HeightProfileTest, SeedIsOneDrawBelowAMillion) {
    Random a(5);
    Random b(5);
    const int32_t seed = DrawTerrainSeed(a);
    EXPECT_EQ(seed, static_cast<int32_t>(b.NextDouble() * 1'000'000.0));
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(HeightProfileTest, RealLevelsDifferBySeedAndRepeatBySeed) {
    const Level level = LevelManager::GetLevel(7, GameMode::Levels, Campaign::Normal);
    const auto first = HeightProfile(level, 7, 1024, 512).BuildCurve();
    EXPECT_EQ(first, HeightProfile(level, 7, 1024, 512).BuildCurve());
    EXPECT_NE(first, HeightProfile(level, 8, 1024, 512).BuildCurve());
}

}  // namespace
}  // namespace sortie
