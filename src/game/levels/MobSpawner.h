#pragma once
// The population plan of the Easy, Normal and daily levels, and its release during play.

#include <cstdint>
#include <deque>

#include "game/core/Enums.h"
#include "game/levels/IMobSpawner.h"
#include "game/levels/Level.h"
#include "game/levels/SpawnResult.h"

namespace sortie {

class AceObject;
class ObjectManager;
class Random;

// Walks the level once, one candidate per world unit, with three generators: the level's own
// (seeded Index + 1), the shared one (seeded per run) and one seeded from the clock (bird flocks
// only, so they are the one part of the plan that differs between plays).
class MobSpawner : public IMobSpawner {
public:
    static constexpr int kWalkStart = 1300;
    static constexpr int kDailyWalkStart = 1700;
    // Level 1 of Levels mode replaces the shared generator with this seed: its tanks never change.
    static constexpr int32_t kFirstLevelSeed = 99999;

    // `clockSeed` seeds the bird-flock generator (the clock service's seed).
    explicit MobSpawner(int32_t clockSeed) : clockSeed(clockSeed) {}

    // The plan, ascending in X.
    std::deque<SpawnResult> Spawns;

    // In the game's current mode.
    void PrepareWorld(const Level& level, Campaign campaign) override;
    void PrepareWorld(const Level& level, Campaign campaign, GameMode mode);
    SpawnResult Spawn(int x) override;
    int GetNumberEnemiesNotSpawned() const override { return numMustBeDestroyed; }
    int GetNumberBasesNotSpawned() const override { return numBases; }

    // ---- The plan's rules.
    static double Density(const Level& level, Campaign campaign, GameMode mode);
    // The gap after a placed spawn: 100 − trunc(2k × Index), at least 20.
    static int Spacing(const Level& level, Campaign campaign);
    // Soldiers in a group for a draw r.
    static int SoldierGroupSize(double r);
    // Marks the last entry that is not a bird flock as the boss and turns the kinds that cannot
    // lead a level into a tank (a soldier only on a draw of `local` below 0.5). Nothing without
    // a candidate.
    static void PromoteBoss(std::deque<SpawnResult>& plan, const Level& level, Random& local);

private:
    int32_t clockSeed;
    int numBases = 0;
    int numMustBeDestroyed = 0;
};

// One released entry: what the plan said and what was made of it (none when the kind has no
// template yet: then nothing was scored or promoted).
struct ReleasedSpawn {
    SpawnResult Entry;
    AceObject* Unit = nullptr;
};

// The spawner's part of the game core's spawn step: pops the entry due at the player's x + 1000,
// creates it through the object manager for `levelCounter`, adds its points to the level's
// MaxScore (halved outside Normal), stops the first level's tanks, and makes a boss entry's unit
// the boss with the level's upgrade (a boss helicopter keeps its own speed). The game core keeps
// Boss, BossSpawned, the health bar and the music.
ReleasedSpawn ReleaseNextSpawn(IMobSpawner& spawner, ObjectManager& objects, Level& level, int levelCounter,
                               float playerX);

}  // namespace sortie
