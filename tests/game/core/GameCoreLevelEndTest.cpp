/*
 * Checks the rules that decide a level's result and its rewards, by calling static functions of
 * GameCore and GuiHandler with hand-made values and no running engine. Goals, star ratings, the
 * daily bonus, crate effects and starting weapons each get a table or a short sequence of calls.
 * The bonus and best-star functions change the PersistantState they are given, so the order of
 * calls in that test matters; the other tests look at return values alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/aircraft/AircraftCatalogue.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/levels/Level.h"
#include "game/persistence/PersistantState.h"

namespace sortie {
namespace {

// The default length of 6 is what the end positions in the goal table are worked out for.
Level LevelOf(LevelMode mode, int length = 6) {
    Level level;
    level.Mode = mode;
    level.Length = length;
    level.Index = 3;
    return level;
}

TEST(GameCoreLevelEndTest, EveryGoalTest) {
    using G = GameCore::GoalInputs;
    struct Case {
        const char* Name;
        LevelMode Mode;
        G World;
        bool Won;
    };
    const auto withX = [](float x) {
        G g;
        g.PlayerX = x;
        return g;
    };
    // The player is put at 9000, well past the end, so that the jeep alone decides the result.
    // Without that, "jeep short" could fail to win merely because the player was short as well.
    const auto jeepAt = [](std::optional<float> x) {
        G g;
        g.PlayerX = 9000.0f;
        g.JeepX = x;
        return g;
    };
    // Three bases stay alive on purpose: a win at enemies(0, 0) shows that this goal does not
    // count AliveBases.
    const auto enemies = [](int alive, int planned) {
        G g;
        g.AliveEnemies = alive;
        g.EnemiesNotSpawned = planned;
        g.AliveBases = 3;
        return g;
    };
    // The mirror case, with four enemies left alive to show that they do not hold up a win by
    // destroyed bases.
    const auto bases = [](int alive, int planned) {
        G g;
        g.AliveBases = alive;
        g.BasesNotSpawned = planned;
        g.AliveEnemies = 4;
        return g;
    };
    // Two flags are needed because a boss that has not appeared is not alive either, and that must
    // not count as a win.
    const auto boss = [](bool spawned, bool alive) {
        G g;
        g.BossSpawned = spawned;
        g.BossAlive = alive;
        return g;
    };
    // The comparison is strict: standing exactly on 5320 does not finish the level, half a unit
    // more does.
    const Case cases[] = {
        // Length 6: the end is at 6 * 1024 - 824 = 5320.
        {"past the end", LevelMode::HitAndRun, withX(5320.5f), true},
        {"at the end", LevelMode::HitAndRun, withX(5320.0f), false},
        {"jeep through", LevelMode::EscortJeep, jeepAt(5321.0f), true},
        {"jeep short", LevelMode::EscortJeep, jeepAt(5000.0f), false},
        {"no jeep", LevelMode::EscortJeep, jeepAt(std::nullopt), false},
        {"all gone", LevelMode::EliminateEverything, enemies(0, 0), true},
        {"one alive", LevelMode::EliminateEverything, enemies(1, 0), false},
        {"one planned", LevelMode::EliminateEverything, enemies(0, 1), false},
        {"bases gone", LevelMode::DestroyBases, bases(0, 0), true},
        {"base alive", LevelMode::DestroyBases, bases(1, 0), false},
        {"base planned", LevelMode::DestroyBases, bases(0, 1), false},
        {"boss dead", LevelMode::Boss, boss(true, false), true},
        {"boss alive", LevelMode::Boss, boss(true, true), false},
        {"boss not yet", LevelMode::Boss, boss(false, false), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameCore::GoalReached(LevelOf(c.Mode), c.World), c.Won) << c.Name;
    }
}

TEST(GameCoreLevelEndTest, StarRatingBoundaries) {
    // Each limit has a score on both sides: more than half gives two stars and more than 90
    // percent gives three. For a perfect level 999 of 1000 is not enough, but 9991 of 10000 is. A
    // maximum of 0 must not lead to a division and gives one star.
    struct Case {
        int Score, Max, Stars;
        bool Perfect;
    } cases[] = {
        {0, 0, 1, false},  // nothing to score: one star
        {50, 100, 1, false},   {51, 100, 2, false},   {90, 100, 2, false},    {91, 100, 3, false},
        {999, 1000, 3, false}, {1000, 1000, 3, true}, {9991, 10000, 3, true}, {0, 100, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuiHandler::StarsFor(c.Score, c.Max), c.Stars) << c.Score << "/" << c.Max;
        EXPECT_EQ(GuiHandler::IsPerfect(c.Score, c.Max), c.Perfect) << c.Score << "/" << c.Max;
    }
}

TEST(GameCoreLevelEndTest, TheDailyBonusIsPaidOncePerDayAndStoredStarsNeverDrop) {
    PersistantState state;
    state.NumStars = 7;
    state.DailyLevelComplete = 128640;
    // The bonus is 50 stars, so 7 becomes 57, and the day passed in is stored. The repeated call
    // with the same day finds it there and pays nothing.
    EXPECT_TRUE(GameCore::TakeDailyBonus(state, 314880));
    EXPECT_EQ(state.NumStars, 57);
    EXPECT_EQ(state.DailyLevelComplete, 314880);
    EXPECT_FALSE(GameCore::TakeDailyBonus(state, 314880));
    EXPECT_EQ(state.NumStars, 57);

    state.UnlockLevel(4, Campaign::Normal);
    EXPECT_FALSE(GameCore::StoreBestStars(state, 5, Campaign::Normal, 3));  // not unlocked
    // True means the stored rating went up. A lower or equal rating returns false and leaves the 2
    // in place until the 3 arrives.
    EXPECT_TRUE(GameCore::StoreBestStars(state, 4, Campaign::Normal, 2));
    EXPECT_FALSE(GameCore::StoreBestStars(state, 4, Campaign::Normal, 1));
    EXPECT_FALSE(GameCore::StoreBestStars(state, 4, Campaign::Normal, 2));
    EXPECT_EQ(state.GetLevel(4, Campaign::Normal)->Stars, 2);
    EXPECT_TRUE(GameCore::StoreBestStars(state, 4, Campaign::Normal, 3));
    EXPECT_EQ(state.GetLevel(4, Campaign::Normal)->Stars, 3);
}

TEST(GameCoreLevelEndTest, RepairKitsTargetChargesAndCrateSpecials) {
    // A kit restores 50 plus 10 for each upgrade level, so level 3 gives 80.
    EXPECT_FLOAT_EQ(GameCore::RepairKitHp(0), 50.0f);
    EXPECT_FLOAT_EQ(GameCore::RepairKitHp(3), 80.0f);
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(GameCore::RaisedTargetCharge(t), t + 1);
    // The charge target grows by one up to 5; an empty result at 5 means there is nothing left to
    // raise.
    EXPECT_EQ(GameCore::RaisedTargetCharge(5), std::nullopt);
    EXPECT_EQ(GameCore::SpecialOfPowerup(PowerupType::MM30), SpecialWeapon::MM30);
    EXPECT_EQ(GameCore::SpecialOfPowerup(PowerupType::Amraam), SpecialWeapon::Amraam);
    EXPECT_EQ(GameCore::SpecialOfPowerup(PowerupType::ClusterBombs), SpecialWeapon::ClusterBombs);
    EXPECT_EQ(GameCore::SpecialOfPowerup(PowerupType::Star), std::nullopt);
    EXPECT_EQ(GameCore::SpecialOfPowerup(PowerupType::Hp), std::nullopt);
}

TEST(GameCoreLevelEndTest, LoadoutOrderAndRechargeTargets) {
    // Works on a local copy of the aircraft and sets the weapon fields itself, so the expected
    // lists depend less on the catalogue's values.
    Aircraft a = F35::GetAircraft();
    a.StartMissiles = 0;
    a.Has30mm = true;
    a.HasMine = true;
    a.HasSraam = true;
    a.StartABomb = 2;
    a.HasCloak = a.HasGuidedBomb = a.HasStingers = a.HasAmraam = a.HasMultiNapalm = false;
    using W = SpecialWeapon;
    // A grant holds the weapon, its ammunition and, for weapons that recharge, a target charge.
    // The rocket is listed even with 0 missiles, and the vector comparison checks the order too.
    const std::vector<LoadoutGrant> levels = GameCore::LoadoutFor(a, GameMode::Levels, false);
    const std::vector<LoadoutGrant> expectedLevels{
        {W::Rocket, 0, std::nullopt},
        {W::ABomb, 2, std::nullopt},
        {W::MM30, 1, 1},
        {W::Mine, 1, 1},
        {W::Sraam, 1, 2},
    };
    EXPECT_EQ(levels, expectedLevels);
    // Endless puts the recharging MM30 and Mine before the ABomb, so the two modes cannot share
    // one expected list. With the last argument false, an endless level grants nothing.
    const std::vector<LoadoutGrant> endless = GameCore::LoadoutFor(a, GameMode::Endless, true);
    const std::vector<LoadoutGrant> expectedEndless{
        {W::Rocket, 0, std::nullopt}, {W::MM30, 1, 1},  {W::Mine, 1, 1},
        {W::ABomb, 2, std::nullopt},  {W::Sraam, 1, 2},
    };
    EXPECT_EQ(endless, expectedEndless);
    EXPECT_TRUE(GameCore::LoadoutFor(a, GameMode::Endless, false).empty());
}

}  // namespace
}  // namespace sortie
