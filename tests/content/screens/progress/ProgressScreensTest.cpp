/*
 * Opens five progress screens one after another in a single world and measures each at five window
 * sizes, from 4:3 to wider than 16:9. The canvas walk hands over every visited widget with its
 * placed rectangle, which must lie inside the viewport with half a unit of slack for rounding. The
 * screens share one canvas, so each round ends by switching all their roots off before the next
 * screen opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProgressFixture.h"
#include "content/screens/progress/AircraftMenu.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/LeaderboardScreen.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "game/gui/MainMenu.h"

namespace sortie {
namespace {

TEST(ProgressScreensTest, EveryScreenFitsTheViewOnEveryWindowShape) {
    testing::ProgressWorld world("layout");
    ProgressScreens& s = world.screens;
    // These screens come after a flight, never over the main menu the world starts on.
    world.ui.Screens.MainMenu->Hide();
    world.Pilot().Level = 2;
    const struct {
        const char* Name;
        std::function<void()> Open;
    } screens[] = {
        {"end", [&] { world.gui->SetGameOver(0, 10, true, 3); }},
        {"upgrades",
         [&] {
             s.Upgrades->UpdateVisuals(*GameCore::AircraftState);
             s.Upgrades->Show();
         }},
        {"perks",
         [&] {
             s.Perks->UpdateVisuals();
             s.Perks->Show();
         }},
        {"hangar", [&] { s.AircraftPages[2]->Show(); }},
        {"boards", [&] { s.Leaderboards->Open(); }},
    };
    const struct {
        int W, H;
    } windows[] = {{1280, 720}, {3840, 2160}, {1920, 1200}, {1024, 768}, {2400, 1080}};
    for (const auto& screen : screens) {
        // A screen is opened once and then only the window changes, so the later sizes also test
        // that an open screen lays itself out anew.
        screen.Open();
        // The perk offer of the end screen comes with the first transfer tick.
        for (int i = 0; i < 40; ++i) s.GameEnd->Advance(1.0f / 300.0f);
        for (const auto& w : windows) {
            world.canvas.SetScreenSize(w.W, w.H);
            const engine::RectF view = world.canvas.ViewportRect();
            int seen = 0;
            world.canvas.Walk([&](engine::Widget& widget, const engine::WidgetTransform& at, const auto&) {
                const engine::RectF r = at.Rect();
                // Full-screen layers may cover the bars; everything else stays in the view.
                if (r.w < view.w - 1.0f || r.h < view.h - 1.0f) {
                    // Counts the widgets that were really compared. Without the check after the
                    // walk, a screen that failed to open would pass with nothing measured.
                    ++seen;
                    EXPECT_GE(r.x, view.x - 0.5f)
                        << screen.Name << " " << widget.Name << " " << w.W << "x" << w.H;
                    EXPECT_GE(r.y, view.y - 0.5f) << screen.Name << " " << widget.Name;
                    EXPECT_LE(r.x + r.w, view.x + view.w + 0.5f) << screen.Name << " " << widget.Name;
                    EXPECT_LE(r.y + r.h, view.y + view.h + 0.5f) << screen.Name << " " << widget.Name;
                }
                return true;
            });
            EXPECT_GT(seen, 10) << screen.Name;
        }
        // A root left active would be walked again and its widgets reported under the next
        // screen's name.
        for (engine::Widget* root : {s.GameEnd->Root, s.Upgrades->Root, s.Perks->Root,
                                     s.AircraftPages[2]->Root, s.Leaderboards->Root})
            root->SetActive(false);
    }
}

}  // namespace
}  // namespace sortie
