/*
 * Checks how RedozeRovurMobSpawner plans desert levels. Planning runs in two passes: the first
 * places buildings and guns at a minimum distance, the second places the units, and both are
 * merged by X into one queue. Terrain supplies a hand-made height curve and fixed seeds, so plans
 * can be repeated, compared and, for the guns, replayed draw by draw. Other tests call the static
 * rules directly, empty the queue through Spawn, or check which spawner MakeMobSpawner picks for a
 * level type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/MobSpawner.h"
#include "game/levels/RedozeRovurMobSpawner.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie {
namespace {

using T = ObjectType;

constexpr int kWater = 100;
constexpr int32_t kLand = 200;
constexpr int32_t kSea = 40;

Level MakeLevel(int index, LevelMode mode = LevelMode::HitAndRun, int length = 10) {
    Level level;
    level.LevelType = LevelType::DesertHills;
    level.Index = index;
    level.Length = length;
    level.Mode = mode;
    level.WaterHeight = kWater;
    return level;
}

std::vector<int32_t> Flat(const Level& level) {
    return std::vector<int32_t>(static_cast<size_t>(level.Length) * 1024, kLand);
}

// Dry ground rising one unit per column: 45 degrees everywhere.
std::vector<int32_t> Ramp(const Level& level) {
    std::vector<int32_t> curve = Flat(level);
    // Heights start at 200, above the water line of 100, and rise from there, so a refused site
    // can be put down to the slope and not to water.
    for (size_t x = 0; x < curve.size(); ++x) curve[x] = kLand + static_cast<int32_t>(x);
    return curve;
}

// Alternating stretches of land and water, `period` columns each.
std::vector<int32_t> Coast(const Level& level, size_t period) {
    std::vector<int32_t> curve = Flat(level);
    for (size_t x = 0; x < curve.size(); ++x) {
        // Even stretches are land, the first one included. With period 500, columns 500 to 999 are
        // water and 1000 to 1499 are land.
        if ((x / period) % 2 == 1)
            curve[x] = kSea;
    }
    return curve;
}

class Terrain {
public:
    Terrain(const Level& level, std::vector<int32_t> curve) {
        // Clears what an earlier test left in GameCore before the scene is filled. Plan sets the
        // shared generator afterwards, so the reset cannot undo its seed.
        GameCore::ResetProcessState();
        ground = &scene.CreateObject("Ground").AddComponent<GroundController>();
        ground->Level = level;
        checker.GroundController = ground;
        checker.HeightCurve = std::move(curve);
    }
    ~Terrain() { GameCore::ResetProcessState(); }

    // The run seed goes to the shared generator and the clock seed to the spawner. Both are set
    // anew on each call, so a second call with equal arguments has to repeat the first.
    std::vector<SpawnResult> Plan(const Level& level, GameMode mode, int32_t clockSeed = 1, int32_t runSeed = 5) {
        GameCore::Rand = Random(runSeed);
        RedozeRovurMobSpawner spawner(clockSeed);
        spawner.CollisionChecker = &checker;
        spawner.PrepareWorld(level, mode);
        return {spawner.Spawns.begin(), spawner.Spawns.end()};
    }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
};

bool IsBuilding(T type) {
    return type == T::House1 || type == T::House2 || type == T::House3;
}

int Count(const std::vector<SpawnResult>& plan, T type) {
    return static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [type](const SpawnResult& s) { return s.ObjectType == type; }));
}

// The predicate is a plain function pointer, so a lambda passed here must have no captures. The
// plan comes in by value and the caller's copy stays whole.
std::vector<SpawnResult> Without(std::vector<SpawnResult> plan, bool (*drop)(const SpawnResult&)) {
    plan.erase(std::remove_if(plan.begin(), plan.end(), drop), plan.end());
    return plan;
}

TEST(RedozeRovurRulesTest, DensitySpacingAndBuildingKinds) {
    struct DensityCase {
        int Index;
        LevelMode Mode;
        GameMode Game;
        double Expect;
    };
    // The halving for EliminateEverything and DestroyBases applies in Endless mode too: 0.5 × (10
    // × 0.001 + 0.003) = 0.0065 becomes 0.00325. Boss mode keeps the full value.
    for (const DensityCase& c : {
             DensityCase{10, LevelMode::HitAndRun, GameMode::Levels, 0.5 * (10 * 0.00015 + 0.0015)},
             DensityCase{10, LevelMode::Boss, GameMode::Endless, 0.5 * (10 * 0.001 + 0.003)},
             DensityCase{10, LevelMode::EliminateEverything, GameMode::Levels, 0.5 * (10 * 0.00015 + 0.0015) * 0.5},
             DensityCase{10, LevelMode::DestroyBases, GameMode::Endless, 0.5 * (10 * 0.001 + 0.003) * 0.5},
         }) {
        EXPECT_DOUBLE_EQ(RedozeRovurMobSpawner::Density(MakeLevel(c.Index, c.Mode), c.Game), c.Expect) << c.Index;
    }
    // 100 minus the index, never below 20: index 0 gives the full 100, 79 gives 21, and from 80 on
    // the floor holds.
    for (const auto& [index, e] : std::vector<std::pair<int, int>>{
             {0, 100}, {1, 99}, {79, 21}, {80, 20}, {81, 20}, {2147483647, 20}}) {
        EXPECT_EQ(RedozeRovurMobSpawner::Spacing(MakeLevel(index)), e) << index;
    }
    struct KindCase {
        double R;
        int Index;
        T Expect;
    };
    // A draw below 0.33 gives House2 and one from 0.66 up gives House1. In between the index
    // decides: 4 and 7 leave a remainder of 1 when divided by 3 and give House3, while 5 and 6
    // give House1.
    for (const KindCase& c : {KindCase{0.0, 4, T::House2}, KindCase{0.329, 5, T::House2},
                              KindCase{0.33, 4, T::House3}, KindCase{0.659, 7, T::House3},
                              KindCase{0.33, 5, T::House1}, KindCase{0.5, 6, T::House1},
                              KindCase{0.66, 4, T::House1}, KindCase{0.99, 4, T::House1}}) {
        EXPECT_EQ(RedozeRovurMobSpawner::HouseKind(c.R, c.Index), c.Expect) << c.R << " " << c.Index;
    }
}

TEST(RedozeRovurPlanTest, BuildingsAndGunsKeepTheirGapAndMergeByX) {
    const Level level = MakeLevel(500, LevelMode::HitAndRun, 20);
    Terrain terrain(level, Flat(level));
    const std::vector<SpawnResult> plan = terrain.Plan(level, GameMode::Endless);
    EXPECT_TRUE(std::is_sorted(plan.begin(), plan.end(),
                               [](const SpawnResult& a, const SpawnResult& b) { return a.X < b.X; }));
    std::vector<int> sites;
    for (const SpawnResult& s : plan) {
        if (IsBuilding(s.ObjectType) || s.ObjectType == T::AAGun) {
            sites.push_back(s.X);
            // Guns have to be destroyed and houses do not, so houses stay out of the enemy count.
            EXPECT_EQ(s.MustBeDestroyed, s.ObjectType == T::AAGun) << ToString(s.ObjectType);
        }
    }
    ASSERT_GT(sites.size(), 20u);
    // The walk begins at 1390 and lets 70 columns pass, so the first attempt is at 1460, and a
    // site stands 10 further on, at 1470.
    EXPECT_GE(sites.front(), 1470);
    int smallest = sites.back();
    for (size_t i = 1; i < sites.size(); ++i) smallest = std::min(smallest, sites[i] - sites[i - 1]);
    // After a site the column counter restarts, and the 71st column is the first to try again. At
    // index 500 the Endless density is 0.5 × (500 × 0.001 + 0.003) = 0.2515, so some attempts
    // succeed at once and the minimum really occurs.
    EXPECT_EQ(smallest, 71) << "a dense level tries every 71 units, never closer";
    EXPECT_GT(Count(plan, T::House1) + Count(plan, T::House2), 0);
    // 500 is 3 × 166 + 2, so the middle range of draws gives House1.
    EXPECT_EQ(Count(plan, T::House3), 0) << "level 500 is not 1 mod 3";
    // Where a site and a unit share an x, the site (planned first) comes first.
    int ties = 0;
    for (size_t i = 1; i < plan.size(); ++i) {
        const bool site = plan[i].ObjectType == T::AAGun || IsBuilding(plan[i].ObjectType);
        // Sites lie at least 71 apart, so two of them cannot share an X. A site found at the same
        // X as its predecessor therefore means that a unit was merged in ahead of it.
        if (plan[i].X == plan[i - 1].X && site) {
            const bool before = plan[i - 1].ObjectType == T::AAGun || IsBuilding(plan[i - 1].ObjectType);
            EXPECT_TRUE(before) << "x " << plan[i].X;
        }
        if (plan[i].X == plan[i - 1].X)
            ++ties;
    }
    // Without a single tie the ordering check above would have tested nothing.
    EXPECT_GT(ties, 0);
}

TEST(RedozeRovurPlanTest, ASteepSiteGetsNeitherBuildingNorGunAndRestartsTheGap) {
    // Over steep dry ground every won building draw is refused: no building, no gun, no kind
    // draw, and the next attempt 71 units on. The guns then fall exactly where this replay of
    // the two generators puts them.
    const Level level = MakeLevel(301, LevelMode::HitAndRun, 20);
    Terrain steep(level, Ramp(level));
    const std::vector<SpawnResult> plan = steep.Plan(level, GameMode::Endless, 1, 5);
    std::vector<int> guns;
    for (const SpawnResult& s : plan) {
        EXPECT_FALSE(IsBuilding(s.ObjectType)) << s.X;
        if (s.ObjectType == T::AAGun)
            guns.push_back(s.X);
    }
    // Two separate generators are replayed: the level's own, seeded with 10301 for this level, and
    // the shared one, seeded with the run seed 5 given to Plan above.
    Random local(10301);
    Random shared(5);
    const double c = RedozeRovurMobSpawner::Density(level, GameMode::Endless);
    std::vector<int> expected;
    int refused = 0;
    // The counter n grows with each column. When both draws fail it stays above 70, so the very
    // next column tries again; a refusal or a gun sets it back to 0. The first attempt is at h =
    // 1460, and after a gun there the next is at 1531. Sites stop short of 20 × 1024 − 1024 =
    // 19456.
    for (int h = 1390, n = 0; h + 10 < level.Length * 1024 - 1024; ++h) {
        if (++n <= 70)
            continue;
        // The order of draws is part of the rule. The level's generator is drawn on each attempt,
        // the shared one only when the building draw is lost; an extra draw from either would
        // shift the values that follow and move the later guns.
        if (local.NextDouble() < 0.01) {
            ++refused;
            n = 0;
        } else if (shared.NextDouble() < c) {
            expected.push_back(h + 10);
            n = 0;
        }
    }
    // At least one refusal is needed, or the replay would not show that a refused site restarts
    // the gap.
    EXPECT_GT(refused, 0);
    EXPECT_GT(expected.size(), 10u);
    // An exact match from fresh seeds also shows that the gun pass comes before the unit pass
    // takes anything from these generators.
    EXPECT_EQ(guns, expected);
}

TEST(RedozeRovurPlanTest, BoatsOnlyOverWaterEverythingElseOverLand) {
    const Level level = MakeLevel(400, LevelMode::HitAndRun, 16);
    Terrain terrain(level, Coast(level, 500));
    const std::vector<SpawnResult> plan = terrain.Plan(level, GameMode::Endless);
    for (T type : {T::Rebel, T::DesertTank, T::BazookaRebel, T::DesertHeli, T::BigHeli, T::Boat, T::AAGun}) {
        EXPECT_GT(Count(plan, type), 0) << ToString(type);
    }
    for (const SpawnResult& s : plan) {
        if (s.ObjectType == T::BirdFlock)
            continue;
        // One equality covers both rules: a boat needs AboveWater to be false, and the other
        // kinds, helicopters included, need it to be true.
        EXPECT_EQ(terrain.checker.AboveWater(s.X), s.ObjectType != T::Boat) << ToString(s.ObjectType) << " " << s.X;
        EXPECT_EQ(s.MustBeDestroyed, !IsBuilding(s.ObjectType)) << ToString(s.ObjectType);
        EXPECT_GE(s.X, 1400);
        // The last 1024 columns stay empty; at length 16 that means X below 15360.
        EXPECT_LT(s.X, level.Length * 1024 - 1024);
    }
}

TEST(RedozeRovurPlanTest, BigHelicopterThresholdsAndTheDemoLevel) {
    struct Case {
        int Index;
        GameMode Game;
        bool Expect;
    };
    // Each pair pins the first level with big helicopters from both sides: 150 in Levels mode and
    // 8 in Endless.
    for (const Case& c : {Case{149, GameMode::Levels, false}, Case{150, GameMode::Levels, true},
                          Case{7, GameMode::Endless, false}, Case{8, GameMode::Endless, true}}) {
        // 60 × 1024 = 61440 columns give a rare kind room to appear, so a count of zero points to
        // the threshold and not to bad luck.
        const Level level = MakeLevel(c.Index, LevelMode::HitAndRun, 60);
        Terrain terrain(level, Flat(level));
        EXPECT_EQ(Count(terrain.Plan(level, c.Game), T::BigHeli) > 0, c.Expect) << c.Index;
    }

    const Level demo = MakeLevel(0, LevelMode::HitAndRun, 6);
    Terrain terrain(demo, Flat(demo));
    const std::vector<SpawnResult> plan = terrain.Plan(demo, GameMode::Levels);
    // Level 0 holds these entries at fixed positions, neither bosses nor required kills. At length
    // 6 the planned range ends at 5120, so the last one, at 4000, still fits.
    for (const SpawnResult expected : {SpawnResult{1800, T::AAGun, false, false},
                                       SpawnResult{3200, T::DesertTank, false, false},
                                       SpawnResult{4000, T::DesertHeli, false, false}}) {
        EXPECT_NE(std::find(plan.begin(), plan.end(), expected), plan.end()) << expected.X;
    }
}

TEST(RedozeRovurPlanTest, BossIsTheLastPlannedEntryAndKeepsItsKind) {
    struct Case {
        std::vector<T> Plan;
        int BossAt;  // −1 for none
    };
    // The boss is the last entry in planning order that is not a bird flock. A house qualifies
    // when nothing but flocks follows it, and a plan of flocks alone gets no boss.
    for (const Case& c : {
             Case{{T::House1, T::AAGun, T::Rebel, T::BirdFlock}, 2},
             Case{{T::House2, T::BirdFlock}, 0},
             Case{{T::AAGun, T::House3, T::Boat}, 2},
             Case{{T::BirdFlock, T::BirdFlock}, -1},
         }) {
        std::vector<SpawnResult> plan;
        // Planning order is not x order: the first pass's sites lie further along.
        for (size_t i = 0; i < c.Plan.size(); ++i)
            plan.push_back({5000 - static_cast<int>(i) * 100, c.Plan[i], false, true});
        // X falls along this plan, 5000, 4900, 4800, so a rule that took the largest X would pick
        // entry 0 and fail the first case.
        RedozeRovurMobSpawner::PromoteBoss(plan);
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].IsBoss, static_cast<int>(i) == c.BossAt) << i;
            // Promotion sets the flag and leaves the kind alone, whereas MobSpawner turns some
            // kinds into tanks.
            EXPECT_EQ(plan[i].ObjectType, c.Plan[i]);
        }
    }

    // A whole boss level: one boss, the second pass's last unit.
    const Level level = MakeLevel(40, LevelMode::Boss);
    Terrain terrain(level, Flat(level));
    const std::vector<SpawnResult> plan = terrain.Plan(level, GameMode::Levels);
    ASSERT_EQ(std::count_if(plan.begin(), plan.end(), [](const SpawnResult& s) { return s.IsBoss; }), 1);
    const auto unit = [](const SpawnResult& s) {
        return s.ObjectType != T::BirdFlock && s.ObjectType != T::AAGun && !IsBuilding(s.ObjectType);
    };
    // The finished plan is sorted by X, so the search runs from its end and passes over flocks,
    // guns and buildings that lie beyond the last unit.
    const auto last = std::find_if(plan.rbegin(), plan.rend(), unit);
    // Has to hold before the iterator is dereferenced.
    ASSERT_NE(last, plan.rend());
    EXPECT_TRUE(last->IsBoss);
}

TEST(RedozeRovurPlanTest, SameLevelGivesTheSamePlanFlocksAside) {
    const Level level = MakeLevel(60, LevelMode::HitAndRun, 12);
    Terrain terrain(level, Coast(level, 700));
    const std::vector<SpawnResult> a = terrain.Plan(level, GameMode::Levels, 4, 25);
    EXPECT_EQ(a, terrain.Plan(level, GameMode::Levels, 4, 25));
    const std::vector<SpawnResult> b = terrain.Plan(level, GameMode::Levels, 99, 25);
    EXPECT_NE(a, b) << "the clock seed moves the bird flocks";
    const auto flock = [](const SpawnResult& s) { return s.ObjectType == T::BirdFlock; };
    // With the flocks taken out the plans agree, so sites and units do not depend on the clock
    // seed.
    EXPECT_EQ(Without(a, flock), Without(b, flock));
}

TEST(RedozeRovurPlanTest, SpawnReleasesInOrderAndHousesNeverCount) {
    const Level level = MakeLevel(120);
    Terrain terrain(level, Flat(level));
    GameCore::Rand = Random(3);
    RedozeRovurMobSpawner spawner(7);
    spawner.CollisionChecker = &terrain.checker;
    spawner.PrepareWorld(level, GameMode::Levels);
    // Copied up front, since Spawn empties the queue as it goes.
    const std::vector<SpawnResult> plan(spawner.Spawns.begin(), spawner.Spawns.end());
    ASSERT_GT(plan.size(), 3u);
    const int must = static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [](const SpawnResult& s) { return s.MustBeDestroyed; }));
    EXPECT_EQ(spawner.GetNumberEnemiesNotSpawned(), must);
    EXPECT_EQ(spawner.GetNumberBasesNotSpawned(), 0);
    // An entry is not due at its own X, so this call must leave the queue as it is; the loop below
    // still expects the first entry.
    EXPECT_EQ(spawner.Spawn(plan[0].X).ObjectType, T::None);
    for (const SpawnResult& expected : plan) EXPECT_EQ(spawner.Spawn(1'000'000), expected);
    EXPECT_EQ(spawner.Spawn(1'000'000).ObjectType, T::None);
    // Houses were released along with the rest but never entered this count, so it ends at exactly
    // zero.
    EXPECT_EQ(spawner.GetNumberEnemiesNotSpawned(), 0);
}

TEST(RedozeRovurPlanTest, DesertLevelsGetTheDesertSpawner) {
    for (LevelType type : {LevelType::DesertHills, LevelType::DesertWater, LevelType::DesertTown}) {
        // dynamic_cast gives null for any other spawner type. The object returned by
        // MakeMobSpawner lives until the end of the full expression, so the raw pointer from get()
        // is still valid during the cast.
        EXPECT_NE(dynamic_cast<RedozeRovurMobSpawner*>(MakeMobSpawner(type, 1).get()), nullptr) << ToString(type);
    }
    for (LevelType type : {LevelType::Stone, LevelType::Sand, LevelType::Road}) {
        EXPECT_NE(dynamic_cast<MobSpawner*>(MakeMobSpawner(type, 1).get()), nullptr) << ToString(type);
    }
}

}  // namespace
}  // namespace sortie
