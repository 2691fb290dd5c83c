#pragma once
// The population plan of the desert levels: buildings and anti-aircraft guns on flat ground,
// then the units, merged by x; and the choice of spawner for a level.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "game/core/Enums.h"
#include "game/levels/IMobSpawner.h"
#include "game/levels/Level.h"
#include "game/levels/SpawnResult.h"

namespace sortie {

class Random;

// Two walks over the level. The first tries a site at most every 71 units: a building on a draw
// of the level's own generator (seeded Index + 10000) where the ground is flat and dry, else a
// gun on a draw of the shared generator. The second places the units one candidate per world
// unit. Bird flocks come from a generator seeded from the clock, so they alone differ between
// plays. Houses never count toward the level's goal.
class RedozeRovurMobSpawner : public IMobSpawner {
public:
    static constexpr int kBuildingWalkStart = 1390;
    static constexpr int kUnitWalkStart = 1400;
    // Attempts closer together than this many steps are skipped.
    static constexpr int kBuildingGap = 70;
    // A building needs ground flatter than this at its site and both neighbours (degrees).
    static constexpr float kMaxBuildingSlope = 20.0f;

    // `clockSeed` seeds the bird-flock generator (the clock service's seed).
    explicit RedozeRovurMobSpawner(int32_t clockSeed) : clockSeed(clockSeed) {}

    // The plan, ascending in X; equal X keep their planning order.
    std::deque<SpawnResult> Spawns;

    // In the game's current mode; the campaign is not used.
    void PrepareWorld(const Level& level, Campaign campaign) override;
    void PrepareWorld(const Level& level, GameMode mode);
    SpawnResult Spawn(int x) override;
    int GetNumberEnemiesNotSpawned() const override { return numMustBeDestroyed; }
    int GetNumberBasesNotSpawned() const override { return numBases; }

    // ---- The plan's rules.
    static double Density(const Level& level, GameMode mode);
    // The gap after a placed unit: 100 − Index, at least 20.
    static int Spacing(const Level& level);
    // The building for a draw r on level `index`.
    static ObjectType HouseKind(double r, int index);
    // Marks the last entry (in planning order) that is not a bird flock as the boss; no kind is
    // replaced. Nothing without a candidate.
    static void PromoteBoss(std::vector<SpawnResult>& plan);

private:
    void PlanBuildings(std::vector<SpawnResult>& plan, const Level& level, double c, Random& local) const;
    void PlanUnits(std::vector<SpawnResult>& plan, const Level& level, GameMode mode, double c,
                   Random& clock) const;
    bool Land(int64_t x) const;
    float Slope(int64_t x) const;

    int32_t clockSeed;
    int numBases = 0;
    int numMustBeDestroyed = 0;
};

// The desert level types: DesertHills, DesertWater and DesertTown.
bool IsDesertLevel(LevelType type);
// The spawner a level is planned by: the desert one on desert levels, the main campaigns' one
// otherwise. `clockSeed` seeds its bird flocks.
std::unique_ptr<IMobSpawner> MakeMobSpawner(LevelType type, int32_t clockSeed);

}  // namespace sortie
