// The flight view's interface on the real game scene: the announcements stay off the aircraft,
// and no two parts of the heads-up display cover each other, at every window shape, in every
// language, under every control method's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "../../soak/PilotRun.h"
#include "../../support/LayoutCheck.h"
#include "content/aircraft/ControlNotice.h"
#include "content/hud/SaveNotice.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/aircraft/Player.h"
#include "game/effects/LightController.h"
#include "game/hud/CeilingMarker.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/hud/LevelProgress.h"
#include "game/hud/LevelText.h"
#include "game/hud/ReplayBadge.h"
#include "game/hud/Tutorial.h"
#include "game/input/Joystick.h"
#include "game/weapons/SideController.h"

namespace sortie {
namespace {

using engine::RectF;
using engine::Vec2;
using soak::PilotRun;
using soak::RunStart;
using namespace layout_check;

constexpr int kSecond = PilotRun::kStepsPerSecond;

// About half the aircraft's picture either way, in design units: a rectangle reaching this box
// covers part of the aircraft, not only its centre.
constexpr Vec2 kAircraftHalf{60.0f, 30.0f};

// One part of the display: a widget and everything shown under it.
struct Element {
    std::string Name;
    const engine::Widget* Root = nullptr;
};

// Every text under the widget that is shown, with its name.
void ShownTexts(const engine::Widget& w, const std::string& path,
                std::vector<std::pair<std::string, const engine::Text*>>& out) {
    if (const auto* text = dynamic_cast<const engine::Text*>(&w); text != nullptr && Drawn(*text))
        out.emplace_back(path, text);
    for (const auto& child : w.Children()) {
        if (child->ActiveSelf())
            ShownTexts(*child, path + "/" + child->Name, out);
    }
}

// Every part of the flight view that can show, by name.
std::vector<Element> FlightHud(PilotRun& run) {
    const GuiHandler& gui = *run.Interface().Gui;
    const SideController& side = *gui.ActiveSideController;
    const Hud& hud = run.Interface();
    std::vector<Element> all = {
        {"score", side.ScoreText->Root},
        {"star count", side.StarDisplayController->StarText.Root},
        {"star icon", side.Root->FindChild("StarIcon")},
        {"health icon", side.Root->FindChild("HealthIcon")},
        {"health bar", side.HpBar->Root},
        {"enemy arrow", side.EnemyArrow},
        {"bomb button", side.BombButton},
        {"gun button", side.BulletButton},
        {"next weapon button", side.NextWeaponButton},
        {"pause button", gui.PauseButton},
        {"level title", gui.LevelTextView},
        {"tutorial card 0", gui.Tutorial->Tutorial0},
        {"tutorial card 1", gui.Tutorial->Tutorial1},
        {"tutorial card 2", gui.Tutorial->Tutorial2},
        {"go-back hint", gui.GoBackText},
        {"unit health bar", hud.Bar->Root},
        {"level progress", hud.Progress->Track},
        {"ceiling marker", hud.Ceiling->Root},
        {"replay badge", hud.Replay->Root},
        {"tap stick", &gui.Joystick->Stick()},
        {"left stick", &gui.LeftJoystick->Stick()},
        {"moving stick", &gui.MovingJoystick->Stick()},
    };
    for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i) {
        const auto weapon = static_cast<SpecialWeapon>(i);
        all.push_back({std::string(ToString(weapon)) + " button", side.SpecialButton(weapon)});
    }
    const auto lights = [&all](const char* name, const std::vector<LightController*>& row) {
        for (size_t i = 0; i < row.size(); ++i) all.push_back({name + std::to_string(i), row[i]});
    };
    lights("bomb light ", side.BombReloadController.Lights);
    lights("gun light ", side.MachineGunReloadController.Lights);
    lights("special light ", side.SpecialReloadController.Lights);
    for (const SaveNotice* notice : run.Engine().GetScene().FindComponents<SaveNotice>(true))
        all.push_back({"save notice", notice->Line.Root});
    for (const ControlNotice* notice : run.Engine().GetScene().FindComponents<ControlNotice>(true))
        all.push_back({"control notice", notice->Root});
    std::vector<Element> shown;
    for (const Element& e : all) {
        if (e.Root != nullptr && e.Root->ActiveInHierarchy())
            shown.push_back(e);
    }
    return shown;
}

Vec2 AircraftOnCanvas(PilotRun& run) {
    const engine::Canvas& canvas = run.Scene().Canvas();
    const Vec2 px = run.Engine().GetCamera().WorldToScreen(run.Core().GetPlayer()->Position(),
                                                           canvas.ScreenWidth(), canvas.ScreenHeight());
    return canvas.ScreenToCanvas(px);
}

RectF AircraftBox(PilotRun& run) {
    const Vec2 at = AircraftOnCanvas(run);
    return {at.x - kAircraftHalf.x, at.y - kAircraftHalf.y, 2.0f * kAircraftHalf.x, 2.0f * kAircraftHalf.y};
}

void SetWindow(PilotRun& run, int w, int h) {
    run.Engine().GetInput().SetScreenSize(w, h);
    // The canvas takes the window's size after the step.
    run.Step();
}

// Puts the aircraft `above` world units over the view's top edge, as it flies on.
void LiftAircraft(PilotRun& run, float above) {
    Player& player = *run.Core().GetPlayer();
    const engine::Camera& camera = run.Engine().GetCamera();
    engine::Vec3 at = player.Position();
    at.y = camera.Position.y + camera.HalfHeight + above;
    player.SetPosition(at);
}

PersistantState PlayerWith(ControlMethod method, bool tutorialPlayed) {
    PersistantState state = GamePersister::CreateNewGameState();
    state.ControlMethod = method;
    state.TutorialPlayed = tutorialPlayed;
    return state;
}

RunStart StartFor(PersistantState state, const std::string& language = {}) {
    RunStart start;
    start.State = std::move(state);
    start.Language = language;
    return start;
}

// The test pilot flies a first level through, for a new player (the tutorial's three cards) and
// for one who has seen the tutorial (the level's title). Neither ever reaches the aircraft.
TEST(FlightHudLayoutTest, TheTitleAndTheTutorialNeverCoverTheAircraft) {
    struct Case {
        const char* Name;
        bool TutorialPlayed;
    };
    for (const Case c : {Case{"new player", false}, Case{"tutorial seen", true}}) {
        SCOPED_TRACE(c.Name);
        PilotRun run({1, Campaign::Normal, GameMode::Levels},
                     std::string("cover-") + (c.TutorialPlayed ? "t" : "n"),
                     StartFor(PlayerWith(ControlMethod::LeftJoystick, c.TutorialPlayed)));
        SetWindow(run, 1280, 720);
        const GuiHandler& gui = *run.Interface().Gui;
        const LevelText& title = *run.Interface().Title;
        int titleSteps = 0;
        int cardSteps = 0;
        int flown = 0;
        for (; flown < 60 * kSecond && GameCore::State == GameState::Playing; ++flown) {
            run.Step();
            const RectF aircraft = AircraftBox(run);
            std::vector<Element> announcements;
            for (engine::Widget* card :
                 {gui.Tutorial->Tutorial0, gui.Tutorial->Tutorial1, gui.Tutorial->Tutorial2}) {
                if (card->ActiveInHierarchy())
                    announcements.push_back({card->Name, card});
            }
            cardSteps += announcements.empty() ? 0 : 1;
            if (gui.LevelTextView->ActiveInHierarchy() && title.LevelNumber.Front->TextColor.a > 0.0f) {
                announcements.push_back({"level title", gui.LevelTextView});
                ++titleSteps;
            }
            for (const Element& e : announcements) {
                const RectF covered = Covered(*e.Root);
                ASSERT_FALSE(covered.Overlaps(aircraft))
                    << e.Name << " " << Describe(covered) << " covers the aircraft " << Describe(aircraft)
                    << " at step " << flown;
            }
        }
        EXPECT_GT(flown, 20 * kSecond) << "the flight ended early";
        if (c.TutorialPlayed) {
            EXPECT_GT(titleSteps, 2 * kSecond);
            EXPECT_EQ(cardSteps, 0);
        } else {
            EXPECT_GT(cardSteps, 14 * kSecond);
        }
    }
}

// The marker shows exactly while the aircraft's centre is above the view, at the view's top
// edge over the aircraft, reading its height above the edge; above the soft ceiling in the
// warning colour.
TEST(FlightHudLayoutTest, TheCeilingMarkerShowsOnlyWhileTheAircraftIsAboveTheView) {
    PilotRun run({1, Campaign::Normal, GameMode::Levels}, "ceiling",
                 StartFor(PlayerWith(ControlMethod::LeftJoystick, true)));
    run.Pilot().Enabled = false;
    SetWindow(run, 1024, 768);
    run.Steps(kSecond);
    const CeilingMarker& marker = *run.Interface().Ceiling;
    const engine::Camera& camera = run.Engine().GetCamera();
    const engine::Canvas& canvas = run.Scene().Canvas();
    const float viewTop = canvas.ViewportRect().y + canvas.ViewportRect().h;
    struct Case {
        float Above;
        bool Shown;
    };
    for (const Case c : {Case{-40.0f, false}, Case{-2.0f, false}, Case{6.0f, true}, Case{30.0f, true},
                         Case{-60.0f, false}}) {
        SCOPED_TRACE(c.Above);
        LiftAircraft(run, c.Above);
        run.Step();
        const float y = run.Core().GetPlayer()->Position().y;
        const float above = y - (camera.Position.y + camera.HalfHeight);
        ASSERT_EQ(above > 0.0f, c.Shown) << "the aircraft moved too far in a step";
        EXPECT_EQ(marker.Showing(), c.Shown);
        EXPECT_EQ(marker.Root->ActiveInHierarchy(), c.Shown);
        if (!c.Shown)
            continue;
        EXPECT_EQ(marker.Height.Text, std::to_string(CeilingMarker::ShownHeight(above)));
        const RectF box = marker.Root->Rect();
        EXPECT_NEAR(box.y + box.h, viewTop, 0.5f);
        const float x = AircraftOnCanvas(run).x;
        EXPECT_GE(x, box.x);
        EXPECT_LE(x, box.x + box.w);
        const engine::Color color =
            y > Player::kSoftCeiling ? CeilingMarker::kWarningColor : CeilingMarker::kArrowColor;
        EXPECT_EQ(marker.Arrow->Tint, color);
        EXPECT_EQ(marker.Height.Front->TextColor, color);
    }
    // At the main menu nothing flies.
    run.Core().EndGameEnterMenu();
    run.Step();
    EXPECT_FALSE(marker.Showing());
}

// Every part the flight view can show at once, shown together in a flown level: none covers
// another, none leaves the window, no text leaves its box, and none but the ceiling marker (and a
// failed save's line at its foot) is in the aircraft's column.
TEST(FlightHudLayoutTest, NoTwoPartsOfTheDisplayOverlap) {
    struct Case {
        const char* Name;
        ControlMethod Method;
        sortie::Campaign Campaign;
        bool TutorialPlayed;
        bool Compact;
    };
    const Case cases[] = {
        {"keyboard, title", ControlMethod::Keyboard, Campaign::Normal, true, true},
        {"left stick, tutorial", ControlMethod::LeftJoystick, Campaign::Normal, false, false},
        {"tap to fly, escort", ControlMethod::TapToFly, Campaign::DailyMission, true, false},
        {"right stick, title", ControlMethod::Joystick, Campaign::Normal, true, false},
    };
    struct WindowSize {
        int W, H;
    };
    const WindowSize windows[] = {{1280, 720}, {1024, 768}, {1280, 800}, {1920, 1080}};
    for (const Case& c : cases) {
        for (const std::string& language : Languages()) {
            SCOPED_TRACE(std::string(c.Name) + ", " + language);
            PilotRun run({1, c.Campaign, GameMode::Levels}, std::string("overlap-") + language,
                         StartFor(PlayerWith(c.Method, c.TutorialPlayed), language));
            run.Pilot().Enabled = false;
            run.Steps(kSecond);
            ASSERT_EQ(GameCore::State, GameState::Playing);
            GuiHandler& gui = *run.Interface().Gui;
            SideController& side = *gui.ActiveSideController;
            const engine::Widget* buttons = side.Root->FindChild("Buttons");
            ASSERT_NE(buttons, nullptr);
            EXPECT_EQ(buttons->Scale.x < 1.0f, c.Compact);
            // Everything that can show at the same time, shown.
            gui.ShowGoBackText(true);
            HpBar& unitBar = *run.Interface().Bar;
            if (!unitBar.Root->ActiveSelf()) {
                unitBar.Show(true);
                unitBar.BossText->SetActive(true);
            }
            run.Engine().GetInput().SetStepFeed([](int64_t) {});
            for (SaveNotice* notice : run.Engine().GetScene().FindComponents<SaveNotice>(true))
                notice->Show(FileWriteError{EIO, "state.vsk: cannot write"});
            // The longest of what the control notice says.
            for (ControlNotice* notice : run.Engine().GetScene().FindComponents<ControlNotice>(true))
                notice->Show(ControlMethod::LeftJoystick);
            LiftAircraft(run, 10.0f);
            for (const WindowSize& size : windows) {
                SCOPED_TRACE(std::to_string(size.W) + "x" + std::to_string(size.H));
                SetWindow(run, size.W, size.H);
                LiftAircraft(run, 10.0f);
                run.Step();
                // The game sets these two every step from what is left behind and what is carried.
                side.SetEnemyArrow(true);
                side.NextWeaponButton->SetActive(true);
                const std::vector<Element> shown = FlightHud(run);
                std::vector<std::string> names;
                for (const Element& e : shown) names.push_back(e.Name);
                for (const char* must :
                     {"score", "health icon", "health bar", "pause button", "unit health bar",
                      "level progress", "ceiling marker", "replay badge", "go-back hint", "enemy arrow",
                      "next weapon button", "control notice"}) {
                    EXPECT_NE(std::find(names.begin(), names.end(), must), names.end())
                        << must << " is not shown";
                }
                const char* announcement = c.TutorialPlayed ? "level title" : "tutorial card 0";
                EXPECT_NE(std::find(names.begin(), names.end(), announcement), names.end()) << announcement;
                // The later cards' texts, wrapped when the tutorial began, fit their boxes too.
                const std::vector<const engine::Widget*> laterCards =
                    c.TutorialPlayed ? std::vector<const engine::Widget*>{}
                                     : std::vector<const engine::Widget*>{gui.Tutorial->Tutorial1,
                                                                          gui.Tutorial->Tutorial2};
                for (const engine::Widget* card : laterCards) {
                    for (const char* part : {"Title/Front", "Text/Front"}) {
                        const auto* text = card->FindChild<engine::Text>(part);
                        ASSERT_NE(text, nullptr) << card->Name << " " << part;
                        EXPECT_TRUE(Inside(DrawnText(*text), text->Rect()))
                            << card->Name << "/" << part << " \"" << text->GetText() << "\" leaves its box";
                    }
                }

                const engine::Canvas& canvas = run.Scene().Canvas();
                const RectF window{0.0f, 0.0f, canvas.Size().x, canvas.Size().y};
                const RectF view = canvas.ViewportRect();
                const float aircraftX = AircraftOnCanvas(run).x;
                const RectF column{aircraftX - kAircraftHalf.x, view.y, 2.0f * kAircraftHalf.x, view.h};
                std::vector<RectF> covered;
                for (const Element& e : shown) covered.push_back(Covered(*e.Root));
                for (size_t i = 0; i < shown.size(); ++i) {
                    EXPECT_TRUE(Inside(covered[i], window)) << shown[i].Name << " " << Describe(covered[i]);
                    // The marker belongs there; a failed save's line, a few seconds long, may
                    // cross the column's foot, where the ground is.
                    if (shown[i].Name != "ceiling marker" && shown[i].Name != "save notice") {
                        EXPECT_FALSE(covered[i].Overlaps(column))
                            << shown[i].Name << " " << Describe(covered[i]) << " is in the aircraft's column";
                    }
                    for (size_t j = i + 1; j < shown.size(); ++j) {
                        EXPECT_FALSE(covered[i].Overlaps(covered[j]))
                            << shown[i].Name << " " << Describe(covered[i]) << " overlaps " << shown[j].Name
                            << " " << Describe(covered[j]);
                    }
                    std::vector<std::pair<std::string, const engine::Text*>> texts;
                    ShownTexts(*shown[i].Root, shown[i].Name, texts);
                    for (const auto& [path, text] : texts) {
                        EXPECT_TRUE(Inside(DrawnText(*text), text->Rect()))
                            << path << " \"" << text->GetText() << "\" " << Describe(DrawnText(*text))
                            << " leaves its box " << Describe(text->Rect());
                    }
                }
            }
            run.Engine().GetInput().SetStepFeed(nullptr);
        }
    }
}

}  // namespace
}  // namespace sortie
