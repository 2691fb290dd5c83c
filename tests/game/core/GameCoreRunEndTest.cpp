/*
 * Plays runs to their end with the in-game interface attached and checks what they pay, store and
 * offer afterwards. RunWorld builds the interface, boots the core and joins the two in the boot
 * callback. A test starts a run through the GuiHandler, moves the aircraft past the finish or lets
 * it hit the ground, and steps the engine while the end sequence plays. Purse, ratings and
 * counters sit in the static PersistantState, which tests prepare once the fixture stands. Adverts
 * come from a service that queues its answers until it is pumped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IdlePad.h"
#include "RealCoreRig.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/effects/EffectTemplates.h"
#include "content/ground/GroundTemplates.h"
#include "content/hud/HudLayout.h"
#include "content/run/GameInterface.h"
#include "content/screens/UiArt.h"
#include "content/terrain/TerrainScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/effects/ExplosionController.h"
#include "game/hud/EndPanel.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/hud/LevelCompleteController.h"
#include "game/hud/LevelText.h"
#include "game/hud/MovingStar.h"
#include "game/hud/Tutorial.h"
#include "game/input/IGamePadController.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/weapons/SideController.h"
#include "services/IAdService.h"
#include "services/LocalGameService.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

// A pad that is connected until it is unplugged.
class Pad : public core_test::IdlePad {
public:
    bool IsConnected() override { return connected; }
    // Public, so that a test can unplug the pad in the middle of a run; the core notices at its
    // next poll.
    bool connected = true;
};

// An advert service that always has an advert and pays it, or, with failShows, fails to show it;
// completions wait for Pump.
class ReadyAds : public IAdService {
public:
    void Initialize(InitCallback onDone) override {
        // Queued instead of called, so the answer never arrives inside the caller's own call.
        queued.push_back([onDone] { onDone(true); });
    }
    void Load(const std::string&, LoadCallback onDone) override {
        // Counts requests, not finished loads, so a test sees a new request before it has been
        // answered.
        ++loads;
        queued.push_back([this, onDone] {
            // Set before the callback, so that CanShow already answers true to a caller who asks
            // from within it.
            loaded = true;
            onDone(true, "test advert");
        });
    }
    bool CanShow() const override { return loaded; }
    void Show(AdShowCallbacks callbacks) override {
        // An attempt uses the advert up whether it succeeds or fails; CanShow stays false until
        // another Load has been answered.
        loaded = false;
        if (failShows) {
            queued.push_back([callbacks] { callbacks.OnFailed("the screen is taken"); });
            return;
        }
        // One entry for both calls, so reward and closing arrive in the same Pump and always in
        // this order.
        queued.push_back([callbacks] {
            callbacks.OnRewarded();
            callbacks.OnClosed();
        });
    }
    void Pump() override {
        std::vector<std::function<void()>> now;
        // The queue is emptied before the calls because a callback may ask for another load or
        // show. Pushing to the vector being looped over would invalidate the loop, so new entries
        // wait for the next Pump.
        now.swap(queued);
        for (auto& f : now) f();
    }
    std::vector<std::function<void()>> queued;
    bool loaded = false;
    bool failShows = false;
    int loads = 0;
};

// The real core with the object manager, combat, explosions and the whole in-game interface.
class RunWorld : public core_test::CombatCoreRig {
public:
    // Without a service the core gets a null one, and the run has its adverts off.
    explicit RunWorld(Campaign campaign = Campaign::Normal, IAdService* ads = nullptr)
        : CombatCoreRig("runend"), ads(ads) {
        engine::Scene& scene = eng->GetScene();
        canvas.SetScreenSize(1920, 1080);
        events = std::make_unique<engine::EventSystem>(eng->GetInput());
        events->AddCanvas(canvas);
        // The game scene's interface, handed to the core as the scene does.
        ui = BuildGameInterface({scene, canvas, eng->GetInput(), *events, art, app, service.get()});
        hud = ui.Hud;
        BootOptions boot;
        boot.Strings = SORTIE_SOURCE_ASSETS "/strings";
        // The two calls come first, so the assignments after them have the last word on the pads,
        // the way out of the run and the adverts.
        boot.Scene = [this](GameCore& c) {
            HandTo(c);
            ConnectGameInterface(ui, c, combat, eng->GetCamera(), *events);
            c.GamePadController = &pad;
            c.XboxGamePadController = nullptr;
            c.LeaveRun = [this] { ++leftRuns; };
            // Written with this because a plain ads would name the constructor's parameter here,
            // which the lambda does not capture.
            c.AdService = this->ads;
        };
        core = &BootGame(*eng, Services(), boot);
        // A player asked before who stays signed out: no sign-in at the first frame.
        GameCore::PersistantState.ShownSigninPopup = true;
        GameCore::Campaign = campaign;
    }
    ~RunWorld() {
        // Called while the canvas, the event system and the pad still exist. These members are
        // destroyed after this body but before the base class, so leaving it to the base would be
        // too late.
        Shutdown();
        // The string table is shared by the whole process and would otherwise stay filled for the
        // next test.
        Localizer::Shared().Clear();
    }
    RunWorld(const RunWorld&) = delete;
    RunWorld& operator=(const RunWorld&) = delete;

    void Steps(int n) { eng->RunSteps(n); }
    void Start(int level, GameMode mode) {
        // Goes through the handler and not straight to the core, so that the interface takes part
        // in the start.
        hud.Gui->StartGame(level, mode);
        // Past the short pause of the level start.
        Steps(5);
    }
    // Puts the aircraft past the end of a hit-and-run level.
    void FlyToTheEnd() {
        // Needs a running level: outside one, GetPlayer returns null. The finish is already behind
        // the aircraft 800 units before the background's right edge, and the step lets the core
        // notice.
        Player& p = *core->GetPlayer();
        p.SetPosition(engine::Vec3(static_cast<float>(GameCore::BackgroundWidth() - 800), 400.0f, 0.0f));
        Steps(1);
    }

    // Declared before the event system, which refers to it, so that it is destroyed after it.
    engine::Canvas canvas;
    std::unique_ptr<engine::EventSystem> events;
    UiArt art;
    GameInterface ui;
    Hud hud;
    Pad pad;
    GameCore* core = nullptr;
    int leftRuns = 0;
    // Not owned; a test declares its service before the RunWorld, so that the service outlives the
    // core using it.
    IAdService* ads = nullptr;
};

// The side panel of the player's control method.
SideController& PanelInUse(RunWorld& run) {
    // Judged by the control method stored at the time of the call, so a test that changes the
    // method has to ask again.
    return GuiHandler::UsesOpenLayout(GameCore::PersistantState.ControlMethod) ? *run.ui.Open : *run.ui.Panel;
}

TEST(GameCoreRunEndTest, AWonLevelPaysItsStarsInTheSequenceStoresThemAndOffersReplay) {
    RunWorld run;
    // GetLevel returns null for a level that is not open, so the record has to exist before its
    // stars are read below.
    GameCore::PersistantState.UnlockLevel(1, Campaign::Normal);
    GameCore::PersistantState.NumStars = 10;
    run.Start(1, GameMode::Levels);
    ASSERT_EQ(GameCore::_level.Mode, LevelMode::HitAndRun);
    EXPECT_EQ(run.hud.Title->LevelNumber.Text, "Level 1");
    EXPECT_EQ(run.hud.Title->LevelDescription.Text, "Fly to the end of the level");
    EXPECT_EQ(GameCore::State, GameState::Playing);
    run.FlyToTheEnd();
    EXPECT_EQ(GameCore::State, GameState::LevelComplete);
    EXPECT_EQ(run.core->GetPlayer()->PlayerState, PlayerState::EndLevel);
    // Nothing to score: one star, shown in the middle, paid only once it has flown in.
    LevelCompleteController& sequence = *run.hud.Sequence;
    EXPECT_EQ(sequence.State, EndState::StarFall);
    EXPECT_FALSE(sequence.MovingStarLeft->Star().ActiveSelf());
    EXPECT_TRUE(sequence.MovingStarMid->Star().ActiveSelf());
    // The rating is stored as soon as the finish is crossed; the purse has to wait for the star.
    EXPECT_EQ(GameCore::PersistantState.GetLevel(1, Campaign::Normal)->Stars, 1);
    // Three seconds in, the star is still on its way and the purse holds 10. Six seconds and ten
    // spare steps after the finish it has paid its one.
    run.Steps(3 * 300);
    EXPECT_EQ(GameCore::PersistantState.NumStars, 10);
    run.Steps(3 * 300 + 10);
    EXPECT_EQ(GameCore::PersistantState.NumStars, 11);
    EXPECT_EQ(GameCore::State, GameState::Restart);
    EXPECT_TRUE(run.hud.Parts->End.Shown());
    // Offered because the level was won; after a crash the same panel comes without this button.
    EXPECT_TRUE(run.hud.PlayButton->ActiveSelf());
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.Deaths, 0);

    run.hud.ReplayButton->Click();
    run.Steps(2);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    // Still level 1: the replay button repeats the level where the play button would move on.
    EXPECT_EQ(run.core->LevelCounter(), 1);
    EXPECT_FALSE(run.hud.Parts->End.Shown());
}

TEST(GameCoreRunEndTest, NextLevelAndBackFromTheEndPanel) {
    RunWorld run;
    GameCore::PersistantState.UnlockLevel(1, Campaign::Normal);
    run.Start(1, GameMode::Levels);
    run.FlyToTheEnd();
    // The six seconds of the end sequence and a small margin; the buttons are used once the state
    // is Restart.
    run.Steps(6 * 300 + 10);
    ASSERT_EQ(GameCore::State, GameState::Restart);
    run.hud.PlayButton->Click();
    run.Steps(2);
    EXPECT_EQ(run.core->LevelCounter(), 2);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    // A level with stars opens up to three unstarred ones ahead.
    EXPECT_NE(GameCore::PersistantState.GetLevel(4, Campaign::Normal), nullptr);
    // The three ahead of level 1 are 2, 3 and 4, so 5 stays closed.
    EXPECT_EQ(GameCore::PersistantState.GetLevel(5, Campaign::Normal), nullptr);

    // A crash skips the star sequence, so the end panel is up at once, without a step.
    run.core->PlayerHitGround();
    EXPECT_TRUE(run.hud.Parts->End.Shown());
    EXPECT_FALSE(run.hud.PlayButton->ActiveSelf());
    run.hud.BackButton->Click();
    run.Steps(2);
    EXPECT_EQ(GameCore::State, GameState::NotStarted);
    EXPECT_EQ(run.core->GetPlayer(), nullptr);
    // Counts calls of LeaveRun: the way back to the menus must be taken exactly once.
    EXPECT_EQ(run.leftRuns, 1);
}

TEST(GameCoreRunEndTest, EndlessGoesOnToTheNextLevelOnceTheBannerIsDismissed) {
    RunWorld run;
    run.Start(1, GameMode::Endless);
    run.FlyToTheEnd();
    run.Steps(6 * 300 + 10);
    LevelCompleteController& sequence = *run.hud.Sequence;
    // The same six seconds that bring up the end panel in a single level stop here at the banner,
    // which waits for a key.
    EXPECT_EQ(sequence.State, EndState::StarSuck);
    ASSERT_TRUE(sequence.EndlessLevelEnd->ActiveSelf());
    EXPECT_EQ(sequence.EndlessText.Text, "Level 1 Complete");
    // Endless runs show no level title.
    EXPECT_EQ(run.hud.Title->LevelDescription.Text, "");
    // Without a key nothing moves on, however many steps pass with the banner up.
    run.Steps(30);
    EXPECT_EQ(GameCore::State, GameState::LevelComplete);
    // The key stays down for the two steps, so the press is seen before it is released.
    run.eng->GetInput().OnKeyDown(engine::Key::Space);
    run.Steps(2);
    run.eng->GetInput().OnKeyUp(engine::Key::Space);
    EXPECT_EQ(GameCore::State, GameState::Playing);
    EXPECT_EQ(run.core->LevelCounter(), 2);
}

TEST(GameCoreRunEndTest, PauseClicksWithinHalfASecondAndAnUnpluggedPadPauseOnce) {
    RunWorld run;
    run.Start(1, GameMode::Levels);
    run.Steps(300);
    GuiHandler& gui = *run.hud.Gui;
    gui.OnPauseClicked();
    EXPECT_TRUE(GameCore::GamePaused);
    EXPECT_TRUE(gui.PauseScreen->ActiveSelf());
    // The wait counts from the last accepted click. 140 steps are 0.47 s, so the click is ignored;
    // 20 more make 160, or 0.53 s, and the next one counts. The ignored click does not start the
    // wait anew, and the time runs on while the game is paused.
    run.Steps(140);  // under 0.5 s
    gui.OnPauseClicked();
    EXPECT_TRUE(GameCore::GamePaused);
    run.Steps(20);
    gui.OnPauseClicked();
    EXPECT_FALSE(GameCore::GamePaused);
    EXPECT_FALSE(gui.PauseScreen->ActiveSelf());

    // The pad poll runs every tenth frame: it saw the pad, then loses it.
    run.Steps(300);
    EXPECT_TRUE(GameCore::HasGamePad);
    run.pad.connected = false;
    // Twenty steps are sure to contain a poll, whatever frame the pad is lost on.
    run.Steps(20);
    EXPECT_TRUE(GameCore::GamePaused);
    run.pad.connected = true;
    run.Steps(300);
    // Plugging the pad back in resumes nothing. The click toggles the pause, so the assertion
    // below holds only if the game was still paused.
    gui.OnPauseClicked();
    ASSERT_FALSE(GameCore::GamePaused);
    // Once the run has ended, losing the pad pauses nothing.
    run.core->PlayerHitGround();
    run.pad.connected = false;
    run.Steps(20);
    EXPECT_FALSE(GameCore::GamePaused);
}

TEST(GameCoreRunEndTest, ScoreAfterDeathIsDroppedAndPurseAndUpgradesAreKept) {
    RunWorld run;
    run.Start(1, GameMode::Levels);
    run.core->AddScore(40);
    EXPECT_EQ(run.core->Score, 40);
    // The score is kept twice, on the core and on the level, and both have to move together.
    EXPECT_EQ(GameCore::_level.Score, 40);
    run.core->GetPlayer()->Die();
    run.core->AddScore(40);
    EXPECT_EQ(run.core->Score, 40);

    GameCore::PersistantState.NumStars = 30;
    // A price equal to the purse can be paid: 30 of 30 passes, 31 does not, and paying leaves
    // exactly 0.
    EXPECT_TRUE(run.core->CanAfford(30));
    EXPECT_FALSE(run.core->CanAfford(31));
    run.core->SpendStars(30);
    EXPECT_EQ(GameCore::PersistantState.NumStars, 0);

    // Upgrades are addressed by name and end up in the state of the aircraft or of the pilot. An
    // unlock counts by its name alone: ClusterBombsUnlock comes with level 0 and still sets its
    // flag. The unknown name has to pass through without disturbing the others.
    struct Case {
        const char* Name;
        int Level;
    } cases[] = {{"BombDamageLevel", 3},
                 {"ShieldLevel", 2},
                 {"RepairKitLevel", 4},
                 {"ClusterBombsUnlock", 0},
                 {"NoSuchUpgrade", 9}};
    for (const Case& c : cases) run.core->SetUpgradeLevel(c.Name, c.Level);
    ASSERT_NE(GameCore::AircraftState, nullptr);
    EXPECT_EQ(GameCore::AircraftState->BombDamageLevel, 3);
    EXPECT_EQ(GameCore::AircraftState->ShieldLevel, 2);
    EXPECT_EQ(GameCore::PersistantState.PilotState.RepairKitUpgrade, 4);
    EXPECT_TRUE(GameCore::PersistantState.PilotState.HasClusterBombs);
    EXPECT_FALSE(GameCore::PersistantState.PilotState.HasMiniRockets);
}

TEST(GameCoreRunEndTest, StarAndRepairCratesAndAdvertsOff) {
    RunWorld run;
    GameCore::PersistantState.PilotState.RepairKitUpgrade = 2;
    run.Start(1, GameMode::Levels);
    Player& player = *run.core->GetPlayer();
    // A bigger hit than the 70 points that a repair restores at upgrade level 2, so the full
    // repair fits below the health limit.
    player.Hit(90.0f, ObjectKind::Shot);
    // Read back instead of calculated, so the check does not depend on how much of the hit gets
    // through.
    const float hurt = player.hp;
    run.core->PickupPowerup(PowerupType::Hp);
    EXPECT_FLOAT_EQ(player.hp, hurt + 70.0f);
    const int stars = GameCore::PersistantState.NumStars;
    run.core->PickupPowerup(PowerupType::Star);
    EXPECT_EQ(GameCore::PersistantState.NumStars, stars + 1);
    // A picked-up star is paid at once and also counted here, since the level's total at the end
    // includes it.
    EXPECT_EQ(run.hud.Gui->LevelStars, 1);
    // With adverts off nothing is ever ready, and asking to show one pays nothing.
    run.core->LoadRewardedAd();
    run.Steps(3);
    EXPECT_FALSE(run.core->RewardedAdReady());
    run.core->ShowRewardedAd("double");
    run.Steps(3);
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.AdsWatched, 0);
}

TEST(GameCoreRunEndTest, ThreeStarsPayThreeWhateverWasPickedUpAndTheVideoPaysTwiceTheTotal) {
    RunWorld run;
    GameCore::PersistantState.UnlockLevel(1, Campaign::Normal);
    run.Start(1, GameMode::Levels);
    // Sets the result directly: 95 of 100 is enough for three stars but not for the title of a
    // perfect level.
    GameCore::_level.MaxScore = 100;
    GameCore::_level.Score = 95;
    run.core->PickupPowerup(PowerupType::Star);
    run.core->PickupPowerup(PowerupType::Star);
    // Read after the two pickups, which are already in the purse, so the difference below is what
    // the sequence itself pays.
    const int before = GameCore::PersistantState.NumStars;
    run.FlyToTheEnd();
    LevelCompleteController& sequence = *run.hud.Sequence;
    ASSERT_EQ(sequence.State, EndState::StarFall);
    // Three rated stars and two picked up make 5, and the video is worth twice that, 10.
    EXPECT_EQ(sequence.NumStars(), 5);
    EXPECT_EQ(sequence.LevelStarsAdSucceeded_3x->StarText.Text, "10");
    EXPECT_TRUE(sequence.MovingStarLeft->Star().ActiveSelf());
    EXPECT_TRUE(sequence.MovingStarRight->Star().ActiveSelf());
    EXPECT_NE(sequence.EndGameText.Text, "Perfect");
    // The stored rating leaves the picked-up stars out: 3, not 5.
    EXPECT_EQ(GameCore::PersistantState.GetLevel(1, Campaign::Normal)->Stars, 3);
    // Adverts are off, so the video button is not offered.
    EXPECT_FALSE(sequence.RewardedVideo != nullptr && sequence.RewardedVideo->ActiveSelf());
    run.Steps(6 * 300 + 10);
    EXPECT_EQ(GameCore::PersistantState.NumStars, before + 3);

    // Called by hand as the answer to a finished video, since no service is there to give it. The
    // purse then stands 3 + 10 = 13 above where it was.
    sequence.OnVideoPlayed(true);
    EXPECT_EQ(GameCore::PersistantState.NumStars, before + 3 + 10);
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.AdsWatched, 1);
    // Can be compared exactly because no step runs between the payment and this check.
    EXPECT_EQ(GameCore::PersistantState.RewardedVideoGoldStarTicks, run.clock.UtcNowTicks());
}

TEST(GameCoreRunEndTest, StarsAreOnlyPaidWhileTheyAreBeingSuckedIn) {
    RunWorld run;
    run.Start(1, GameMode::Levels);
    run.FlyToTheEnd();
    LevelCompleteController& sequence = *run.hud.Sequence;
    // Every shown star stands at its target and would be paid, but the sequence is over.
    sequence.State = EndState::Complete;
    const int before = GameCore::PersistantState.NumStars;
    // Ticks the controller alone instead of stepping the engine, so nothing else can pay stars or
    // change the state in the meantime.
    for (int i = 0; i < 600; ++i) sequence.Tick();
    EXPECT_EQ(GameCore::PersistantState.NumStars, before);
}

TEST(GameCoreRunEndTest, LevelStartLoadoutBoostsAndWeaponCratesGoThroughTheSidePanel) {
    RunWorld run;
    // Set before the start, which turns them into ammunition and clears them.
    GameCore::PersistantState.BoostBomb = true;
    GameCore::PersistantState.BoostRocket = true;
    run.core->SetAircraft(AircraftType::F35);
    run.Start(1, GameMode::Levels);
    Player& player = *run.core->GetPlayer();
    // The layout of the player's control method, with its health bar of the aircraft.
    SideController& panel = PanelInUse(run);
    HpBar& playerBar = *panel.HpBar;
    EXPECT_EQ(run.core->ActiveSideController, &panel);
    EXPECT_EQ(player.BombReloadController, &panel.BombReloadController);
    EXPECT_EQ(player.SpecialWeaponReloadController, &panel.SpecialReloadController);
    EXPECT_EQ(panel.BombReloadController.Capacity(), 3);
    EXPECT_EQ(panel.MachineGunReloadController.Capacity(), 1);
    // A boost lasts for one start: both flags are spent, so the next start would get nothing from
    // them.
    EXPECT_FALSE(GameCore::PersistantState.BoostBomb);
    EXPECT_FALSE(GameCore::PersistantState.BoostRocket);
    SpecialWeaponReloadController& specials = panel.SpecialReloadController;
    EXPECT_EQ(specials._specialWeapon, SpecialWeapon::Rocket);
    EXPECT_EQ(specials.Ammo(SpecialWeapon::Rocket), 3);

    run.core->PickupPowerup(PowerupType::ExtraBomb);
    run.core->PickupPowerup(PowerupType::MachineGunAmmo);
    EXPECT_EQ(panel.BombReloadController.Capacity(), 4);
    EXPECT_EQ(panel.MachineGunReloadController.Capacity(), 2);
    // A rocket crate keeps the current special while it has ammunition.
    run.core->PickupPowerup(PowerupType::Napalm);
    EXPECT_EQ(specials._specialWeapon, SpecialWeapon::Rocket);
    // The crate's napalm is stored although another special stays selected.
    EXPECT_EQ(specials.Ammo(SpecialWeapon::Napalm), 1);
    // Rechargeable specials: the target grows to 5 at most and the special is selected.
    for (int i = 0; i < 7; ++i) run.core->PickupPowerup(PowerupType::MM30);
    // Seven crates against a limit of five: the surplus is dropped. Unlike the rocket crate, this
    // one takes over the selection although rockets are left.
    EXPECT_EQ(specials.GetTargetCharge(SpecialWeapon::MM30), 5);
    EXPECT_EQ(specials._specialWeapon, SpecialWeapon::MM30);
    EXPECT_EQ(panel.SpecialWeapon, SpecialWeapon::MM30);

    // Back to the menus: the panel's health bar lets go of the aircraft that is destroyed.
    EXPECT_EQ(playerBar.Unit, &player);
    run.core->PlayerHitGround();
    run.hud.BackButton->Click();
    run.Steps(3);
    EXPECT_EQ(run.core->GetPlayer(), nullptr);
    EXPECT_EQ(playerBar.Unit, nullptr);
}

TEST(GameCoreRunEndTest, AReadyAdvertIsOfferedAtTheLevelsEndAndPaysTwiceTheStars) {
    // Declared before the RunWorld and so destroyed after it, because the core keeps a pointer to
    // the service.
    ReadyAds ads;
    RunWorld run(Campaign::Normal, &ads);
    GameCore::PersistantState.UnlockLevel(1, Campaign::Normal);
    run.hud.Gui->InitAds();
    // The service answers only when pumped, and a request made from within an answer waits for the
    // next pump, so one step might not be enough.
    run.Steps(3);
    EXPECT_TRUE(run.core->RewardedAdReady());
    run.Start(1, GameMode::Levels);
    run.FlyToTheEnd();
    // The offer: the watch button and the bonus it pays.
    EXPECT_TRUE(run.hud.Sequence->RewardedVideo->ActiveSelf());
    EXPECT_TRUE(run.hud.Sequence->BonusStars->ActiveSelf());
    // Stops short of the sequence's end, while the offer can still be taken. The purse is read
    // right before the click, so that the difference is the video's pay alone.
    run.Steps(6 * 300 - 100);
    const int before = GameCore::PersistantState.NumStars;
    run.hud.Sequence->RewardedVideoClicked();
    run.Steps(2);
    // One star rated, so the video pays two more; closing it loads the next advert.
    EXPECT_EQ(GameCore::PersistantState.NumStars, before + 2);
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.AdsWatched, 1);
    // One load from InitAds and one after the advert was closed.
    EXPECT_EQ(ads.loads, 2);
    EXPECT_TRUE(run.core->RewardedAdReady());
    // The stars are tripled once: the offer goes.
    EXPECT_FALSE(run.hud.Sequence->RewardedVideo->ActiveSelf());
    EXPECT_FALSE(run.hud.Sequence->BonusStars->ActiveSelf());
    EXPECT_TRUE(run.hud.Sequence->AdSucceededDialog->ActiveSelf());
}

TEST(GameCoreRunEndTest, PlannedUnitsAreReleasedAheadOfThePlayerScoredAndKilledThroughCombat) {
    RunWorld run;
    TerrainSceneOptions tiles;
    tiles.TilesOnly = true;
    const TerrainScene terrain = BuildTerrainScene(run.eng->GetScene(), tiles);
    run.core->GroundControllerObject = terrain.GroundObject;
    // Ground and unit templates are in place before the start, so the level finds them when it
    // plans and releases its units.
    GroundTemplates{}.Install(*run.manager, run.combat);
    run.Start(1, GameMode::Levels);
    // Level 1 plans tanks from x = 1300 on; each is released once the player is within 1000.
    run.core->GetPlayer()->SetPosition(engine::Vec3(3000.0f, 450.0f, 0.0f));
    // With the aircraft at 3000, units planned up to about 4000 are due, the first tanks at 1300
    // among them. The steps give the manager time to release them.
    run.Steps(60);
    AceObject* tank = nullptr;
    // The list can hold other kinds too, so the first tank in it is picked out.
    for (AceObject* o : run.manager->CollisionObjects()) {
        if (tank == nullptr && o->IsKindOf(ObjectKind::Tank))
            tank = o;
    }
    ASSERT_NE(tank, nullptr);
    // The first level's tanks stand still.
    EXPECT_FLOAT_EQ(tank->Speed, 0.0f);
    EXPECT_GT(GameCore::_level.MaxScore, 0);
    // Read before the kill. The score must then equal exactly this, which also shows that nothing
    // else has scored.
    const int points = tank->Points;
    // Hit at its own position with a huge damage value, so that one bomb is enough.
    tank->HitByBomb(tank->Position(), 10000.0f, ObjectKind::Bomb, engine::Vec3{});
    EXPECT_EQ(tank->State, ObjectState::Dead);
    EXPECT_EQ(run.core->Score, points);
}

}  // namespace
}  // namespace sortie

namespace sortie {
namespace {

TEST(GameCoreRunEndTest, TheTutorialShowsUntilAFlightHasRunItsCourse) {
    struct Case {
        int Level;
        bool RunsItsCourse;
        bool ShownAtStart;
        bool PlayedAfter;
    };
    // Cut short on level 1, the tutorial counts as not played and comes back on the replay; once
    // it has run its course, it stays away. A run that starts on level 2 never shows it and still
    // leaves it marked as played.
    for (const Case& c :
         {Case{1, false, true, false}, Case{1, true, true, true}, Case{2, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.Level << " completed " << c.RunsItsCourse);
        // Declared before the RunWorld, so the widget outlives the component that is given its
        // address.
        engine::Widget root("Tutorial");
        RunWorld run;
        Tutorial& tutorial = run.eng->GetScene().CreateObject("Tutorial").AddComponent<Tutorial>();
        tutorial.Root = &root;
        // Replaces the handler's tutorial, so the run shows and hides the one this test can watch.
        run.hud.Gui->Tutorial = &tutorial;
        GameCore::PersistantState.UnlockLevel(c.Level, Campaign::Normal);
        run.Start(c.Level, GameMode::Levels);
        EXPECT_EQ(tutorial.Shown(), c.ShownAtStart);
        if (c.RunsItsCourse)
            tutorial.Advance(Tutorial::CompleteTime + 0.5f);
        run.core->PlayerHitGround();
        EXPECT_FALSE(tutorial.Shown());
        EXPECT_EQ(GameCore::PersistantState.TutorialPlayed, c.PlayedAfter);
        // The run's end saves it.
        EXPECT_EQ(GameCore::GamePersister->LoadState().TutorialPlayed, c.PlayedAfter);
        run.hud.ReplayButton->Click();
        run.Steps(2);
        ASSERT_EQ(GameCore::State, GameState::Playing);
        // The replay starts on the same level, so the stored flag alone decides whether the
        // tutorial shows again.
        EXPECT_EQ(tutorial.Shown(), !c.PlayedAfter);
    }
}

TEST(GameCoreRunEndTest, AnEndlessRunGetsItsLoadoutOnItsFirstLevelWhateverItsNumber) {
    // Starting at 5 shows that the loadout depends on being the run's first level, not on the
    // number 1.
    for (const int first : {1, 5}) {
        SCOPED_TRACE(testing::Message() << "first level " << first);
        RunWorld run;
        SideController& panel = PanelInUse(run);
        run.core->SetAircraft(AircraftType::B2);
        run.Start(first, GameMode::Endless);
        SpecialWeaponReloadController& specials = panel.SpecialReloadController;
        EXPECT_EQ(panel.BombReloadController.Capacity(), 1);
        EXPECT_EQ(panel.BombReloadController.MaxCapacity(), 5);
        EXPECT_EQ(panel.MachineGunReloadController.Capacity(), 1);
        EXPECT_EQ(specials.GetTargetCharge(SpecialWeapon::Cloak), 1);
        // The aircraft brings two specials, one that charges and one with ammunition; the latter
        // is the one selected.
        EXPECT_EQ(specials.Ammo(SpecialWeapon::ABomb), 1);
        EXPECT_EQ(specials._specialWeapon, SpecialWeapon::ABomb);
        EXPECT_EQ(panel.SpecialWeapon, SpecialWeapon::ABomb);

        // The run's later levels keep what the player has.
        run.core->PickupPowerup(PowerupType::ExtraBomb);
        run.core->PickupPowerup(PowerupType::Napalm);
        // Moves on directly, without the end sequence and its banner, as only the change of level
        // matters here.
        run.core->NextLevel(first + 1);
        // One bomb from the loadout and one from the crate; handing out the loadout again would
        // show in these numbers.
        EXPECT_EQ(panel.BombReloadController.Capacity(), 2);
        EXPECT_EQ(specials.Ammo(SpecialWeapon::Napalm), 1);
        EXPECT_EQ(specials._specialWeapon, SpecialWeapon::ABomb);
    }
}

TEST(GameCoreRunEndTest, AnAdvertThatCannotBeShownSaysSoAndTheNextOneLoads) {
    ReadyAds ads;
    // The service still loads adverts, so the offer appears as usual and only the showing goes
    // wrong.
    ads.failShows = true;
    RunWorld run(Campaign::Normal, &ads);
    GameCore::PersistantState.UnlockLevel(1, Campaign::Normal);
    run.hud.Gui->InitAds();
    run.Steps(3);
    ASSERT_TRUE(run.core->RewardedAdReady());
    const int stars = GameCore::PersistantState.NumStars;

    // The upgrade menu's free stars.
    run.hud.Gui->ShowRewardedAd20GoldStar();
    run.Steps(3);
    EXPECT_EQ(run.hud.Gui->State, GuiState::GoldAdNotify);
    // A failed show pays nothing, yet it used up the loaded advert, so a second load has followed
    // the one from InitAds.
    EXPECT_EQ(GameCore::PersistantState.NumStars, stars);
    EXPECT_EQ(ads.loads, 2);
    ASSERT_TRUE(run.core->RewardedAdReady());

    // The level-complete screen's doubling.
    engine::Widget& failed = *run.hud.Sequence->AdFailedDialog;
    // The same failure by the other route, at a level's end. It is told in a dialog of its own,
    // and the third load follows.
    run.Start(1, GameMode::Levels);
    run.FlyToTheEnd();
    run.Steps(10);
    run.hud.Sequence->RewardedVideoClicked();
    run.Steps(3);
    EXPECT_TRUE(failed.ActiveSelf());
    EXPECT_EQ(GameCore::PersistantState.PlayerStats.AdsWatched, 0);
    EXPECT_EQ(ads.loads, 3);
}

TEST(GameCoreRunEndTest, TheEndScreensAircraftButtonSwapsTheSidePanelForTheInGameAircraftMenu) {
    RunWorld run;
    // Taken once and kept, so the checks before and after the crash look at the same panel.
    const engine::Widget& root = *PanelInUse(run).Root;
    run.Start(1, GameMode::Levels);
    ASSERT_TRUE(root.ActiveSelf());
    run.core->PlayerHitGround();
    run.core->EnterInGameAircraftMenu();
    // The crash alone leads to the end screen; it is the menu that has to take the panel away.
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(run.hud.Gui->State, GuiState::AircraftInGame);
}

}  // namespace
}  // namespace sortie
