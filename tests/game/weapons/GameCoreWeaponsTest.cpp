/*
 * Drives the weapon controls of a running game from the input side and checks what gets launched.
 * Most tests build an ArmedRun, which boots the real core, gives the player a side panel with
 * known ammunition and swaps in a launcher that records launches. A test then queues a key, mouse,
 * pad or button press, steps the engine so that the press is handled, and reads the recorded
 * launches and the selected special weapon. The last test builds the whole game interface instead,
 * to check which panel layout each control method brings up. Control method and key bindings are
 * static state, so they are set before a run starts and reset between cases where they would leak.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../core/IdlePad.h"
#include "../core/RealCoreRig.h"
#include "RecordingLauncher.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/run/GameInterface.h"
#include "content/screens/UiArt.h"
#include "content/weapons/SidePanelLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/input/GameControls.h"
#include "game/input/IGamePadController.h"
#include "game/weapons/SideController.h"
#include "services/LocalGameService.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using W = SpecialWeapon;

// Past the 200 ms input gate and the level start's short pause.
constexpr int kSettleSteps = 150;

// The process id keeps test programs running side by side apart, and the counter separates calls
// within one process. The caller deletes the folder when done.
fs::path FreshFolder() {
    static int counter = 0;
    const fs::path folder = fs::temp_directory_path() / ("sortie-weapons-" + std::to_string(::getpid()) +
                                                         "-" + std::to_string(++counter));
    // Process ids get reused, so an earlier run that ended early may have left a folder of this
    // name; its old files must not be loaded here.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A pad whose presses the test queues; each Pop reports a queued press once.
class ScriptedPad : public core_test::IdlePad {
public:
    // Tests set these directly, often through a pointer to member. A flag holds one press at most:
    // setting it twice before the game pops it still counts as one.
    bool A = false, B = false, X = false, Y = false, Start = false;
    bool PopA() override { return Take(A); }
    bool PopB() override { return Take(B); }
    bool PopX() override { return Take(X); }
    bool PopY() override { return Take(Y); }
    bool PopStart() override { return Take(Start); }

private:
    // Takes the flag by reference and clears it while returning the old value, so a second Pop in
    // the next frame returns false. A flag that is still true afterwards means the game never
    // asked for that button.
    static bool Take(bool& pressed) {
        const bool was = pressed;
        pressed = false;
        return was;
    }
};

// A run of level 1 through the real core with a side panel whose controllers the player uses,
// and a recording launcher in place of the object manager's.
class ArmedRun : public core_test::RealCoreRig {
public:
    // Builds the run in a fixed order: panel and buttons, boot, control method, level start, then
    // the wiring of the player. The player is fetched only after StartGame, and the reload
    // controllers get their ammunition last, so that starting the level can't overwrite it.
    explicit ArmedRun(ControlMethod method)
        : RealCoreRig("weapons") {
        // The scene owns the panel component, while its buttons are children of the root widget
        // held by this object.
        side = &eng->GetScene().CreateObject("SidePanel").AddComponent<SideController>();
        side->BombButton = &Add("Bomb");
        side->BulletButton = &Add("Bullet");
        side->NextWeaponButton = &Add("Next");
        side->RocketButton = &Add("Rocket");
        side->NapalmButton = &Add("Napalm");
        side->MiniRocketsButton = &Add("MiniRockets");
        side->ClusterBombsButton = &Add("ClusterBombs");
        side->MM30Button = &Add("MM30");
        side->SideWindersButton = &Add("SideWinders");
        side->CloakButton = &Add("Cloak");
        side->ABombButton = &Add("ABomb");
        side->MineButton = &Add("Mine");
        side->GuidedBombButton = &Add("GuidedBomb");
        side->MultiNapalmButton = &Add("MultiNapalm");
        side->SraamButton = &Add("Sraam");
        side->AmraamButton = &Add("Amraam");
        BootOptions boot;
        // Hands the core pointers to this object's pad and a lambda that captures this, so the
        // object must stay where it is for as long as the core runs.
        boot.Scene = [this](GameCore& c) {
            c.PlayerTemplate = MakePlayerTemplate(nullptr, nullptr);
            c.GamePadController = &pad;
            c.PauseClicked = [this] { ++pauseClicks; };
        };
        core = &BootGame(*eng, Services(), boot);
        side->GameCore = core;
        core->ActiveSideController = side;
        // Set after the boot and before StartGame, so that the level begins with the control
        // method under test.
        GameCore::PersistantState.ControlMethod = method;
        core->StartGame(1, GameMode::Levels);
        Player& p = *core->GetPlayer();
        p.BombReloadController = &side->BombReloadController;
        p.MachineGunReloadController = &side->MachineGunReloadController;
        p.SpecialWeaponReloadController = &side->SpecialReloadController;
        p.Launcher = &launcher;
        // Room for five but only one loaded: a single bomb empties the rack, and a single burst
        // empties the belt. The pad test relies on that to get both empty.
        side->BombReloadController.SetMaxCapacity(5);
        side->BombReloadController.SetCapacity(1);
        side->MachineGunReloadController.SetMaxCapacity(5);
        side->MachineGunReloadController.SetCapacity(1);
        side->SpecialReloadController.SetMaxCapacity(5);
        // Giving a weapon also selects it, so the order counts: Rocket comes last and is the
        // current weapon in the tests, and moving on to the next weapon leads to Napalm.
        side->GiveSpecial(W::Napalm, 1);
        side->GiveSpecial(W::Rocket, 2);
        eng->RunSteps(kSettleSteps);
        // Drops whatever was launched while the level settled, so the first entry belongs to the
        // test's own input.
        launcher.Launches.clear();
    }
    ~ArmedRun() {
        // Shut down here and not in the base class: root, pad and launcher are destroyed before
        // the base destructor runs, and the running game still holds pointers to them.
        Shutdown();
    }
    // A copy would have its own pad and launcher while the core and player went on using those of
    // the first object.
    ArmedRun(const ArmedRun&) = delete;
    ArmedRun& operator=(const ArmedRun&) = delete;

    engine::Input& In() { return eng->GetInput(); }
    void Steps(int n) { eng->RunSteps(n); }
    // The first launch was of `kind`; with an empty kind, nothing was launched.
    testing::AssertionResult FirstLaunchIs(const std::string& kind) const {
        if (launcher.Launches.empty()) {
            if (kind.empty())
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "nothing launched, expected " << kind;
        }
        if (kind.empty())
            return testing::AssertionFailure() << "launched " << launcher.Launches[0].Kind << ", expected nothing";
        // Only the first launch is compared, because a burst weapon adds several more behind it.
        if (launcher.Launches[0].Kind != kind)
            return testing::AssertionFailure() << "launched " << launcher.Launches[0].Kind << ", expected " << kind;
        return testing::AssertionSuccess();
    }

    engine::Widget root;
    ScriptedPad pad;
    RecordingLauncher launcher;
    // Points into the scene, and core below points to the booted game; this object deletes neither
    // of them directly.
    SideController* side = nullptr;
    GameCore* core = nullptr;
    int pauseClicks = 0;

private:
    // The root keeps the button as a child, so the returned reference stays good for as long as
    // root does.
    engine::Button& Add(const char* name) { return root.AddChild<engine::Button>(name); }
};

TEST(GameCoreWeaponsTest, KeyboardAndMouseFireButtons) {
    using engine::Key;
    using engine::MouseButton;
    struct Case {
        const char* Name;
        std::function<void(engine::Input&)> Press;
        std::string Kind;  // the launch it makes; empty: none
        W Selected;        // the special weapon afterwards
    };
    // The inner lambda captures the key by value because it is called later from the table, when
    // the helper's parameter is gone.
    const auto key = [](Key k) { return [k](engine::Input& in) { in.OnKeyDown(k); }; };
    const auto mouse = [](MouseButton b) { return [b](engine::Input& in) { in.OnMouseButton(b, true); }; };
    const Case cases[] = {
        {"B", key(Key::B), "Bomb", W::Rocket},
        {"right mouse", mouse(MouseButton::Right), "Bomb", W::Rocket},
        {"space", key(Key::Space), "Bullet", W::Rocket},
        {"left mouse", mouse(MouseButton::Left), "Bullet", W::Rocket},
        {"left shift", key(Key::LeftShift), "Rocket", W::Rocket},
        {"right shift", key(Key::RightShift), "Rocket", W::Rocket},
        {"middle mouse", mouse(MouseButton::Middle), "Rocket", W::Rocket},
        {"left alt", key(Key::LeftAlt), "", W::Napalm},
        {"right alt", key(Key::RightAlt), "", W::Napalm},
        {"scroll wheel", [](engine::Input& in) { in.OnMouseWheel(-1.0f); }, "", W::Napalm},
        {"another key", key(Key::N), "", W::Rocket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new run, so ammunition spent or a weapon selected by one case can't
        // affect the next.
        ArmedRun run(ControlMethod::Keyboard);
        c.Press(run.In());
        run.Steps(1);
        // Runs in each case but matters only for the space bar, which is let go after one step.
        // The other keys and mouse buttons stay down.
        run.In().OnKeyUp(Key::Space);
        // At 300 steps a second this is 0.1 s, enough for the launch to follow the press.
        run.Steps(30);
        EXPECT_TRUE(run.FirstLaunchIs(c.Kind));
        EXPECT_EQ(run.side->SpecialWeapon, c.Selected);
        // The panel and its reload controller each keep the selected weapon, and the two must
        // agree after a switch.
        EXPECT_EQ(run.side->SpecialReloadController._specialWeapon, c.Selected);
    }
}

TEST(GameCoreWeaponsTest, PadButtonsActOnlyWhereThePanelAllows) {
    struct Case {
        const char* Name;
        // A pointer to member lets one loop press any of the pad's buttons: the case stores which
        // flag, and the run supplies the pad.
        bool ScriptedPad::*Button;
        bool EmptyRack;  // the bomb and gun buttons are greyed out
        std::string Kind;
        W Selected;
        int Pauses;
    };
    const Case cases[] = {
        {"A drops a bomb", &ScriptedPad::A, false, "Bomb", W::Rocket, 0},
        {"A with the rack reloading", &ScriptedPad::A, true, "", W::Rocket, 0},
        {"B fires the gun", &ScriptedPad::B, false, "Bullet", W::Rocket, 0},
        {"B with an empty belt", &ScriptedPad::B, true, "", W::Rocket, 0},
        {"X fires the special", &ScriptedPad::X, false, "Rocket", W::Rocket, 0},
        {"Y selects the next weapon", &ScriptedPad::Y, false, "", W::Napalm, 0},
        {"Start pauses", &ScriptedPad::Start, false, "", W::Rocket, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ArmedRun run(ControlMethod::GamePad);
        // Uses up the one bomb and the eight rounds, then steps once so that the panel can grey
        // out its buttons. The belt regains about 4.5 rounds a second at this speed, so in the 0.1
        // s below it gets back about 0.45 of the 8 it needs and stays empty.
        if (c.EmptyRack) {
            run.side->BombReloadController.Fire();
            run.side->MachineGunReloadController.Fire(8);
            run.Steps(1);
            run.launcher.Launches.clear();
        }
        run.pad.*c.Button = true;
        run.Steps(30);
        EXPECT_TRUE(run.FirstLaunchIs(c.Kind));
        // Holds for greyed-out buttons too: the press is popped and dropped, so it can't fire
        // later when the weapon has reloaded.
        EXPECT_FALSE(run.pad.*c.Button) << "the press is taken off the pad";
        EXPECT_EQ(run.side->SpecialWeapon, c.Selected);
        EXPECT_EQ(run.pauseClicks, c.Pauses);
    }
}

// Rebound keys and pad buttons act as the ones they replace, and the inputs they were taken
// from act no more.
TEST(GameCoreWeaponsTest, ReboundKeysAndPadButtonsAct) {
    using engine::Key;
    using engine::PadButton;
    // A case sets NewKey or NewPad, and the one it sets also decides whether the run uses the
    // keyboard or the pad.
    struct Case {
        const char* Name;
        GameAction Action;
        std::optional<KeyInput> NewKey;
        std::optional<PadButton> NewPad;
        std::function<void(ArmedRun&)> Press;
        std::string Kind;
        W Selected;
        int Pauses;
        // Pause takes this pad button first, so the pad keeps a way to pause.
        std::optional<PadButton> PausePad = std::nullopt;
    };
    const auto key = [](Key k) { return [k](ArmedRun& run) { run.In().OnKeyDown(k); }; };
    // The first two cases belong together: after Bomb moves to Q, Q bombs and B does nothing. The
    // third gives B, a bomb key until then, to the gun. The ctrl case binds the right key and
    // presses the left, so the two count as one key.
    const Case cases[] = {
        {"Q bombs", GameAction::Bomb, KeyInput::OfKey(Key::Q), {}, key(Key::Q), "Bomb", W::Rocket, 0},
        {"B bombs no more", GameAction::Bomb, KeyInput::OfKey(Key::Q), {}, key(Key::B), "", W::Rocket, 0},
        {"B fires the gun",
         GameAction::Gun,
         KeyInput::OfKey(Key::B),
         {},
         key(Key::B),
         "Bullet",
         W::Rocket,
         0},
        {"ctrl fires the special",
         GameAction::Special,
         KeyInput::OfKey(Key::RightCtrl),
         {},
         key(Key::LeftCtrl),
         "Rocket",
         W::Rocket,
         0},
        {"pad Y bombs",
         GameAction::Bomb,
         {},
         PadButton::Y,
         [](ArmedRun& run) { run.pad.Y = true; },
         "Bomb",
         W::Rocket,
         0},
        {"pad A pauses",
         GameAction::Pause,
         {},
         PadButton::A,
         [](ArmedRun& run) { run.pad.A = true; },
         "",
         W::Rocket,
         1},
        {"pad Start pauses no more",
         GameAction::Special,
         {},
         PadButton::Start,
         [](ArmedRun& run) { run.pad.Start = true; },
         "Rocket",
         W::Rocket,
         0,
         PadButton::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must come before the main binding below, which takes Start away from Pause.
        if (c.PausePad) {
            ASSERT_EQ(GameControls::Bindings.BindPad(GameAction::Pause, 1, *c.PausePad), BindResult::Done);
        }
        if (c.NewKey) {
            ASSERT_EQ(GameControls::Bindings.BindKey(c.Action, 0, *c.NewKey), BindResult::Done);
        }
        if (c.NewPad) {
            ASSERT_EQ(GameControls::Bindings.BindPad(c.Action, 0, *c.NewPad), BindResult::Done);
        }
        // Built after the bindings are changed, which also shows that booting the game and
        // starting a level leave them in place.
        ArmedRun run(c.NewPad ? ControlMethod::GamePad : ControlMethod::Keyboard);
        c.Press(run);
        run.Steps(30);
        EXPECT_TRUE(run.FirstLaunchIs(c.Kind));
        EXPECT_EQ(run.side->SpecialWeapon, c.Selected);
        EXPECT_EQ(run.pauseClicks, c.Pauses);
        // The bindings are static and outlive the run. Without the reset, the next case would
        // start with this one's changes.
        GameControls::Reset();
    }
}

TEST(GameCoreWeaponsTest, FireSpecialFiresTheCurrentWeaponsButton) {
    struct Case {
        W Weapon;
        std::string Kind;  // the first launch within a second
    };
    const Case cases[] = {
        {W::Napalm, "Napalm"},
        {W::Rocket, "Rocket"},
        {W::MiniRockets, "MiniRocket"},
        {W::MM30, "30mm"},
        {W::SideWinder, "SideWinder"},
        {W::ClusterBombs, "ClusterBomb"},
        {W::ABomb, "ABomb"},
        {W::Mine, "Mine"},
        {W::GuidedBomb, "GuidedBomb"},
        {W::MultiNapalm, "MiniNapalm"},
        {W::Sraam, "Sraam"},
        {W::Amraam, "Amraam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Weapon));
        ArmedRun run(ControlMethod::Keyboard);
        // Sets the count rather than adding to it: Rocket already has 2 from the constructor, yet
        // 3 given and 1 fired leave 2. It also makes the weapon current, so FireSpecial picks it.
        run.side->GiveSpecial(c.Weapon, 3);
        run.Steps(1);
        run.core->FireSpecial();
        // Read before any step runs: the shot is paid for when the weapon is triggered, not when
        // something is launched.
        EXPECT_EQ(run.side->SpecialReloadController.Ammo(c.Weapon), 2);
        // One second, since some weapons launch from a timed sequence after the trigger.
        run.Steps(300);
        // Stops the test before Launches[0] is read from an empty list.
        ASSERT_FALSE(run.launcher.Launches.empty());
        EXPECT_EQ(run.launcher.Launches[0].Kind, c.Kind);
    }
    // The cloak launches nothing; its shot is still taken.
    ArmedRun run(ControlMethod::Keyboard);
    run.side->GiveSpecial(W::Cloak, 1);
    run.Steps(1);
    run.core->FireSpecial();
    EXPECT_EQ(run.side->SpecialReloadController.Ammo(W::Cloak), 0);
    EXPECT_TRUE(run.launcher.Launches.empty());
}

TEST(GameCoreWeaponsTest, PanelButtonsCallTheirWeapons) {
    ArmedRun run(ControlMethod::TapToFly);
    // Both clicks come before a single step and both must launch in it, bomb first, so neither
    // button swallows the other's press.
    run.side->BombButton->Click();
    run.side->RocketButton->Click();
    run.Steps(1);
    ASSERT_EQ(run.launcher.Launches.size(), 2u);
    EXPECT_EQ(run.launcher.Launches[0].Kind, "Bomb");
    EXPECT_EQ(run.launcher.Launches[1].Kind, "Rocket");
    // Holding the gun button repeats bursts as the belt allows: a full belt of 8, then 8 more
    // every 8 / 4.5 s at the run's speed of 1.5, at 0, 1.8, 3.6 and 5.3 s.
    run.side->OnBulletButtonDown();
    run.Steps(300 * 6);
    run.side->OnBulletButtonUp();
    // Four bursts of eight rounds. The fifth would come at about 7.1 s, after the six seconds have
    // passed.
    EXPECT_EQ(run.launcher.Count("Bullet"), 32);
    // Two more seconds reach 8 s, past the time of that fifth burst, so a button still taken as
    // held would raise the count to 40.
    run.Steps(600);
    EXPECT_EQ(run.launcher.Count("Bullet"), 32);
}

TEST(GameCoreWeaponsTest, TheInterfacePicksTheLayoutAndItsButtonsFire) {
    struct Case {
        ControlMethod Method;
        const char* Layout;
    };
    const Case cases[] = {
        {ControlMethod::Keyboard, "OpenController"},  {ControlMethod::LeftJoystick, "OpenController"},
        {ControlMethod::GamePad, "OpenController"},   {ControlMethod::TapToFly, "PanelController"},
        {ControlMethod::Joystick, "PanelController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Layout);
        const fs::path folder = FreshFolder();
        engine::ClockService clock =
            engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
        engine::NullAppServices app(folder);
        GameCore::ResetProcessState();
        {
            // The inner block ends the engine and the service before the static state is reset and
            // the folder they use is deleted.
            LocalGameService service(folder, clock);
            // The widgets outlive the scene's components that point at them.
            engine::Canvas canvas;
            UiArt art;
            engine::Engine eng(clock);
            engine::EventSystem events(eng.GetInput());
            // The game scene's interface with both layouts of the side panel.
            const GameInterface ui =
                BuildGameInterface({eng.GetScene(), canvas, eng.GetInput(), events, art, app, &service});
            SideController& open = *ui.Open;
            SideController& panel = *ui.Panel;
            GuiHandler& gui = *ui.Hud.Gui;
            BootOptions boot;
            // Connects both layouts to the core during the boot; which one is used is decided only
            // when the game starts.
            boot.Scene = [&](GameCore& core) {
                core.PlayerTemplate = MakePlayerTemplate(nullptr, nullptr);
                ConnectGameInterface(ui, core, nullptr, eng.GetCamera(), events);
            };
            GameCore& core = BootGame(eng, GameServices{clock, app, service, folder}, boot);
            // Before a game starts neither layout may show, whatever the control method is.
            EXPECT_FALSE(open.Root->ActiveSelf());
            EXPECT_FALSE(panel.Root->ActiveSelf());
            GameCore::PersistantState.ControlMethod = c.Method;
            gui.StartGame(1, GameMode::Levels);
            // Converting one side to std::string makes this compare the text; two const char
            // pointers would compare addresses.
            SideController& used = c.Layout == std::string("OpenController") ? open : panel;
            SideController& other = &used == &open ? panel : open;
            EXPECT_EQ(core.ActiveSideController, &used);
            EXPECT_TRUE(used.Root->ActiveSelf());
            EXPECT_FALSE(other.Root->ActiveSelf());
            RecordingLauncher launcher;
            // The player comes from StartGame, so the launcher can't be swapped in earlier. It
            // goes in before the settling steps.
            core.GetPlayer()->Launcher = &launcher;
            eng.RunSteps(kSettleSteps);
            // The bomb button has to be usable by now; otherwise the click would prove nothing
            // about the layout, so the test stops here.
            ASSERT_TRUE(used.BombButton->Interactable);
            used.BombButton->Click();
            used.RocketButton->Click();
            eng.RunSteps(1);
            EXPECT_EQ(launcher.Count("Bomb"), 1);
            // Every aircraft starts a level with its rockets when it has any.
            EXPECT_EQ(launcher.Count("Rocket"), core.SelectedAircraft().StartMissiles > 0 ? 1 : 0);
        }
        GameCore::ResetProcessState();
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace sortie
