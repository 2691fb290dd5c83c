/*
 * Walks the rank table to check that titles follow the level number and that no two ranks share an
 * insignia.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/RankTable.h"

namespace sortie {
namespace {

TEST(RankTableTest, EveryRankHasItsOwnTitleAndInsignia) {
    std::vector<RankInsignia> seen;
    for (int level = 1; level <= RankTable::kRanks; ++level) {
        EXPECT_EQ(RankTable::TitleKey(level), "Rank" + std::to_string(level));
        const RankInsignia r = RankTable::Insignia(level);
        for (const RankInsignia& other : seen) EXPECT_FALSE(other == r) << "rank " << level;
        seen.push_back(r);
    }
    // Levels outside the table are clamped: 0 gives the first rank and 40 the last, 33.
    EXPECT_EQ(RankTable::TitleKey(0), "Rank1");
    EXPECT_EQ(RankTable::TitleKey(40), "Rank33");
    EXPECT_EQ(RankTable::Insignia(1).Chevrons, 1);
    EXPECT_TRUE(RankTable::Insignia(33).Wreath);
}

}  // namespace
}  // namespace sortie
