/*
 * Checks how the statistics screen turns the saved record into text; both functions are static, so
 * no screen is built.
 */
#include <gtest/gtest.h>

#include "game/gui/StatisticsScreen.h"
#include "game/persistence/PersistantState.h"

namespace sortie {
namespace {

TEST(StatisticsScreen, DurationAsHoursMinutesSeconds) {
    // Hours are not padded and may pass two digits: 363599 is 100 * 3600 + 59 * 60 + 59. A
    // negative time reads as zero.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {61, "0:01:01"}, {3600, "1:00:00"}, {363599, "100:59:59"}, {-5, "0:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StatisticsScreen::Duration(seconds), text) << seconds;
}

// The record's own counters, each under its line.
TEST(StatisticsScreen, LinesReadTheRecord) {
    PersistantState s;
    // 3725 is 3600 + 2 * 60 + 5, hence 1:02:05 below.
    s.PlayerStats.SecondsPlayed = 3725;
    s.PlayerStats.Deaths = 17;
    s.PlayerStats.AdsWatched = 4;
    s.HighScoreSlow = 1200;
    s.HighScoreMedium = 3400;
    s.HighScoreFast = 560;
    s.PilotState.Level = 9;
    // The vectors are compared whole, so the order of the lines counts too.
    const std::vector<StatisticsScreen::Line> expected = {{"StatsTimePlayed", "1:02:05"},
                                                          {"StatsDeaths", "17"},
                                                          {"StatsAdverts", "4"},
                                                          {"StatsBestScore", "1200 / 3400 / 560"},
                                                          {"StatsPilotLevel", "9"}};
    EXPECT_EQ(StatisticsScreen::Lines(s), expected);
}

}  // namespace
}  // namespace sortie
