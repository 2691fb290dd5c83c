/*
 * Takes a run from the making of its aircraft to its end. StartGame seeds Rand, clears the
 * previous run, builds and wires the player and calls NextLevel, which saves, then runs
 * PrepareLevel and StartLevel. PrepareLevel rebuilds the terrain, checker and spawner; StartLevel
 * hands out weapons and boosts and sets State to Playing. A crash comes in through PlayerHitGround
 * or PlayerHitWater, which set State to Restart and call GameOver to record the result. These
 * steps share _player, _level, _levelCounter and Rand, so a level must be prepared before it is
 * started.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/LevelSeed.h"
#include "game/core/LinkCheck.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/input/IGamePadController.h"
#include "game/input/Joystick.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MobSpawner.h"
#include "game/levels/RedozeRovurMobSpawner.h"
#include "game/objects/ObjectManager.h"
#include "game/persistence/Saturating.h"
#include "game/terrain/BombExploder.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"
#include "game/weapons/SideController.h"
#include "services/IGameService.h"

// A run of the game core: its start, each level's preparation and start, the aircraft choice,
// and the crash that ends it.

namespace sortie {

// Without a usable player template the method returns early, after NewGame has already cleared the
// old run: _player is then null and no level is prepared.
void GameCore::StartGame(int level, sortie::GameMode gameMode) {
    Log.Write("Start level " + std::to_string(level));
    GlobalSpeed = 1.5f;
    GameMode = gameMode;
    // Frame clock seconds at the start of the run; GameOver subtracts this to get the time played.
    _startGameTime = static_cast<float>(eng.GetFrameClock().Time());
    const int32_t clockSeed = services.Clock.ClockSeed();
    const LevelSeed seed =
        ComputeLevelSeed(Campaign, gameMode, level, services.Clock.LocalNowTicks(), clockSeed);
    Rand = Random(seed.Seed.value_or(clockSeed));
    if (seed.DailyLevel.has_value()) {
        DailyLevel = *seed.DailyLevel;
    }
    // Must come before the new aircraft is built, because it destroys whatever _player still
    // points to.
    NewGame();
    if (!PlayerTemplate) {
        Log.Write("No player template: the run has no aircraft");
        return;
    }
    engine::SceneObject& playerObject = eng.GetScene().Instantiate(PlayerTemplate);
    playerObject.LocalPosition = engine::Vec3(1024.0f, 379.0f, 0.0f);
    playerObject.LocalRotation = engine::Quat::Identity();
    if (ExplosionController != nullptr)
        ExplosionController->Init();
    _player = playerObject.GetComponent<sortie::Player>();
    if (_player == nullptr) {
        Log.Write("The player template builds no player");
        // The object is already in the scene, so it is removed again rather than left there
        // without a Player component.
        eng.GetScene().Destroy(playerObject);
        return;
    }
    _player->Camera = &eng.GetCamera();
    // Links both ways: the panel learns its player, and the player keeps addresses of the panel's
    // reload controllers, which must therefore stay alive as long as the player uses them.
    if (SideController* panel = ActiveSideController) {
        panel->SetPlayer(_player);
        _player->BombReloadController = &panel->BombReloadController;
        _player->MachineGunReloadController = &panel->MachineGunReloadController;
        _player->SpecialWeaponReloadController = &panel->SpecialReloadController;
    }
    // Has to run before Init, since it settles both _aircraft and AircraftState, from which the
    // hit points below are worked out.
    SetAircraft(_aircraft.Type);
    const int shield = AircraftState != nullptr ? AircraftState->ShieldLevel : 0;
    // Hit points are the factor in whole hundredths plus 10 for each shield level: a factor of 1.5
    // with shield level 2 gives 150 + 20 = 170. The sum and the product saturate instead of
    // overflowing.
    _player->Init(SaturatingAdd(static_cast<int>(std::trunc(_aircraft.HpFactor * 100.0f)),
                                SaturatingMultiply(shield, 10)));
    if (ObjectManager != nullptr)
        ObjectManager->Player = _player;
    Score = 0;
    // StartLevel reads and clears this flag, so it must be set before NextLevel for the loadout to
    // be that of a run's first level.
    _runFirstLevel = true;
    NextLevel(level);
    // The level is laid out by now from the seeded generator; from here on draws come from the
    // clock. Moving this above NextLevel would make the terrain ignore the level's seed.
    Rand = Random::FromClock(services.Clock);
    // Holding the screen's orientation concerns rotating displays only; desktops have none.
}

void GameCore::NewGame() {
    Score = 0;
    if (ObjectManager != nullptr)
        ObjectManager->ClearObjects();
    DestroyPlayer();
    // A key still held from the menus does not steer the new run's first moments.
    eng.GetInput().ResetAxes();
}

// Clears the pointers that the panels and the object manager hold before the scene object goes, so
// that none of them is left dangling. Does nothing when there is no player, so it may be called
// repeatedly.
void GameCore::DestroyPlayer() {
    if (_player == nullptr)
        return;
    // An entry may be null, and two may be the same panel, which then simply gets
    // SetPlayer(nullptr) twice.
    for (SideController* panel :
         {ActiveSideController, GuiHandler != nullptr ? GuiHandler->OpenController : nullptr,
          GuiHandler != nullptr ? GuiHandler->PanelController : nullptr}) {
        if (panel != nullptr)
            panel->SetPlayer(nullptr);
    }
    if (ObjectManager != nullptr && ObjectManager->Player == _player)
        ObjectManager->Player = nullptr;
    eng.GetScene().Destroy(_player->Object());
    _player = nullptr;
}

// The order matters: PrepareLevel looks the level up by _levelCounter, and StartLevel works on the
// _level and the escort that PrepareLevel leaves behind.
void GameCore::NextLevel(int levelCounter) {
    _levelCounter = levelCounter;
    SaveLocal();
    if (_player != nullptr)
        _player->NewLevel();
    if (GuiHandler != nullptr) {
        GuiHandler->ResetJoystick();
    } else {
        ResetJoystick();
    }
    PrepareLevel();
    StartLevel();
    if (GuiHandler != nullptr)
        GuiHandler->PlayMusicForLevel(levelCounter);
}

void GameCore::ResetJoystick() {
    // Shows the stick of the current method (the game over hides them) and makes it deaf for a
    // moment, so the touch that started the run does not grab it.
    if (sortie::Joystick* stick = StickOf(PersistantState.ControlMethod)) {
        stick->Stick().SetActive(true);
        stick->Reset();
    }
}

// Gives null for control methods without a stick, such as GamePad, and also when the matching
// stick is not linked, so callers must test the result.
sortie::Joystick* GameCore::StickOf(ControlMethod method) const {
    switch (method) {
        case ControlMethod::Joystick:
            return Joystick;
        case ControlMethod::LeftJoystick:
            return LeftJoystick;
        case ControlMethod::MovingJoystick:
            return MovingJoystick;
        default:
            return nullptr;
    }
}

// Terrain, spawn plan, bases and decor are made in a fixed order. Steps that draw from Rand share
// one sequence, so swapping them changes what a given seed produces.
void GameCore::PrepareLevel() {
    if (ObjectManager != nullptr)
        ObjectManager->ClearGame();
    ShowHpBar(false);
    // The boss belonged to the level just cleared, so the pointer and its flag are dropped
    // together before the new level can spawn another.
    Boss = nullptr;
    BossSpawned = false;
    _level = LevelManager::GetLevel(_levelCounter, GameMode, Campaign);
    if (MovingBg != nullptr) {
        for (engine::SpriteRenderer* image :
             MovingBg->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            image->Tint = _level.BgColor;
        }
    }
    engine::Camera& camera = eng.GetCamera();
    camera.Position.x = 1024.0f;
    // Looked up once and kept, so later levels reuse the same component.
    if (_groundController == nullptr && GroundControllerObject != nullptr) {
        _groundController = GroundControllerObject->GetComponent<sortie::GroundController>();
    }
    if (_groundController != nullptr)
        _groundController->ClearDecor();
    // Replacing the checker destroys that of the previous level. The object manager and the player
    // still hold its address until they are given the new one below, so neither may use it in
    // between.
    _collisionChecker = std::make_unique<sortie::CollisionChecker>();
    _collisionChecker->GroundController = _groundController;
    _collisionChecker->Steps = &eng.GetFrameClock();
    // Enemy fire tests its hits against the player through the checker.
    _collisionChecker->Player = _player;
    // The desert levels have a spawner of their own.
    _mobSpawner = MakeMobSpawner(_level.LevelType, services.Clock.ClockSeed());
    _mobSpawner->CollisionChecker = _collisionChecker.get();
    if (ObjectManager != nullptr) {
        ObjectManager->SetCollisionChecker(_collisionChecker.get());
        ObjectManager->GroundController = _groundController;
    }
    if (_player != nullptr) {
        _player->GameCore = this;
        _player->ObjectManager = ObjectManager;
        _player->CollisionChecker = _collisionChecker.get();
        _player->GroundController = _groundController;
        _player->zRot = 0.0f;
        _player->SetDirection(0.0f);
    }
    std::vector<int32_t> heights;
    if (_groundController != nullptr)
        heights = _groundController->GenerateMask(_level, Rand);
    // Assigned without a move because PaintTopLayer still needs the heights further down. Without
    // a ground controller the curve is empty.
    _collisionChecker->HeightCurve = heights;
    // The plan draws from Rand after the terrain and before the bases and the decor.
    if (_mobSpawner != nullptr)
        _mobSpawner->PrepareWorld(_level, Campaign);
    if (ObjectManager != nullptr) {
        if (_level.HasBases)
            ObjectManager->CreateBases(_level);
        ObjectManager->CreateDecor(_level);
    }
    if (_groundController != nullptr)
        _groundController->PaintTopLayer(heights);
    if (GuiHandler != nullptr)
        GuiHandler->UpdateScore(Score);
    if (_player != nullptr)
        _player->SetPosition(engine::Vec3(800.0f, 400.0f, 0.0f));
    // The jeep starts at the player's x of 800 and 200 units lower, at y 200 against 400.
    if (_level.Mode == LevelMode::EscortJeep && ObjectManager != nullptr) {
        ObjectManager->SpawnJeep(engine::Vec3(800.0f, 200.0f, 0.0f));
    }
    // Checked last, when the links above have been filled in. A missing one throws, so StartLevel
    // is not reached; the text reads, for example, "level 3 cannot start: this link is not set:
    // Player.Camera".
    if (_requiredLinks != GameLinks::None) {
        LinkCheck need("level " + std::to_string(_levelCounter));
        NeedLevelLinks(need);
        need.Enforce();
    }
}

// Releases at most one unit per call, chosen with the player's x position, so several due spawns
// need several calls.
void GameCore::SpawnMobs() {
    if (_mobSpawner == nullptr || ObjectManager == nullptr || _player == nullptr)
        return;
    const ReleasedSpawn released =
        ReleaseNextSpawn(*_mobSpawner, *ObjectManager, _level, _levelCounter, _player->Position().x);
    AceObject* unit = released.Unit;
    if (unit == nullptr)
        return;
    Log.Write(std::string("Spawned ") + (released.Entry.IsBoss ? "boss " : "") + ToString(unit->Kind()) +
              " at " + std::to_string(released.Entry.X));
    unit->MustBeDestroyed = released.Entry.MustBeDestroyed;
    if (!released.Entry.IsBoss)
        return;
    BossSpawned = true;
    Boss = unit;
    if (HpBar != nullptr) {
        HpBar->SetUnit(unit);
        ShowHpBar(true);
    }
    if (GuiHandler != nullptr)
        GuiHandler->PlayBossMusic();
}

void GameCore::StartLevel() {
    // Kept in a local because the member is cleared at once, while the loadout further down still
    // needs the old value.
    const bool firstLevelOfRun = _runFirstLevel;
    _runFirstLevel = false;
    if (GuiHandler != nullptr)
        GuiHandler->LevelStars = 0;
    // Must precede the tutorial test below: a level above 1 marks the tutorial as played, so it
    // does not start there.
    if (_levelCounter > 1)
        PersistantState.TutorialPlayed = true;
    if (SideController* panel = ActiveSideController) {
        SpecialWeaponReloadController& specials = panel->SpecialReloadController;
        const std::vector<LoadoutGrant> grants = LoadoutFor(_aircraft, GameMode, firstLevelOfRun);
        for (size_t i = 0; i < grants.size(); ++i) {
            const LoadoutGrant& grant = grants[i];
            panel->SetSpecial(grant.Weapon);
            // Ammunition is emptied before the first grant only; clearing it on later passes would
            // throw away what earlier grants gave.
            if (i == 0)
                specials.ClearAmmo();
            specials._specialWeapon = grant.Weapon;
            // The target first: below it the weapon gains a shot, which SetAmmo then settles.
            if (grant.TargetCharge.has_value())
                specials.SetTargetCharge(grant.Weapon, *grant.TargetCharge);
            specials.SetAmmo(grant.Ammo);
        }
        // Back to the base capacities before the boosts below, which raise them to 3; in the
        // reverse order a boost would be lost. With no grants the capacities stay as they were.
        if (!grants.empty()) {
            panel->BombReloadController.SetCapacity(1);
            panel->MachineGunReloadController.SetCapacity(1);
            panel->BombReloadController.SetMaxCapacity(5);
            panel->MachineGunReloadController.SetMaxCapacity(5);
            specials.SetMaxCapacity(5);
        }
        // Boosts are spent as they are applied. Without a panel this block is skipped and the
        // weapon boosts stay set for a later level.
        if (PersistantState.BoostRocket) {
            PersistantState.BoostRocket = false;
            panel->SetSpecial(SpecialWeapon::Rocket);
            specials._specialWeapon = SpecialWeapon::Rocket;
            specials.SetAmmo(3);
        }
        if (PersistantState.BoostBomb) {
            PersistantState.BoostBomb = false;
            panel->BombReloadController.SetCapacity(3);
        }
        if (PersistantState.BoostMg) {
            PersistantState.BoostMg = false;
            panel->MachineGunReloadController.SetCapacity(3);
        }
    }
    if (_player != nullptr) {
        // One shield boost is used per level and the big one goes first: if both are set,
        // BoostShield is kept for a later start.
        if (PersistantState.BoostBigShield) {
            PersistantState.BoostBigShield = false;
            _player->XHp();
        } else if (PersistantState.BoostShield) {
            PersistantState.BoostShield = false;
            _player->DoubleHp();
        }
    }
    // Local wall clock ticks, renewed at each level start, unlike _startGameTime, which holds
    // frame clock seconds for the whole run.
    _gameStartTime = services.Clock.LocalNowTicks();
    if (_player != nullptr)
        _player->PlayerState = PlayerState::Moving;
    if (GuiHandler != nullptr)
        GuiHandler->NextLevel(_level);
    if (!PersistantState.TutorialPlayed && GuiHandler != nullptr)
        GuiHandler->StartTutorial();
    if (_level.Mode == LevelMode::EscortJeep && HpBar != nullptr && ObjectManager != nullptr) {
        HpBar->SetUnit(ObjectManager->EscortTarget);
        ShowHpBar(true);
    }
    // Leaving Restart also makes the crash handlers respond again, since both return at once in
    // that state.
    State = GameState::Playing;
    GamePaused = true;
    AutoRemovePauseTimer = 0.01f;
    if (PlaneEngineSoundController != nullptr) {
        PlaneEngineSoundController->StartEngine();
        PlaneEngineSoundController->SetPitch(0.0f, _aircraft.Pitch);
    }
    _screenShakerContoller.Reset();
}

// Works with or without a player, and StartGame calls it again once one exists. For an unknown
// type the previous _aircraft stays in force and AircraftState becomes null, which StartGame
// counts as shield level 0.
void GameCore::SetAircraft(AircraftType type) {
    const std::optional<Aircraft> definition = GetAircraft(type);
    if (definition.has_value()) {
        // The scene light's intensity is set to 1 here once the scene has a light.
        _aircraft = *definition;
    }
    if (_player != nullptr)
        _player->SetAircraft(_aircraft);
    PersistantState.SelectedAircraft = type;
    AircraftState = definition.has_value() ? PersistantState.FindAircraft(type) : nullptr;
}

void GameCore::PlayIfSoundOn(engine::SoundEmitter* sound) const {
    if (sound != nullptr && PersistantState.SoundFxEnabled)
        sound->Play();
}

void GameCore::VibratePad(VibrationType type) const {
    if (PersistantState.ControlMethod == ControlMethod::GamePad && PersistantState.VibrateEnabled &&
        ChosenGamePadController != nullptr) {
        ChosenGamePadController->PlayVibration(type);
    }
}

void GameCore::VibrateDevice() {
    if (PersistantState.VibrateEnabled)
        services.App.Vibrate(1.0f, 1.0f, 200);
}

// State is the guard against double counting: it becomes Restart before anything else happens, so
// a second contact in the same crash returns early instead of adding another death and another set
// of scores.
void GameCore::PlayerHitGround() {
    if (State == GameState::Restart || _player == nullptr)
        return;
    State = GameState::Restart;
    const engine::Vec3 p = _player->Position();
    if (ExplosionController != nullptr) {
        ExplosionController->InitExplosion(ExplosionType::Big, p, engine::Quat::Identity());
        ExplosionController->InitExplosion(ExplosionType::Tank, p,
                                           engine::Quat::AngleAxis(270.0f, engine::Vec3(1.0f, 0.0f, 0.0f)));
    }
    if (_groundController != nullptr && _collisionChecker != nullptr) {
        BombExploder(*_groundController, *_collisionChecker).CreateCrater(p, 25);
    }
    VibratePad(VibrationType::Crash);
    GameOver(false);
}

// Uses the same guard as a ground hit, so whichever contact comes first ends the run. Water gets a
// splash effect and its own sound, but no crater.
void GameCore::PlayerHitWater() {
    if (State == GameState::Restart || _player == nullptr)
        return;
    State = GameState::Restart;
    const engine::Vec3 p = _player->Position();
    if (ExplosionController != nullptr) {
        // A turn of 270 degrees about x carries the z axis onto positive y.
        const engine::Quat up = engine::Quat::AngleAxis(270.0f, engine::Vec3(1.0f, 0.0f, 0.0f));
        ExplosionController->InitExplosion(ExplosionType::Big, p, engine::Quat::Identity());
        ExplosionController->InitExplosion(ExplosionType::Tank, p, up);
        ExplosionController->InitExplosion(ExplosionType::Water, p, up);
    }
    PlayIfSoundOn(PlaneHitWater);
    VibratePad(VibrationType::Crash);
    GameOver(false);
}

namespace {

// A campaign without a board gives null, which ReportScores takes as nothing to send.
const char* EndlessBoard(sortie::Campaign campaign) {
    switch (campaign) {
        case sortie::Campaign::Easy:
            return "leaderboard_endless__easy";
        case sortie::Campaign::Normal:
            return "leaderboard_endless__normal";
        case sortie::Campaign::DesertStrike:
            return "leaderboard_endless__desert_strike";
        default:
            return nullptr;
    }
}

const char* ProgressBoard(sortie::Campaign campaign) {
    switch (campaign) {
        case sortie::Campaign::Easy:
            return "leaderboard_progress__easy";
        case sortie::Campaign::Normal:
            return "leaderboard_progress__normal";
        case sortie::Campaign::DesertStrike:
            return "leaderboard_progress__desert_strike";
        default:
            return nullptr;
    }
}

}  // namespace

// Sends this run's Score, not the saved best. An Endless run on Easy that ends at level 7 with
// 1200 points reports 1200 to the high score board and 7 to the Easy endless board.
void GameCore::ReportScores() {
    if (!Authenticated())
        return;
    // The boards' results are not waited for.
    services.GameService.ReportScore("leaderboard_high_score", Score, {});
    if (GameMode != sortie::GameMode::Endless)
        return;
    if (const char* endless = EndlessBoard(Campaign))
        services.GameService.ReportScore(endless, _levelCounter, {});
}

// Reports the highest level stored for the campaign rather than the one just played, so replaying
// an early level does not send a lower number.
void GameCore::ReportProgress() {
    if (!Authenticated())
        return;
    if (const char* progress = ProgressBoard(Campaign)) {
        services.GameService.ReportScore(progress, PersistantState.GetMaxLevel(Campaign), {});
    }
}

// Shared end for a crash and a completed level. Scores and statistics are updated before the save
// so that it includes them, and the player is used up to the last steps.
void GameCore::GameOver(bool levelComplete) {
    PlayIfSoundOn(PlaneExplosion);
    if (PlaneEngineSoundController != nullptr)
        PlaneEngineSoundController->StopEngine();
    if (Combat != nullptr && _player != nullptr)
        Combat->DestroyObjectsAt(_player->Position(), 35, ObjectKind::Player, engine::Vec3{});
    if (_player != nullptr)
        _player->Die();
    if (GuiHandler != nullptr) {
        GuiHandler->StopTutorial();
        GuiHandler->HideGoBackText();
        // Only a tutorial that ran its course counts: a crash within its first seconds shows it
        // again next flight.
        if (!PersistantState.TutorialPlayed && GuiHandler->TutorialComplete())
            PersistantState.TutorialPlayed = true;
    }
    // Raised before it is read, so the game over screen never shows a best below the current
    // score: a saved 900 and a run of 1200 give 1200 for both.
    if (PersistantState.HighScoreMedium < Score)
        PersistantState.HighScoreMedium = Score;
    const int highScore = PersistantState.HighScoreMedium;
    ReportScores();
    PlayerStats& stats = PersistantState.PlayerStats;
    // Whole seconds, fraction dropped: a start at 12.5 and an end at 75.75 give 63. The clamp
    // comes before the cast because converting a double outside the int32_t range is undefined.
    const double played = std::trunc(eng.GetFrameClock().Time() - static_cast<double>(_startGameTime));
    stats.SecondsPlayed =
        SaturatingAdd(stats.SecondsPlayed, static_cast<int32_t>(std::clamp(played, 0.0, 2147483647.0)));
    // A completed level is also saved to the cloud and reported as progress; a crash adds a death
    // first, so the local save contains it.
    if (levelComplete) {
        SaveLocalAndCloud();
        ReportProgress();
    } else {
        stats.Deaths = SaturatingAdd(stats.Deaths, 1);
        SaveLocal();
    }
    for (sortie::Joystick* stick : {Joystick, LeftJoystick}) {
        if (stick != nullptr)
            stick->Stick().SetActive(false);
    }
    // Switched off, not destroyed: _player stays valid until DestroyPlayer removes it, normally
    // when the next run begins.
    if (_player != nullptr)
        _player->Object().SetActive(false);
    if (GuiHandler != nullptr)
        GuiHandler->SetGameOver(Score, highScore, levelComplete, _level.Index);
    ShowHpBar(false);
}

}  // namespace sortie
