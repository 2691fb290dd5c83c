#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "services/LocalAdService.h"

namespace sortie {
namespace {

class LocalAdServiceTest : public ::testing::Test {
protected:
    LocalAdServiceTest()
        : clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0))), ads(clock) {
        ads.AttachOverlay(root);
    }

    void Seconds(double s) {
        clock.AdvanceSteps(static_cast<int64_t>(s * 300.0));
        ads.Pump();
    }
    bool LoadNow() {
        bool answered = false;
        bool ok = false;
        ads.Load("unit", [&](bool loaded, const std::string&) {
            answered = true;
            ok = loaded;
        });
        EXPECT_FALSE(answered);  // never inside the request
        EXPECT_FALSE(ads.CanShow());
        ads.Pump();
        EXPECT_TRUE(answered);
        return ok;
    }
    AdShowCallbacks Recording() {
        AdShowCallbacks cb;
        cb.OnRewarded = [this] { events.push_back("reward"); };
        cb.OnClosed = [this] { events.push_back("closed"); };
        cb.OnFailed = [this](const std::string& e) { events.push_back("failed: " + e); };
        return cb;
    }

    engine::ClockService clock;
    engine::Widget root;
    LocalAdService ads;
    std::vector<std::string> events;
};

TEST_F(LocalAdServiceTest, ABreakCountsDownThenPaysAndCloses) {
    ASSERT_TRUE(LoadNow());
    EXPECT_TRUE(ads.CanShow());
    ads.SetRewardDescription("50 stars");
    ads.Show(Recording());
    EXPECT_TRUE(ads.Showing());
    EXPECT_TRUE(ads.Overlay()->ActiveSelf());
    EXPECT_FALSE(ads.CanShow());  // used up
    EXPECT_EQ(ads.SecondsLeft(), 5);
    Seconds(2.5);
    EXPECT_EQ(ads.SecondsLeft(), 3);
    EXPECT_TRUE(events.empty());
    Seconds(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(ads.Showing());
    EXPECT_FALSE(ads.Overlay()->ActiveSelf());
}

TEST_F(LocalAdServiceTest, SkippingClosesWithoutTheReward) {
    ASSERT_TRUE(LoadNow());
    ads.Show(Recording());
    Seconds(1.0);
    ads.SkipButton()->Click();
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    Seconds(10.0);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(LocalAdServiceTest, ShowingWithoutAnAdvertFailsLater) {
    ads.Show(Recording());
    EXPECT_TRUE(events.empty());
    ads.Pump();
    EXPECT_EQ(events, (std::vector<std::string>{std::string("failed: ") + LocalAdService::kNotLoaded}));
    EXPECT_FALSE(ads.Showing());
}

TEST_F(LocalAdServiceTest, AdvertsOffMeansNoneIsEverReady) {
    bool enabled = true;
    ads.AdvertsEnabled = [&] { return enabled; };
    ASSERT_TRUE(LoadNow());
    enabled = false;
    EXPECT_FALSE(ads.CanShow());  // a loaded advert is not shown once they are off
    EXPECT_FALSE(LoadNow());
    ads.Show(Recording());
    ads.Pump();
    EXPECT_EQ(events, (std::vector<std::string>{std::string("failed: ") + LocalAdService::kNoAdvert}));
    enabled = true;
    EXPECT_TRUE(LoadNow());
}

}  // namespace
}  // namespace sortie
