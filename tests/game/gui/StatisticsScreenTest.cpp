/*
 * Checks the texts the statistics screen makes from a saved record: the playing time, the list of
 * labelled lines and the best scores. The functions are called on the class with plain values or a
 * PersistantState, so no screen or world is built. Only the words for the slow and fast speeds
 * come from outside, from the shared Localizer.
 */
#include <gtest/gtest.h>

#include "game/gui/StatisticsScreen.h"
#include "game/persistence/PersistantState.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

class StatisticsScreenTest : public ::testing::Test {
protected:
    // The Localizer is shared by the whole process, so the table set here is cleared again in the
    // destructor to keep its words out of other tests.
    StatisticsScreenTest() {
        Localizer::Shared().SetTable("en", "StatsSpeedSlow=slow\nStatsSpeedFast=fast\n");
    }
    ~StatisticsScreenTest() override { Localizer::Shared().Clear(); }
};

TEST_F(StatisticsScreenTest, DurationAsHoursMinutesSeconds) {
    // Hours are neither padded nor limited: 363599 is 100 * 3600 + 59 * 60 + 59. A negative time
    // reads as zero.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0:00:00"}, {59, "0:00:59"}, {61, "0:01:01"}, {3600, "1:00:00"}, {363599, "100:59:59"}, {-5, "0:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StatisticsScreen::Duration(seconds), text) << seconds;
}

// The record's own counters, each under its line.
TEST_F(StatisticsScreenTest, LinesReadTheRecord) {
    PersistantState s;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The order of the lines is compared as well
    // as their text.
    s.PlayerStats.SecondsPlayed = 3725;
    s.PlayerStats.Deaths = 17;
    s.PlayerStats.AdsWatched = 4;
    s.HighScoreSlow = 1200;
    s.HighScoreMedium = 3400;
    s.HighScoreFast = 560;
    s.PilotState.Level = 9;
    const std::vector<StatisticsScreen::Line> expected = {{"StatsTimePlayed", "1:02:05"},
                                                          {"StatsDeaths", "17"},
                                                          {"StatsAdverts", "4"},
                                                          {"StatsBestScore", "3400 (slow 1200, fast 560)"},
                                                          {"StatsPilotLevel", "9"}};
    EXPECT_EQ(StatisticsScreen::Lines(s), expected);
}

// The normal speed's best alone for a record that never played at another speed; any other
// speed's best is named beside it.
TEST_F(StatisticsScreenTest, BestScoresNameTheSpeedTheyWereMadeAt) {
    const struct {
        int32_t Slow, Medium, Fast;
        const char* Text;
    } cases[] = {
        {0, 0, 0, "0"},
        {0, 3400, 0, "3400"},
        {1200, 3400, 0, "3400 (slow 1200)"},
        {0, 3400, 560, "3400 (fast 560)"},
        {1200, 0, 560, "0 (slow 1200, fast 560)"},
    };
    // The normal speed's score leads even when it is 0, as in the last case; a slow or fast score
    // of 0 is left out.
    for (const auto& c : cases) {
        PersistantState s;
        s.HighScoreSlow = c.Slow;
        s.HighScoreMedium = c.Medium;
        s.HighScoreFast = c.Fast;
        EXPECT_EQ(StatisticsScreen::BestScores(s), c.Text);
    }
}

}  // namespace
}  // namespace sortie
