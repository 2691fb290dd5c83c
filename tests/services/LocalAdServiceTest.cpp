/*
 * Drives the local advert service on a clock the tests step by hand, so a break of several seconds
 * passes without waiting. Load, and a Show that cannot go ahead, are answered in a later Pump,
 * which also moves the countdown on; a test therefore advances the clock, pumps, and then compares
 * the recorded callbacks. The first fixture covers loading, paying, skipping and failing on a bare
 * widget. The second puts a canvas, an event system and two linked buttons under the card to check
 * who holds the selection and where presses go.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSkin.h"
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

    // The stepped clock runs 300 steps to the second, so 2.5 becomes 750 steps. The whole span is
    // crossed before a single Pump, so the service has to cope with one large jump.
    void Seconds(double s) {
        clock.AdvanceSteps(static_cast<int64_t>(s * 300.0));
        ads.Pump();
    }
    // The callback writes to locals by reference, so it has to run in the Pump below, before this
    // returns. The result is what the service answered, which is false when it has no advert to
    // give.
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

    // Declared before the service, which is built on the clock and attached to the root, so both
    // outlive it when members are destroyed in reverse order.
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
    // The count is rounded up: 5 at the start, and after 2.5 seconds the remaining 2.5 reads as 3.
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
    // The click closes the break at once, with no Pump in between. The ten seconds that follow
    // outlast the five-second break and show that a skipped one does not pay late.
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
    // The switch is asked again on each query rather than remembered, so changing the captured
    // flag takes effect without telling the service.
    ads.AdvertsEnabled = [&] { return enabled; };
    ASSERT_TRUE(LoadNow());
    enabled = false;
    EXPECT_FALSE(ads.CanShow());  // a loaded advert is not shown once they are off
    EXPECT_FALSE(LoadNow());
    ads.Show(Recording());
    ads.Pump();
    // With adverts off the failure carries kNoAdvert, where a plain missing load gives kNotLoaded.
    EXPECT_EQ(events, (std::vector<std::string>{std::string("failed: ") + LocalAdService::kNoAdvert}));
    enabled = true;
    EXPECT_TRUE(LoadNow());
}

// The card is modal for the pad and keyboard: the selection moves onto its skip button and cannot
// leave it, what tries to take it is put back, the pad's presses go to the card (back skips), and
// when the break is over the selection is where it was.
class ModalBreakTest : public ::testing::Test {
protected:
    // The two buttons are linked left and right so that an arrow key would move between them if
    // the card let go. Load takes a null callback here, and the one Pump leaves an advert ready
    // for each test.
    ModalBreakTest()
        : clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0))), ads(clock) {
        events.AddCanvas(canvas);
        below = &canvas.Root().AddChild<engine::Button>("Below");
        other = &canvas.Root().AddChild<engine::Button>("Other");
        other->AnchoredPosition = engine::Vec2(300.0f, 0.0f);
        below->Right = other;
        other->Left = below;
        below->OnClick = [this] { ++belowClicks; };
        ads.AttachOverlay(canvas.Root());
        ads.Events = &events;
        // Reading the back press also clears it, so one press is reported to the service once. The
        // counter shows whether the service is still taking the pad.
        ads.SwallowPad = [this] {
            ++swallows;
            return std::exchange(backPressed, false);
        };
        ads.Load("unit", nullptr);
        ads.Pump();
    }
    // One step of the interface: the service's pump first, as the game core does it.
    void Step(engine::Key held = engine::Key::Unknown) {
        // The key goes down before BeginStep and up after EndStep, so it counts as held for
        // exactly this step.
        if (held != engine::Key::Unknown)
            input.OnKeyDown(held);
        input.BeginStep();
        ads.Pump();
        events.Update();
        input.EndStep();
        if (held != engine::Key::Unknown)
            input.OnKeyUp(held);
    }
    AdShowCallbacks Noted() {
        AdShowCallbacks cb;
        cb.OnRewarded = [this] { noted.push_back("reward"); };
        cb.OnClosed = [this] { noted.push_back("closed"); };
        return cb;
    }

    engine::ClockService clock;
    engine::Input input;
    engine::Canvas canvas;
    engine::EventSystem events{input};
    LocalAdService ads;
    engine::Button* below = nullptr;
    engine::Button* other = nullptr;
    int belowClicks = 0;
    int swallows = 0;
    bool backPressed = false;
    std::vector<std::string> noted;
};

TEST_F(ModalBreakTest, TheSelectionStaysOnTheCardAndComesBackAfter) {
    events.SetSelected(below);
    ads.Show(Noted());
    EXPECT_EQ(events.Selected(), ads.SkipButton());
    Step(engine::Key::Right);
    Step(engine::Key::Left);
    EXPECT_EQ(events.Selected(), ads.SkipButton());
    // A screen under the card hands the pad a default: the card takes it back before it counts.
    events.SetSelected(other);
    // Pump runs ahead of the event system's Update, so the selection is back on skip before a key
    // of that step could reach the other button.
    Step();
    EXPECT_EQ(events.Selected(), ads.SkipButton());
    EXPECT_GT(swallows, 0);
    Step(engine::Key::Enter);
    EXPECT_EQ(noted, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(events.Selected(), below);
}

TEST_F(ModalBreakTest, ThePadsBackSkipsAndNothingIsTakenOnceItIsOver) {
    events.SetSelected(below);
    ads.Show(Noted());
    Step();
    backPressed = true;
    Step();
    EXPECT_EQ(noted, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(events.Selected(), below);
    // Counted after the step that closed the break, since that step may still have taken the pad.
    const int during = swallows;
    Step();
    EXPECT_EQ(swallows, during) << "the pad is the game's again";
}

TEST_F(ModalBreakTest, WithoutASelectionNoneIsMade) {
    ads.Show(Noted());
    Step();
    EXPECT_EQ(events.Selected(), nullptr);
    // Six seconds, or 1800 steps, which is past the end of the five-second break.
    clock.AdvanceSteps(6 * 300);
    Step();
    EXPECT_EQ(noted, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(events.Selected(), nullptr);
}

// On a canvas the card is the interface's framed panel and skip its bevelled button, pressed and
// selected looks included; away from one they keep their flat colours.
TEST_F(ModalBreakTest, TheCardWearsTheSkinsPanelAndButton) {
    const engine::UiSkin& skin = canvas.Skin();
    auto* card = ads.Overlay()->FindChild<engine::Image>("Card");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->SpriteRef);
    EXPECT_EQ(card->SpriteRef->Tex, skin.Panel.Tex);
    EXPECT_EQ(card->Slice, skin.PanelSlice);
    const engine::Button& skip = *ads.SkipButton();
    ASSERT_TRUE(skip.SpriteRef && skip.PressedSprite && skip.FocusSprite);
    EXPECT_EQ(skip.SpriteRef->Tex, skin.Button.Tex);
    EXPECT_EQ(skip.PressedSprite->Tex, skin.ButtonPressed.Tex);
    EXPECT_EQ(skip.FocusSprite->Tex, skin.Focus.Tex);
    EXPECT_NE(skip.Tint, engine::Color::White()) << "the button keeps a colour of its own";
    // The countdown strip is a rounded bar that shortens, so its ends stay round.
    auto* track = card->FindChild<engine::Image>("Track");
    ASSERT_NE(track, nullptr);
    auto* strip = track->FindChild<engine::Image>("Fill");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->SpriteRef);
    EXPECT_EQ(strip->SpriteRef->Tex, skin.Button.Tex);
    ads.Show(Noted());
    // A quarter of the break has gone, so the strip should be three quarters of the track's width.
    // Its size changes while its scale stays at one, because scaling would squash the rounded
    // ends.
    clock.AdvanceSteps(static_cast<int64_t>(ads.BreakSeconds * 0.25f * 300.0f));
    Step();
    EXPECT_NEAR(strip->Size.x, track->Size.x * 0.75f, 1.0f);
    EXPECT_EQ(strip->Scale, engine::Vec2(1.0f, 1.0f));

    // A plain widget has no canvas above it and so no skin to take sprites from.
    engine::Widget loose;
    LocalAdService detached(clock);
    detached.AttachOverlay(loose);
    EXPECT_FALSE(detached.Overlay()->FindChild<engine::Image>("Card")->SpriteRef);
    EXPECT_FALSE(detached.SkipButton()->SpriteRef);
}

}  // namespace
}  // namespace sortie
