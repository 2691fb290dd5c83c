/*
 * Checks how MobSpawner plans a level's enemies and hands them out. The static rules for density,
 * spacing, group size and boss promotion are tested directly; most plan tests go through Terrain,
 * which puts a hand-made height curve under a collision checker, seeds the shared generator and
 * returns the finished plan as a vector. Two tests drive a spawner entry by entry, one with Spawn
 * and one with ReleaseNextSpawn, which creates real objects in a scene. GameCore state is shared
 * by the whole process, so Terrain resets it when created and again when destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/MobSpawner.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ground/Tank.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie {
namespace {

// Land at 200 lies above the water line of 100 and sea at 40 below it, so AboveWater tells the two
// kinds of column apart.
constexpr int kWater = 100;
constexpr int32_t kLand = 200;
constexpr int32_t kSea = 40;

// The default length of 8 gives 8 × 1024 = 8192 columns. WaterHeight has to lie between kSea and
// kLand, or the curves below would lose their meaning.
Level MakeLevel(int index, LevelMode mode = LevelMode::HitAndRun, int length = 8) {
    Level level;
    level.Index = index;
    level.Length = length;
    level.Mode = mode;
    level.WaterHeight = kWater;
    return level;
}

// A level's terrain for the spawner: a hand-made curve under a ground controller that knows
// the water height.
class Terrain {
public:
    Terrain(const Level& level, std::vector<int32_t> curve) {
        // The reset comes first so that leftovers from an earlier test cannot reach the objects
        // built next. A test that sets GameCore fields itself must do so after constructing its
        // Terrain.
        GameCore::ResetProcessState();
        ground = &scene.CreateObject("Ground").AddComponent<GroundController>();
        ground->Level = level;
        checker.GroundController = ground;
        checker.HeightCurve = std::move(curve);
    }
    ~Terrain() { GameCore::ResetProcessState(); }

    // Each call reseeds the shared generator from runSeed and builds a new spawner from clockSeed,
    // so calls on one Terrain do not influence each other and two plans can be compared by their
    // arguments alone.
    std::vector<SpawnResult> Plan(const Level& level, Campaign campaign, GameMode mode, int32_t clockSeed = 1,
                                  int32_t runSeed = 5) {
        GameCore::Rand = Random(runSeed);
        MobSpawner spawner(clockSeed);
        // Has to be set before PrepareWorld, which plans against the terrain.
        spawner.CollisionChecker = &checker;
        spawner.PrepareWorld(level, campaign, mode);
        return {spawner.Spawns.begin(), spawner.Spawns.end()};
    }

    // Declared before the checker, so it is destroyed after it: the checker holds a pointer to the
    // ground controller that lives in this scene.
    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
};

std::vector<int32_t> Flat(const Level& level, int32_t height = kLand) {
    // One height per column. The cast makes the multiplication run in size_t, the type the
    // vector's size needs.
    return std::vector<int32_t>(static_cast<size_t>(level.Length) * 1024, height);
}

// Land with a water strip `width` wide every `period` columns.
std::vector<int32_t> Strips(const Level& level, int period, int width) {
    std::vector<int32_t> curve = Flat(level);
    for (size_t x = 0; x < curve.size(); ++x) {
        // Each period opens with its water. With period 150 and width 30, columns 150 to 179 are
        // water and 180 to 299 are land.
        if (static_cast<int>(x % static_cast<size_t>(period)) < width)
            curve[x] = kSea;
    }
    return curve;
}

int Count(const std::vector<SpawnResult>& plan, ObjectType type) {
    return static_cast<int>(std::count_if(plan.begin(), plan.end(),
                                          [type](const SpawnResult& s) { return s.ObjectType == type; }));
}

TEST(MobSpawnerRulesTest, DensitySpacingAndGroupSizes) {
    struct DensityCase {
        int Index;
        LevelMode Mode;
        Campaign Camp;
        GameMode Game;
        double Expect;
    };
    // At index 10 the Levels sum is 10 × 0.00015 + 0.0015 = 0.003, halved to 0.0015. Easy halves
    // it once more to 0.00075, and so do EliminateEverything and DestroyBases. Endless climbs
    // faster: 10 × 0.001 + 0.003 = 0.013, halved to 0.0065, with no further cut for Boss mode.
    for (const DensityCase& c : {
             DensityCase{10, LevelMode::HitAndRun, Campaign::Normal, GameMode::Levels,
                         0.5 * (10 * 0.00015 + 0.0015)},
             DensityCase{10, LevelMode::HitAndRun, Campaign::Easy, GameMode::Levels,
                         0.25 * (10 * 0.00015 + 0.0015)},
             DensityCase{10, LevelMode::EliminateEverything, Campaign::Normal, GameMode::Levels,
                         0.5 * (10 * 0.00015 + 0.0015) * 0.5},
             DensityCase{10, LevelMode::DestroyBases, Campaign::DailyMission, GameMode::Levels,
                         0.5 * (10 * 0.00015 + 0.0015) * 0.5},
             DensityCase{10, LevelMode::Boss, Campaign::Normal, GameMode::Endless,
                         0.5 * (10 * 0.001 + 0.003)},
         }) {
        EXPECT_DOUBLE_EQ(MobSpawner::Density(MakeLevel(c.Index, c.Mode), c.Camp, c.Game), c.Expect)
            << c.Index;
    }

    struct SpacingCase {
        int Index;
        Campaign Camp;
        int Expect;
    };
    // Normal spacing is 100 minus the index, with a floor of 20: index 79 gives 21, and from 80 on
    // it stays at 20. Easy takes half the index in integer division, so 3 counts as 1 and gives
    // 99, and 159 counts as 79 and gives 21. The largest int checks that the floor still holds at
    // the end of the range.
    for (const SpacingCase& c :
         {SpacingCase{1, Campaign::Normal, 99}, SpacingCase{79, Campaign::Normal, 21},
          SpacingCase{80, Campaign::Normal, 20}, SpacingCase{500, Campaign::Normal, 20},
          SpacingCase{159, Campaign::Easy, 21}, SpacingCase{160, Campaign::Easy, 20},
          SpacingCase{3, Campaign::Easy, 99}, SpacingCase{2147483647, Campaign::Normal, 20}}) {
        EXPECT_EQ(MobSpawner::Spacing(MakeLevel(c.Index), c.Camp), c.Expect) << c.Index;
    }

    // A draw that hits a bound belongs to the larger group: 0.049 gives 3 but 0.05 gives 4, and
    // 0.949 gives 9 but 0.95 gives 10. The pairs just below and on a bound catch a comparison that
    // is off by the equal case.
    const std::vector<std::pair<double, int>> groups = {{0.0, 3},  {0.049, 3}, {0.05, 4},  {0.2, 5},
                                                        {0.69, 5}, {0.7, 6},   {0.8, 7},   {0.85, 8},
                                                        {0.9, 9},  {0.949, 9}, {0.95, 10}, {0.999, 10}};
    for (const auto& [r, n] : groups) EXPECT_EQ(MobSpawner::SoldierGroupSize(r), n) << r;
}

TEST(MobSpawnerPlanTest, FirstLevelHoldsOnlyTanksAndFlocksAndIgnoresTheRunSeed) {
    const Level level = MakeLevel(1);
    Terrain terrain(level, Flat(level));
    const std::vector<SpawnResult> a = terrain.Plan(level, Campaign::Normal, GameMode::Levels, 1, 5);
    // The clock seed is 1 in both plans, so the run seed is the single difference.
    const std::vector<SpawnResult> b = terrain.Plan(level, Campaign::Normal, GameMode::Levels, 1, 77);
    EXPECT_EQ(a, b);
    EXPECT_GT(Count(a, ObjectType::Tank), 0);
    // The two counts add up to the size of the plan only if no other kind is in it.
    EXPECT_EQ(Count(a, ObjectType::Tank) + Count(a, ObjectType::BirdFlock), static_cast<int>(a.size()));

    // Level 2 already plans soldiers from another run seed's draws.
    const Level second = MakeLevel(2);
    Terrain other(second, Flat(second));
    EXPECT_NE(other.Plan(second, Campaign::Normal, GameMode::Levels, 1, 5),
              other.Plan(second, Campaign::Normal, GameMode::Levels, 1, 77));
}

TEST(MobSpawnerPlanTest, WalkStartsAt1300Or1700AndStaysInOrder) {
    for (Campaign campaign : {Campaign::Normal, Campaign::Easy, Campaign::DailyMission}) {
        // In the Normal campaign, index 300 in Endless mode has a density of 0.5 × (300 × 0.001 +
        // 0.003) = 0.1515, high enough for the first entry to fall within 20 units of the start.
        const Level level = MakeLevel(300);
        Terrain terrain(level, Flat(level));
        const std::vector<SpawnResult> plan = terrain.Plan(level, campaign, GameMode::Endless);
        ASSERT_FALSE(plan.empty());
        const int start = campaign == Campaign::DailyMission ? 1700 : 1300;
        EXPECT_GE(plan.front().X, start);
        EXPECT_LT(plan.front().X, start + 20) << "a dense level spawns right at the start";
        // The strict comparison lets neighbours share an X and fails on a step backwards. Order
        // matters because Spawn hands entries out in plan order, so an entry behind one with a
        // larger X would come out late.
        EXPECT_TRUE(std::is_sorted(plan.begin(), plan.end(),
                                   [](const SpawnResult& l, const SpawnResult& r) { return l.X < r.X; }));
    }
}

TEST(MobSpawnerPlanTest, ShipsOnlyOverWaterOthersOnlyOverLand) {
    const Level level = MakeLevel(400, LevelMode::HitAndRun, 12);
    // Alternating 600 columns of land and 600 of water.
    std::vector<int32_t> curve = Flat(level);
    for (size_t x = 0; x < curve.size(); ++x) {
        // Odd stretches are water, such as columns 600 to 1199 and 1800 to 2399. The Normal walk
        // from 1300 therefore begins on land.
        if ((x / 600) % 2 == 1)
            curve[x] = kSea;
    }
    Terrain terrain(level, curve);
    const std::vector<SpawnResult> plan = terrain.Plan(level, Campaign::Normal, GameMode::Endless);
    // Each kind has to appear at least once, or the placement checks below would pass without
    // having tested it.
    for (ObjectType type :
         {ObjectType::Ship, ObjectType::Tank, ObjectType::BigTank, ObjectType::Soldier, ObjectType::Truck,
          ObjectType::Helicopter, ObjectType::MachineGunner, ObjectType::BigHeli, ObjectType::EnemyFighter}) {
        EXPECT_GT(Count(plan, type), 0) << ToString(type);
    }
    bool fighterOverWater = false;
    for (const SpawnResult& s : plan) {
        const bool land = terrain.checker.AboveWater(s.X);
        if (s.ObjectType == ObjectType::Ship) {
            EXPECT_FALSE(land) << s.X;
        } else if (s.ObjectType == ObjectType::EnemyFighter) {
            // Fighters are held to neither surface. One fighter over water is enough to show that
            // the land rule does not apply to them, while bird flocks are left out of the check
            // altogether.
            fighterOverWater = fighterOverWater || !land;
        } else if (s.ObjectType != ObjectType::BirdFlock) {
            EXPECT_TRUE(land) << ToString(s.ObjectType) << " at " << s.X;
        }
    }
    EXPECT_TRUE(fighterOverWater);
}

TEST(MobSpawnerPlanTest, LevelThresholdsOfTheKinds) {
    struct Case {
        int Index;
        GameMode Game;
        ObjectType Type;
        bool Expected;
    };
    // Neighbouring rows pin a first level from both sides: in Levels mode ships start at 4, trucks
    // at 6 and big tanks at 40. Endless already has trucks at 3 and big tanks at 5. The last two
    // rows check absence alone.
    for (const Case& c : {
             Case{3, GameMode::Levels, ObjectType::Ship, false},
             Case{4, GameMode::Levels, ObjectType::Ship, true},
             Case{5, GameMode::Levels, ObjectType::Truck, false},
             Case{6, GameMode::Levels, ObjectType::Truck, true},
             Case{3, GameMode::Endless, ObjectType::Truck, true},
             Case{39, GameMode::Levels, ObjectType::BigTank, false},
             Case{40, GameMode::Levels, ObjectType::BigTank, true},
             Case{5, GameMode::Endless, ObjectType::BigTank, true},
             Case{149, GameMode::Levels, ObjectType::BigHeli, false},
             Case{9, GameMode::Levels, ObjectType::EnemyFighter, false},
         }) {
        // Low levels are sparse: at index 4 the density is 0.5 × (4 × 0.00015 + 0.0015) = 0.00105.
        // A length of 40, or 40960 columns, leaves enough room for a permitted kind to turn up.
        const Level level = MakeLevel(c.Index, LevelMode::HitAndRun, 40);
        std::vector<int32_t> curve = Flat(level);
        // Water on every other stretch so ships have somewhere to be.
        for (size_t x = 0; x < curve.size(); ++x) {
            if ((x / 300) % 2 == 1)
                curve[x] = kSea;
        }
        Terrain terrain(level, curve);
        const std::vector<SpawnResult> plan = terrain.Plan(level, Campaign::Normal, c.Game);
        EXPECT_EQ(Count(plan, c.Type) > 0, c.Expected) << c.Index << " " << ToString(c.Type);
    }
}

TEST(MobSpawnerPlanTest, SoldiersOverWaterAreLostButKeepTheirPlaceInLine) {
    const Level level = MakeLevel(400, LevelMode::HitAndRun, 12);
    // 30 columns of water every 150: groups start on land with land 100 ahead and cross a strip.
    Terrain terrain(level, Strips(level, 150, 30));
    const std::vector<SpawnResult> plan = terrain.Plan(level, Campaign::Normal, GameMode::Endless);
    std::vector<int> soldiers;
    for (const SpawnResult& s : plan) {
        if (s.ObjectType == ObjectType::Soldier) {
            EXPECT_TRUE(terrain.checker.AboveWater(s.X)) << s.X;
            soldiers.push_back(s.X);
        }
    }
    // Guards the gap search below, which needs a fair number of soldiers to mean anything.
    ASSERT_GT(soldiers.size(), 10u);
    // Within a group members stand 20 apart; a lost member leaves a gap of 40.
    bool gap = false;
    // Members at 140, 160 and 180 show the case: 160 falls into the strip from 150 to 179 and is
    // dropped, so 140 and 180 become neighbours. Members at 150 and 170 would both be lost and
    // leave a gap of 60, which is why the test asks for one gap of 40 and not for a fixed pattern.
    for (size_t i = 1; i < soldiers.size(); ++i) gap = gap || soldiers[i] - soldiers[i - 1] == 40;
    EXPECT_TRUE(gap);
}

TEST(MobSpawnerPlanTest, BossPromotion) {
    using T = ObjectType;
    // The first draw of the level's generator decides a soldier's fate.
    Random probe(1);
    // Uses the same seed as the generator handed to PromoteBoss below, so this is the very number
    // the promotion will draw, and the expected kind follows the generator.
    const bool soldierBecomesTank = probe.NextDouble() < 0.5;
    struct Case {
        std::vector<T> Plan;
        int Index;
        T ExpectedKind;
        int BossAt;  // index in the plan, −1 for none
    };
    // The boss is the last entry that is not a bird flock, and some kinds turn into a tank on
    // promotion. A fighter does so at index 15 but stays a fighter at 16; the truck and the
    // machine gunner become tanks, while the ship and the helicopter keep their kind. A plan of
    // flocks alone gets no boss.
    for (const Case& c : {
             Case{{T::Tank, T::Ship, T::BirdFlock}, 20, T::Ship, 1},
             Case{{T::Tank, T::EnemyFighter}, 15, T::Tank, 1},
             Case{{T::Tank, T::EnemyFighter}, 16, T::EnemyFighter, 1},
             Case{{T::Truck, T::BirdFlock, T::BirdFlock}, 50, T::Tank, 0},
             Case{{T::MachineGunner}, 50, T::Tank, 0},
             Case{{T::Helicopter}, 50, T::Helicopter, 0},
             Case{{T::Soldier}, 50, soldierBecomesTank ? T::Tank : T::Soldier, 0},
             Case{{T::BirdFlock, T::BirdFlock}, 50, T::BirdFlock, -1},
         }) {
        std::deque<SpawnResult> plan;
        for (size_t i = 0; i < c.Plan.size(); ++i)
            plan.push_back({static_cast<int>(i) * 100, c.Plan[i], false, true});
        // A new generator for each case, so the soldier case sees the first draw whatever the
        // cases before it used up.
        Random local(1);
        MobSpawner::PromoteBoss(plan, MakeLevel(c.Index, LevelMode::Boss), local);
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].IsBoss, static_cast<int>(i) == c.BossAt) << i;
        }
        // With −1 there is no entry to look at, and the cast to size_t would turn it into a huge
        // index.
        if (c.BossAt >= 0) {
            EXPECT_EQ(plan[static_cast<size_t>(c.BossAt)].ObjectType, c.ExpectedKind);
        }
    }

    // A whole boss level ends in exactly one boss.
    const Level level = MakeLevel(30, LevelMode::Boss);
    Terrain terrain(level, Flat(level));
    const std::vector<SpawnResult> planned = terrain.Plan(level, Campaign::Normal, GameMode::Levels);
    EXPECT_EQ(std::count_if(planned.begin(), planned.end(), [](const SpawnResult& s) { return s.IsBoss; }),
              1);
}

TEST(MobSpawnerPlanTest, SpawnReleasesInOrderAndCounts) {
    const Level level = MakeLevel(60);
    Terrain terrain(level, Flat(level));
    GameCore::Rand = Random(3);
    MobSpawner spawner(7);
    spawner.CollisionChecker = &terrain.checker;
    spawner.PrepareWorld(level, Campaign::Normal, GameMode::Levels);
    // Spawn takes entries out of the spawner, so the plan is copied before the first release.
    const std::vector<SpawnResult> plan(spawner.Spawns.begin(), spawner.Spawns.end());
    ASSERT_GT(plan.size(), 3u);
    const int must = static_cast<int>(
        std::count_if(plan.begin(), plan.end(), [](const SpawnResult& s) { return s.MustBeDestroyed; }));
    // The count covers entries flagged MustBeDestroyed, so releasing an unflagged one must leave
    // it unchanged.
    EXPECT_EQ(spawner.GetNumberEnemiesNotSpawned(), must);
    EXPECT_EQ(spawner.GetNumberBasesNotSpawned(), 0);

    // Not yet due at its own X; due one unit past it.
    EXPECT_EQ(spawner.Spawn(plan[0].X).ObjectType, ObjectType::None);
    int left = must;
    // One million is far past the 8192 columns of this level, so position no longer holds an entry
    // back and the order alone is tested.
    for (const SpawnResult& expected : plan) {
        // Everything is due: still one entry per call, in plan order.
        EXPECT_EQ(spawner.Spawn(1'000'000), expected);
        if (expected.MustBeDestroyed)
            --left;
        EXPECT_EQ(spawner.GetNumberEnemiesNotSpawned(), left);
    }
    // An emptied spawner answers with kind None, the same answer it gives when nothing is due.
    EXPECT_EQ(spawner.Spawn(1'000'000).ObjectType, ObjectType::None);
    EXPECT_EQ(spawner.GetNumberEnemiesNotSpawned(), 0);
}

TEST(MobSpawnerPlanTest, SameLevelTwiceGivesTheSamePlanFlocksAside) {
    const Level level = MakeLevel(25, LevelMode::HitAndRun, 10);
    Terrain terrain(level, Strips(level, 700, 200));
    const auto a = terrain.Plan(level, Campaign::Normal, GameMode::Levels, 4, 25);
    EXPECT_EQ(a, terrain.Plan(level, Campaign::Normal, GameMode::Levels, 4, 25));
    // Takes its plan by value, so the originals stay whole. remove_if keeps the remaining entries
    // in order, so the comparison still covers their order too.
    const auto noFlocks = [](std::vector<SpawnResult> plan) {
        plan.erase(std::remove_if(plan.begin(), plan.end(),
                                  [](const SpawnResult& s) { return s.ObjectType == ObjectType::BirdFlock; }),
                   plan.end());
        return plan;
    };
    const auto b = terrain.Plan(level, Campaign::Normal, GameMode::Levels, 99, 25);
    EXPECT_NE(a, b) << "the clock seed moves the bird flocks";
    // Equal remainders show that the clock seed reaches nothing but the flocks. If unit placement
    // drew from the clock's generator, the two plans would part here.
    EXPECT_EQ(noFlocks(a), noFlocks(b));
}

// A real tank without art, for the release step.
engine::Template BareTank() {
    // The MainShape child is in place before the Tank component is attached, and the root is what
    // the caller gets back.
    return [](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Tank", parent);
        scene.CreateObject("MainShape", &root);
        root.AddComponent<Tank>();
        return root;
    };
}

TEST(MobSpawnerReleaseTest, CreatesScoresStopsFirstLevelTanksAndPromotesTheBoss) {
    struct Case {
        int Index;
        Campaign Camp;
        bool Boss;
        int ExpectMaxScore;
        float ExpectSpeed;
    };
    // A tank adds 100 to MaxScore in the Normal campaign and 50 in Easy and DesertStrike. On level
    // 1 it stands still in Normal and Easy, yet drives at 18 in DesertStrike. The boss row expects
    // 18 × 2.5 = 45, with the factor taken from the first BossUpgrade value.
    for (const Case& c :
         {Case{1, Campaign::Normal, false, 100, 0.0f}, Case{1, Campaign::Easy, false, 50, 0.0f},
          Case{1, Campaign::DesertStrike, false, 50, 18.0f}, Case{2, Campaign::Normal, false, 100, 18.0f},
          Case{12, Campaign::Normal, true, 100, 18.0f * 2.5f}}) {
        Level level = MakeLevel(c.Index, c.Boss ? LevelMode::Boss : LevelMode::HitAndRun);
        if (c.Boss)
            level.BossUpgrade = BossUpgrade{2.5f, 3.0f, 2.0f, 1.0f};
        Terrain terrain(level, Flat(level));
        // Set after the Terrain, whose constructor resets GameCore and would wipe the campaign.
        GameCore::Campaign = c.Camp;
        GameCore::GameMode = GameMode::Levels;
        auto& objects = terrain.scene.CreateObject("Objects").AddComponent<ObjectManager>();
        objects.SetCollisionChecker(&terrain.checker);
        objects.TankTemplate = BareTank();
        MobSpawner spawner(1);
        // Filled by hand instead of by PrepareWorld, so kinds, positions and order are known.
        spawner.Spawns = {{1500, ObjectType::Tank, c.Boss, true}, {1600, ObjectType::Ship, false, true}};

        // The position passed in trails the entries by about 1000: the tank at 1500 is held back
        // at 499 and released at 501.9.
        EXPECT_EQ(ReleaseNextSpawn(spawner, objects, level, c.Index, 499.0f).Unit, nullptr) << "not due yet";
        const ReleasedSpawn tank = ReleaseNextSpawn(spawner, objects, level, c.Index, 501.9f);
        // ASSERT, because the lines below dereference the unit.
        ASSERT_NE(tank.Unit, nullptr);
        EXPECT_EQ(tank.Unit->Position().x, 1500.0f);
        EXPECT_EQ(level.MaxScore, c.ExpectMaxScore);
        EXPECT_FLOAT_EQ(tank.Unit->Speed, c.ExpectSpeed);
        EXPECT_EQ(tank.Unit->IsBoss, c.Boss);
        if (c.Boss) {
            EXPECT_FLOAT_EQ(tank.Unit->hp, 90.0f);
        }

        // A kind without a template yet: consumed, nothing created, scored or promoted.
        const ReleasedSpawn ship = ReleaseNextSpawn(spawner, objects, level, c.Index, 5000.0f);
        EXPECT_EQ(ship.Entry.ObjectType, ObjectType::Ship);
        EXPECT_EQ(ship.Unit, nullptr);
        EXPECT_EQ(level.MaxScore, c.ExpectMaxScore);
        // Still just the tank, so the ship left nothing behind among the collision objects.
        EXPECT_EQ(objects.NumCollisionObjects(), 1);
    }
}

}  // namespace
}  // namespace sortie
