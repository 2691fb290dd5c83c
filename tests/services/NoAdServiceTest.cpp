/*
 * Drives an advert service that has no advert to give, showing that its answers are held back
 * until Pump runs and then arrive in the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/NoAdService.h"

namespace sortie {
namespace {

TEST(NoAdServiceTest, InitialisesButNeverHasAnAdvert) {
    NoAdService ads;
    std::vector<std::string> log;
    ads.Initialize([&](bool ok) { log.push_back(ok ? "init ok" : "init failed"); });
    ads.Load("unit", [&](bool loaded, const std::string& detail) {
        log.push_back(std::string(loaded ? "loaded " : "not loaded ") + detail);
    });
    ads.Show({[&] { log.push_back("rewarded"); }, [&] { log.push_back("closed"); },
              [&](const std::string& error) { log.push_back("failed " + error); }});
    EXPECT_TRUE(log.empty()) << "completions wait for Pump";
    EXPECT_FALSE(ads.CanShow());

    ads.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"init ok", "not loaded no advert available",
                                             "failed no advert available"}));
    // Pump has to skip callbacks that were left empty. The count staying at three also shows that
    // answers already delivered are not repeated.
    ads.Show({});
    ads.Pump();
    EXPECT_EQ(log.size(), 3u) << "empty callbacks are fine";
}

}  // namespace
}  // namespace sortie
