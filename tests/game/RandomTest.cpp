/*
 * Pins the generator's sequence value by value, since a seed has to reproduce the same draws. A
 * data file supplies expected values for the different forms of draw, and the other tests state
 * the rules around them: seed sign, range limits, empty and reversed ranges, and seeding from the
 * clock. A generator carries its position in the sequence, so tests that compare generators draw
 * from them in step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/Random.h"

namespace sortie {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Every line of the reference file starts from a fresh generator: "raw SEED v...",
// "double SEED d...", "between SEED A B v...", "below SEED N v...".
TEST(RandomTest, MatchesIndependentReference) {
    const std::string path = std::string(SORTIE_TEST_DATA) + "/rand_reference.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot open " << path;

    std::set<std::string> kinds;
    std::set<int64_t> seeds;
    std::string line;
    int lineNo = 0;
    while (std::getline(file, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        SCOPED_TRACE("line " + std::to_string(lineNo) + ": " + line);
        std::istringstream in(line);
        std::string kind;
        int64_t seed = 0;
        ASSERT_TRUE(in >> kind >> seed);
        // Read as 64 bits and checked before the cast, so an out-of-range seed in the file fails
        // here instead of turning into another valid one.
        ASSERT_GE(seed, kMin);
        ASSERT_LE(seed, kMax);
        Random rand(static_cast<int32_t>(seed));
        int count = 0;
        if (kind == "double") {
            std::string text;
            while (in >> text) {
                // The comparison is exact, so the file's decimals need enough digits to identify a
                // single double.
                EXPECT_EQ(rand.NextDouble(), std::strtod(text.c_str(), nullptr)) << "value " << count;
                ++count;
            }
        } else {
            int64_t a = 0;
            int64_t b = 0;
            if (kind == "between") {
                ASSERT_TRUE(in >> a >> b);
            } else if (kind == "below") {
                ASSERT_TRUE(in >> b);
            } else {
                ASSERT_EQ(kind, "raw");
            }
            int64_t expected = 0;
            while (in >> expected) {
                int32_t actual = 0;
                if (kind == "raw") {
                    actual = rand.Next();
                } else if (kind == "below") {
                    actual = rand.Next(static_cast<int32_t>(b));
                } else {
                    actual = rand.Next(static_cast<int32_t>(a), static_cast<int32_t>(b));
                }
                EXPECT_EQ(actual, expected) << "value " << count;
                ++count;
            }
        }
        // Reading stops at the first token that does not parse; without this minimum a malformed
        // or shortened line could pass with hardly any comparisons.
        EXPECT_GE(count, 5);
        kinds.insert(kind);
        seeds.insert(seed);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"raw", "double", "between", "below"}));
    for (int64_t seed : {int64_t{0}, int64_t{1}, int64_t{99999}, int64_t{-5}, int64_t{kMin}}) {
        EXPECT_TRUE(seeds.count(seed)) << "reference lacks seed " << seed;
    }
}

// |seed| is what counts, and the smallest seed, which has no positive counterpart, acts as the
// largest one.
TEST(RandomTest, SeedSignIsIgnored) {
    const std::vector<std::pair<int32_t, int32_t>> pairs = {{5, -5}, {99999, -99999}, {kMin, kMax}};
    for (auto [a, b] : pairs) {
        Random x(a);
        Random y(b);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(x.Next(), y.Next()) << a << " vs " << b << " draw " << i;
        }
    }
}

// The rows include ranges of width one at both ends of int32, where only the minimum can come out,
// and the span from kMin to kMax, whose width of 4,294,967,295 does not fit int32.
TEST(RandomTest, DrawsStayInRange) {
    struct Case {
        int32_t seed;
        int32_t min;
        int32_t max;
    };
    const std::vector<Case> cases = {
        {0, 0, 1},   {1, -1, 0},       {7, kMin, kMax}, {kMin, kMin, kMin + 1}, {-5, kMax - 1, kMax},
        {42, -3, 4}, {99999, 0, kMax},
    };
    for (const Case& c : cases) {
        Random rand(c.seed);
        for (int i = 0; i < 5000; ++i) {
            const int32_t v = rand.Next(c.min, c.max);
            ASSERT_GE(v, c.min) << c.seed;
            ASSERT_LT(v, c.max) << c.seed;
        }
    }
    Random rand(3);
    for (int i = 0; i < 5000; ++i) {
        const int32_t raw = rand.Next();
        ASSERT_GE(raw, 0);
        ASSERT_LT(raw, kMax);
        const double d = rand.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int32_t below = rand.Next(kMax);
        ASSERT_GE(below, 0);
        ASSERT_LT(below, kMax);
    }
}

// With a negative width the scaling runs downward: a fraction in [0, 1) times -10 truncates toward
// zero to -9..0, so Next(10, 0) yields 1..10 and Next(-10) yields -9..0.
TEST(RandomTest, EmptyAndReversedRanges) {
    Random rand(11);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(rand.Next(0), 0);
        ASSERT_EQ(rand.Next(1), 0);
        ASSERT_EQ(rand.Next(17, 17), 17);
        const int32_t reversed = rand.Next(10, 0);
        ASSERT_LE(reversed, 10);
        ASSERT_GT(reversed, 0);
        const int32_t negative = rand.Next(-10);
        ASSERT_LE(negative, 0);
        ASSERT_GT(negative, -10);
    }
}

// Every form is one draw, and the double is a true quotient: multiplying by a rounded reciprocal
// differs in the last bit for a few draws in a thousand.
TEST(RandomTest, EveryFormIsOneDraw) {
    // Four generators with one seed advance side by side, so a form that used two draws would fall
    // out of step and fail on a later turn. For a quotient u of 0.375, Next(1000) gives 375 and
    // Next(-50, 50) gives -50 + 37 = -13, as the cast drops the fraction.
    Random raw(2024);
    Random unit(2024);
    Random below(2024);
    Random between(2024);
    for (int i = 0; i < 5000; ++i) {
        const double u = static_cast<double>(raw.Next()) / 2147483647.0;
        ASSERT_EQ(unit.NextDouble(), u) << "draw " << i;
        ASSERT_EQ(below.Next(1000), static_cast<int32_t>(u * 1000));
        ASSERT_EQ(between.Next(-50, 50), -50 + static_cast<int32_t>(u * 100));
    }
}

// An unseeded generator takes the clock service's seed, so a seed override makes it reproducible.
TEST(RandomTest, FromClockUsesTheClockSeed) {
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 9, 30));
    for (int32_t seed : {0, 99999, -5, kMin}) {
        clock.SetSeedOverride(seed);
        Random fromClock = Random::FromClock(clock);
        Random direct(seed);
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(fromClock.Next(), direct.Next()) << seed;
        }
    }
    clock.SetSeedOverride(std::nullopt);
    Random fromClock = Random::FromClock(clock);
    // ClockSeed is read after the generator was made, so the sequences agree only if the clock
    // gives the same seed both times; nothing here steps it in between.
    Random direct(clock.ClockSeed());
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(fromClock.Next(), direct.Next());
    }
}

}  // namespace
}  // namespace sortie
