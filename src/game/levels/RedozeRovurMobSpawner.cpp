/*
 * Plans the desert levels in two separate walks over the same ground, first buildings and guns,
 * then units, and merges them by X into the deque that Spawn pops from. Both walks draw from the
 * shared generator, so what happens among the buildings also shifts the units. Boss marking
 * happens between planning and sorting, because it relies on the planning order. MakeMobSpawner
 * chooses between this spawner and the main one by level type.
 */
#include "game/levels/RedozeRovurMobSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/levels/MobSpawner.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr int kMinSpacing = 20;
constexpr int32_t kLocalSeedOffset = 10000;
constexpr double kBuildingChance = 0.01;
constexpr double kFlockChance = 0.002;

// The demo level's fixed extras, none of which the level's goal waits for.
constexpr int kDemoGunX = 1800;
constexpr int kDemoTankX = 3200;
constexpr int kDemoHeliX = 4000;

}  // namespace

// The campaign plays no part. Level 20 in Levels mode gives 0.5 * (0.003 + 0.0015) = 0.00225, and
// half that when the goal is to eliminate everything or destroy bases.
double RedozeRovurMobSpawner::Density(const Level& level, GameMode mode) {
    const double index = level.Index;
    double c = mode == GameMode::Levels ? 0.5 * (index * 0.00015 + 0.0015) : 0.5 * (index * 0.001 + 0.003);
    if (level.Mode == LevelMode::EliminateEverything || level.Mode == LevelMode::DestroyBases)
        c *= 0.5;
    return c;
}

// Computed in 64 bits so that an extreme negative index cannot overflow. Index 30 gives 70; index
// 85 would give 15 and is raised to 20.
int RedozeRovurMobSpawner::Spacing(const Level& level) {
    const int64_t e = 100 - int64_t{level.Index};
    return static_cast<int>(std::clamp<int64_t>(e, kMinSpacing, std::numeric_limits<int32_t>::max()));
}

// House3 appears only on every third level. A draw of 0.5 gives House3 on level 4, since 4 % 3 is
// 1, but House1 on level 5.
ObjectType RedozeRovurMobSpawner::HouseKind(double r, int index) {
    if (r < 0.33)
        return ObjectType::House2;
    if (r < 0.66 && index % 3 == 1)
        return ObjectType::House3;
    return ObjectType::House1;
}

// Without a checker the answer is no, which rules out everything but bird flocks and boats. The
// clamp keeps the 64-bit walk position valid as an int.
bool RedozeRovurMobSpawner::Land(int64_t x) const {
    return CollisionChecker != nullptr &&
           CollisionChecker->AboveWater(static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)));
}

// Without a checker the ground reads as flat, but Land still turns the building down.
float RedozeRovurMobSpawner::Slope(int64_t x) const {
    return CollisionChecker != nullptr
               ? CollisionChecker->GetSlope(static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)))
               : 0.0f;
}

void RedozeRovurMobSpawner::PrepareWorld(const Level& level, Campaign) {
    PrepareWorld(level, GameCore::GameMode);
}

void RedozeRovurMobSpawner::PrepareWorld(const Level& level, GameMode mode) {
    // Index + 10000, wrapping at the top of the range.
    Random local(static_cast<int32_t>(static_cast<uint32_t>(level.Index) + static_cast<uint32_t>(kLocalSeedOffset)));
    Random clock(clockSeed);
    const double c = Density(level, mode);
    Spawns.clear();
    numBases = 0;
    numMustBeDestroyed = 0;

    // Each walk ascends in X on its own but both cover the same stretch, so they are collected
    // here and sorted afterwards.
    std::vector<SpawnResult> plan;
    PlanBuildings(plan, level, c, local);
    PlanUnits(plan, level, mode, c, clock);
    // Added before the boss is chosen, so on a Boss level with index 0 the helicopter, being last,
    // is the one marked.
    if (level.Index == 0) {
        plan.push_back({kDemoGunX, ObjectType::AAGun, false, false});
        plan.push_back({kDemoTankX, ObjectType::DesertTank, false, false});
        plan.push_back({kDemoHeliX, ObjectType::DesertHeli, false, false});
    }
    // Must come before the sort. The units are planned last, so the furthest unit is picked even
    // if a gun stands further right.
    if (level.Mode == LevelMode::Boss)
        PromoteBoss(plan);

    // Spawn looks only at the front entry, so the order has to be ascending. Stability keeps a
    // building or gun ahead of a unit at the same X.
    std::stable_sort(plan.begin(), plan.end(),
                     [](const SpawnResult& a, const SpawnResult& b) { return a.X < b.X; });
    Spawns.assign(plan.begin(), plan.end());
    for (const SpawnResult& s : Spawns) {
        if (s.MustBeDestroyed)
            ++numMustBeDestroyed;
        if (s.ObjectType == ObjectType::Base)
            ++numBases;
    }
}

void RedozeRovurMobSpawner::PlanBuildings(std::vector<SpawnResult>& plan, const Level& level, double c,
                                          Random& local) const {
    Random& shared = GameCore::Rand;
    const int64_t end = int64_t{level.Length} * GameCore::BackgroundTextureWidth - 1024;
    int n = 0;
    for (int64_t h = kBuildingWalkStart; h + 10 < end; ++h) {
        const int64_t p = h + 10;
        // Counts steps since the last attempt. From 1390 the count first passes 70 at h = 1460, so
        // the earliest possible site is p = 1470. Skipped steps take no draws.
        ++n;
        if (n <= kBuildingGap)
            continue;
        if (local.NextDouble() < kBuildingChance) {
            // A site too steep or wet for the building gets no gun either.
            if (std::fabs(Slope(p)) < kMaxBuildingSlope && std::fabs(Slope(h)) < kMaxBuildingSlope &&
                std::fabs(Slope(h + 20)) < kMaxBuildingSlope && Land(p)) {
                // The kind is drawn only for an accepted site, so the terrain influences how many
                // local draws the walk uses.
                const ObjectType kind = HouseKind(local.NextDouble(), level.Index);
                plan.push_back({static_cast<int>(p), kind, false, false});
            }
            // Reset even when the ground was refused, so a won building draw always costs a new
            // gap. A failed gun draw does not reset, and the next unit is tried straight away.
            n = 0;
            continue;
        }
        // Reached only when the building draw failed, so the shared generator is not advanced for
        // building attempts.
        if (shared.NextDouble() < c && Land(p)) {
            plan.push_back({static_cast<int>(p), ObjectType::AAGun, false, true});
            n = 0;
        }
    }
}

void RedozeRovurMobSpawner::PlanUnits(std::vector<SpawnResult>& plan, const Level& level, GameMode mode,
                                      double c, Random& clock) const {
    Random& shared = GameCore::Rand;
    const int e = Spacing(level);
    const int f = e + 50;
    const int index = level.Index;
    // Only Endless mode uses the early threshold; any other mode waits for level 150.
    const bool bigHelis = mode == GameMode::Endless ? index > 7 : index >= 150;
    const double c2 = 2.0 * c;
    const double c3 = c / 3.0;
    const double c4 = c / 4.0;
    const double c8 = c / 8.0;
    const auto add = [&plan](int64_t x, ObjectType type, bool mustBeDestroyed = true) {
        plan.push_back({static_cast<int>(x), type, false, mustBeDestroyed});
    };

    const int64_t end = int64_t{level.Length} * GameCore::BackgroundTextureWidth - 1024;
    // A placement moves h at once, so the kinds below it are tried from the new position in the
    // same pass. With a gap of 70, a rebel at 1500 lets a tank stand at 1570 at the earliest. A
    // bird flock leaves h where it is.
    for (int64_t h = kUnitWalkStart; h < end; ++h) {
        if (clock.NextDouble() < kFlockChance)
            add(h, ObjectType::BirdFlock, false);
        // The draw precedes the ground test, so it is spent over water too. Swapping the two would
        // change the rest of the plan.
        if (shared.NextDouble() < c2 && Land(h)) {
            add(h, ObjectType::Rebel);
            h += e;
        }
        if (shared.NextDouble() < c3 && Land(h)) {
            add(h, ObjectType::DesertTank);
            h += e;
        }
        if (shared.NextDouble() < c && Land(h)) {
            add(h, ObjectType::BazookaRebel);
            h += e;
        }
        if (shared.NextDouble() < c4 && Land(h)) {
            add(h, ObjectType::DesertHeli);
            h += e;
        }
        // The level gate comes first: while big helicopters are locked, no draw is taken for them.
        if (bigHelis && shared.NextDouble() < c8 && Land(h)) {
            add(h, ObjectType::BigHeli);
            h += f;
        }
        if (shared.NextDouble() < c && !Land(h)) {
            add(h, ObjectType::Boat);
            h += e;
        }
    }
}

// Only bird flocks are passed over, so when no unit was planned the mark falls on the last gun or
// house.
void RedozeRovurMobSpawner::PromoteBoss(std::vector<SpawnResult>& plan) {
    const auto candidate = std::find_if(plan.rbegin(), plan.rend(), [](const SpawnResult& s) {
        return s.ObjectType != ObjectType::BirdFlock;
    });
    // A plan of nothing but bird flocks has no boss.
    if (candidate != plan.rend())
        candidate->IsBoss = true;
}

// Relies on the ascending order: if the front entry is not yet due, none is. An entry exactly at x
// stays, and each call releases at most one.
SpawnResult RedozeRovurMobSpawner::Spawn(int x) {
    if (Spawns.empty() || Spawns.front().X >= x)
        return {};
    const SpawnResult s = Spawns.front();
    Spawns.pop_front();
    if (s.MustBeDestroyed)
        --numMustBeDestroyed;
    if (s.ObjectType == ObjectType::Base)
        --numBases;
    return s;
}

bool IsDesertLevel(LevelType type) {
    return type == LevelType::DesertHills || type == LevelType::DesertWater || type == LevelType::DesertTown;
}

// The spawner comes back with an empty plan; until PrepareWorld has run, Spawn returns entries of
// kind None.
std::unique_ptr<IMobSpawner> MakeMobSpawner(LevelType type, int32_t clockSeed) {
    if (IsDesertLevel(type))
        return std::make_unique<RedozeRovurMobSpawner>(clockSeed);
    return std::make_unique<MobSpawner>(clockSeed);
}

}  // namespace sortie
