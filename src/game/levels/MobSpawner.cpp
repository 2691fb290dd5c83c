/*
 * Plans a level's enemies in one walk from left to right, then hands them out as the player
 * advances. PrepareWorld turns the level, campaign and mode into chances and gaps, fills the deque
 * in ascending X, marks a boss if the level wants one and counts the entries. Spawn pops from the
 * front and lowers those counts, and ReleaseNextSpawn turns the popped entry into a unit. The plan
 * depends on the exact order of draws from each generator: adding, dropping or moving one shifts
 * all that generator decides afterwards.
 */
#include "game/levels/MobSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr int kMaxLevel = 500;
constexpr int kMinSpacing = 20;
constexpr int kSoldierStep = 20;
constexpr int kAheadOfPlayer = 1000;

double CampaignFactor(Campaign campaign) {
    return campaign == Campaign::Easy ? 0.25 : 0.5;
}

}  // namespace

// The chance per world unit that the other chances are fractions of. Level 10 on Normal in Levels
// mode gives 0.5 * (0.0015 + 0.0015) = 0.0015, halved to 0.00075 when the goal is to eliminate
// everything or destroy bases.
double MobSpawner::Density(const Level& level, Campaign campaign, GameMode mode) {
    const double k = CampaignFactor(campaign);
    const double index = level.Index;
    double d = mode == GameMode::Levels ? k * (index * 0.00015 + 0.0015) : k * (index * 0.001 + 0.003);
    if (level.Mode == LevelMode::EliminateEverything || level.Mode == LevelMode::DestroyBases)
        d *= 0.5;
    return d;
}

// Easy closes the gap half as fast: index 41 cuts trunc(20.5) = 20 and leaves 80, while on Normal
// it cuts 41 and leaves 59. The floor is tested before the cast, so a huge index gives 20 and not
// an overflow.
int MobSpawner::Spacing(const Level& level, Campaign campaign) {
    const double cut = std::trunc(CampaignFactor(campaign) * 2.0 * level.Index);
    const double e = 100.0 - cut;
    return e < kMinSpacing ? kMinSpacing : static_cast<int>(e);
}

// Each bound passed adds one soldier, from 3 up to 10. A draw of 0.5 passes 0.05 and 0.2 and gives
// 5, the size for half of the draws; 0.05 itself is not below the first bound and gives 4.
int MobSpawner::SoldierGroupSize(double r) {
    static constexpr double kBounds[] = {0.05, 0.2, 0.7, 0.8, 0.85, 0.9, 0.95};
    int n = 3;
    for (double bound : kBounds) {
        if (r < bound)
            return n;
        ++n;
    }
    return n;
}

void MobSpawner::PrepareWorld(const Level& level, Campaign campaign) {
    PrepareWorld(level, campaign, GameCore::GameMode);
}

void MobSpawner::PrepareWorld(const Level& level, Campaign campaign, GameMode mode) {
    const double d = Density(level, campaign, mode);
    const double d3 = d / 3.0;
    const double d5 = d / 5.0;
    const double d8 = d * 0.125;
    // Cleared first, so preparing again replaces the old plan and counts.
    Spawns.clear();
    numBases = 0;
    numMustBeDestroyed = 0;
    const int e = Spacing(level, campaign);
    const int f = e + 50;

    // Index + 1, wrapping at the top of the range.
    Random local(static_cast<int32_t>(static_cast<uint32_t>(level.Index) + 1u));
    const bool levels = mode == GameMode::Levels;
    const bool endless = !levels;
    // This overwrites the shared generator itself, not a copy, so whatever draws from it after
    // planning continues the fixed sequence too.
    if (level.Index == 1 && levels)
        GameCore::Rand = Random(kFirstLevelSeed);
    Random clock(clockSeed);
    Random& shared = GameCore::Rand;
    const int index = level.Index;

    // Without a checker nothing counts as land: ground kinds are never placed, and ships find
    // water everywhere.
    const auto land = [this](int64_t x) {
        return CollisionChecker != nullptr && CollisionChecker->AboveWater(static_cast<int>(x));
    };
    const auto slope = [this](int64_t x) {
        return CollisionChecker != nullptr ? CollisionChecker->GetSlope(static_cast<int>(x)) : 0.0f;
    };
    const auto add = [this](int64_t x, ObjectType type, bool mustBeDestroyed = true) {
        Spawns.push_back({static_cast<int>(x), type, false, mustBeDestroyed});
    };

    // The walk stops 1024 units before the level's right edge. The product is taken in 64 bits so
    // a long level cannot overflow it.
    const int64_t end = int64_t{level.Length} * GameCore::BackgroundTextureWidth - 1024;
    // The body moves x as well. Each placement except a bird flock skips ahead at once, so the
    // next kind in the same pass is tried past the gap: with a gap of 80, a tank at 2000 lets a
    // truck follow at 2080. This keeps X ascending, but as the end is tested only between passes,
    // the last pass may place entries beyond it.
    for (int64_t x = campaign == Campaign::DailyMission ? kDailyWalkStart : kWalkStart; x < end; ++x) {
        if (clock.NextDouble() < 0.002)
            add(x, ObjectType::BirdFlock, false);
        // The index gate comes first, so a locked kind uses up no draw; the terrain test comes
        // last, so the draw is spent whether or not the ground suits.
        if ((endless || index > 3) && shared.NextDouble() < d && !land(x)) {
            add(x, ObjectType::Ship);
            x += e;
        }
        if ((endless || index > 4) && local.NextDouble() < d3 && land(x) && slope(x) <= 0.0f) {
            add(x, ObjectType::MachineGunner);
            x += e;
        }
        if (shared.NextDouble() < d && land(x)) {
            // The second draw happens only once a tank is accepted and the index allows big ones:
            // from 5 in endless play, from 40 in Levels mode.
            const bool big = (index >= 40 || (endless && index > 4)) && local.NextDouble() < 0.33;
            add(x, big ? ObjectType::BigTank : ObjectType::Tank);
            x += e;
        }
        if ((endless || index > 1) && shared.NextDouble() < d && land(x) && land(x + 100)) {
            // The size is drawn only after the group is accepted, so a rejected site costs one
            // shared draw and an accepted one two.
            const int n = SoldierGroupSize(shared.NextDouble());
            for (int i = 0; i < n; ++i) {
                // A member over water is lost, but its place in the line is kept.
                if (land(x))
                    add(x, ObjectType::Soldier);
                x += kSoldierStep;
            }
            x += e;
        }
        if ((endless ? index > 2 : index > 5) && shared.NextDouble() < d3 && land(x)) {
            add(x, ObjectType::Truck);
            x += e;
        }
        // The draws stand before the index tests on purpose of order: below 150 a failed first
        // draw still spends a second that cannot succeed, and from 150 on both are always spent.
        // Testing the index first would shift every later shared draw.
        if ((endless ? index > 3 : index > 7) &&
            ((shared.NextDouble() < d5 && index < 150) || (shared.NextDouble() < d8 && index >= 150)) &&
            land(x)) {
            add(x, ObjectType::Helicopter);
            x += e;
        }
        if ((endless ? index > 7 : index >= 150) && shared.NextDouble() < d8 && land(x)) {
            add(x, ObjectType::BigHeli);
            x += f;
        }
        if ((endless ? index > 4 : index > 9) && shared.NextDouble() < d5) {
            add(x, ObjectType::EnemyFighter);
            x += e;
        }
    }

    // Runs after the walk, so the draw that may replace a soldier comes after all of the walk's
    // local draws.
    if (level.Mode == LevelMode::Boss)
        PromoteBoss(Spawns, level, local);

    for (const SpawnResult& s : Spawns) {
        if (s.MustBeDestroyed)
            ++numMustBeDestroyed;
        if (s.ObjectType == ObjectType::Base)
            ++numBases;
    }
}

void MobSpawner::PromoteBoss(std::deque<SpawnResult>& plan, const Level& level, Random& local) {
    const auto candidate = std::find_if(plan.rbegin(), plan.rend(), [](const SpawnResult& s) {
        return s.ObjectType != ObjectType::BirdFlock;
    });
    // A plan of nothing but bird flocks has no boss.
    if (candidate == plan.rend())
        return;
    SpawnResult& boss = *candidate;
    boss.IsBoss = true;
    // From level 16 on a fighter leads as itself. Kinds that match no branch, such as ships and
    // helicopters, keep their type, and MustBeDestroyed is left alone throughout.
    if (level.Index <= 15 && boss.ObjectType == ObjectType::EnemyFighter) {
        boss.ObjectType = ObjectType::Tank;
    } else if (boss.ObjectType == ObjectType::Soldier) {
        if (local.NextDouble() < 0.5)
            boss.ObjectType = ObjectType::Tank;
    } else if (boss.ObjectType == ObjectType::Truck || boss.ObjectType == ObjectType::MachineGunner) {
        boss.ObjectType = ObjectType::Tank;
    }
}

// Hands out at most one entry per call, so several passed at once need several calls. The
// comparison is strict: an entry at 2000 is released for x = 2001, not for 2000. With nothing due,
// the result has kind None.
SpawnResult MobSpawner::Spawn(int x) {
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

ReleasedSpawn ReleaseNextSpawn(IMobSpawner& spawner, ObjectManager& objects, Level& level, int levelCounter,
                               float playerX) {
    ReleasedSpawn out;
    // Limits the position before the integer conversion, which is undefined for values out of
    // range. A player at 1000.7 becomes 1000 and asks for entries below 2000.
    const float probe = std::clamp(std::trunc(playerX), -2.0e9f, 2.0e9f);
    const int64_t at = static_cast<int64_t>(probe) + kAheadOfPlayer;
    out.Entry = spawner.Spawn(static_cast<int>(std::clamp<int64_t>(at, INT32_MIN, INT32_MAX)));
    if (out.Entry.ObjectType == ObjectType::None)
        return out;
    AceObject* unit = objects.CreateAceObject(out.Entry.X, out.Entry.ObjectType, levelCounter);
    out.Unit = unit;
    // The entry is already popped and uncounted here, so it is not tried again.
    if (unit == nullptr)
        return out;
    level.MaxScore += GameCore::Campaign == Campaign::Normal ? unit->Points : unit->Points / 2;
    if (level.Index == 1 && GameCore::GameMode == GameMode::Levels &&
        GameCore::Campaign != Campaign::DesertStrike && unit->IsKindOf(ObjectKind::Tank)) {
        unit->Speed = 0.0f;
    }
    if (out.Entry.IsBoss) {
        // A boss level always has its record; without one the boss keeps its own strength.
        BossUpgrade upgrade = level.BossUpgrade.value_or(BossUpgrade{1.0f, 1.0f, 1.0f, 1.0f});
        // SetBoss multiplies the speed by this, so 1 leaves it unchanged.
        if (unit->IsKindOf(ObjectKind::Helicopter))
            upgrade.SpeedIncrease = 1.0f;
        unit->SetBoss(upgrade, std::min(level.Index, kMaxLevel));
        // SetBoss edits the record it is given; storing it back leaves the level with the values
        // really applied.
        level.BossUpgrade = upgrade;
    }
    return out;
}

}  // namespace sortie
