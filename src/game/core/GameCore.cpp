/*
 * Holds the process-wide game state and advances it one frame at a time: FrameStep pumps adverts,
 * makes the one-time sign-in attempt, polls the pads on some frames and calls TickGame, which
 * moves the player, the world and the camera and then reads input. Pausing is a static flag that
 * TickGame branches on, while PauseGame and UnPauseGame also stop and restart sound, particles and
 * animators. Progress lives in the one static record that the persister is bound to, and the
 * selected aircraft's state is a pointer into it.
 */
#include "game/core/GameCore.h"

#include <cmath>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/EventSystem.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/Player.h"
#include "game/effects/AnimationController.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/gui/MainMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/input/Joystick.h"
#include "game/levels/IMobSpawner.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/Soldier.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"
#include "game/weapons/SideController.h"
#include "services/IAdService.h"
#include "services/IGameService.h"

namespace sortie {

Random GameCore::Rand{0};
float GameCore::GlobalSpeed = 1.6f;
sortie::PersistantState GameCore::PersistantState;
// Defined after the record it gets bound to, so at program exit the persister is destroyed first.
std::unique_ptr<sortie::GamePersister> GameCore::GamePersister;
bool GameCore::GamePaused = false;
sortie::Campaign GameCore::Campaign = sortie::Campaign::Easy;
ScreenShakerContoller GameCore::_screenShakerContoller;
bool GameCore::HasGamePad = false;
GameState GameCore::State = GameState::NotStarted;
Level GameCore::_level;
sortie::AircraftState* GameCore::AircraftState = nullptr;
sortie::GameMode GameCore::GameMode = sortie::GameMode::Levels;
IGamePadController* GameCore::ChosenGamePadController = nullptr;
GameLog GameCore::Log;

void GameCore::ResetProcessState() {
    Rand = Random(0);
    GlobalSpeed = 1.6f;
    GamePersister.reset();
    // Inside the class the bare name means the static member, so the type needs its namespace
    // here.
    PersistantState = sortie::PersistantState();
    GamePaused = false;
    Campaign = sortie::Campaign::Easy;
    _screenShakerContoller = ScreenShakerContoller();
    HasGamePad = false;
    State = GameState::NotStarted;
    _level = Level();
    // The old pointer led into the entries of the record replaced above, so it must not survive
    // the reset.
    AircraftState = nullptr;
    GameMode = sortie::GameMode::Levels;
    ChosenGamePadController = nullptr;
    Log = GameLog();
}

int GameCore::BackgroundWidth() {
    return _level.Length * BackgroundTextureWidth;
}

void GameCore::ShakeCamera() {
    _screenShakerContoller.Shake();
}

std::optional<bool> GameCore::GoBackTextWanted(PlayerState playerState, sortie::GameMode mode,
                                               sortie::Campaign campaign, const Level& level, float playerX) {
    if (playerState != PlayerState::Moving || mode != sortie::GameMode::Levels ||
        campaign != sortie::Campaign::Normal || level.Index != 4) {
        return std::nullopt;
    }
    // A level of length 10 gives 10 * 1024 - 1324 = 8916, so the hint shows once the player is
    // past x 8916. The product is taken in 64 bits so that a long level cannot overflow an int.
    const int64_t hintFrom = static_cast<int64_t>(level.Length) * BackgroundTextureWidth - 1324;
    return playerX > static_cast<float>(hintFrom);
}

bool GameCore::PadLossPauses(bool hadPad, bool hasPad, bool paused, GameState state) {
    return hadPad && !hasPad && !paused && state == GameState::Playing;
}

RestartChoice GameCore::ChooseRestart(bool replay, bool play, bool goBack, int levelIndex) {
    if (replay) {
        return RestartChoice::Replay;
    }
    if (play) {
        return levelIndex != 0 ? RestartChoice::PlayNextLevel : RestartChoice::EnterMenu;
    }
    if (goBack) {
        return RestartChoice::EnterMenu;
    }
    return RestartChoice::None;
}

GameCore::GameCore(engine::Engine& engine, const GameServices& services)
    : eng(engine), services(services), _aircraft(F35::GetAircraft()) {
    // The advert unit is an account setting; adverts stay off until one is configured.
    Rand = Random::FromClock(services.Clock);
    Log.SetEnabled(false);
}

// The persister is static and a later core may have put its own there, so the pointer comparison
// keeps this destructor from deleting another core's persister.
GameCore::~GameCore() {
    // The persister holds this core's services, which need not outlive it.
    if (GamePersister != nullptr && GamePersister.get() == createdPersister) {
        GamePersister.reset();
    }
}

void GameCore::Start() {
    StartUp();
}

void GameCore::StartUp() {
    // BootGame, Start and every FrameStep come through here; the flag lets only the first call do
    // the work.
    if (startedUp) {
        return;
    }
    startedUp = true;
    Log.Write("Start game");
    GamePersister =
        std::make_unique<sortie::GamePersister>(services.DataFolder, services.GameService, services.Clock);
    createdPersister = GamePersister.get();
    GamePersister->SetLog([](PersisterLogKind, const std::string& line) { Log.Write(line); });
    GamePersister->BindLiveState(&PersistantState);
    GamePersister->Desktop = !services.App.HasTouchScreen();
    PersistantState = GamePersister->LoadState();
    // Refreshing the joystick-release setting comes with the input settings screen.
    if (GroundControllerObject != nullptr) {
        _groundController = GroundControllerObject->GetComponent<sortie::GroundController>();
        if (_groundController != nullptr)
            _groundController->TextureWidth = BackgroundTextureWidth;
    }
    // Needs the loaded record, since the selection comes from it. The interface is told
    // afterwards, so it is handed the loaded progress and not the defaults.
    SetAircraft(PersistantState.SelectedAircraft);
    if (GuiHandler != nullptr) {
        GuiHandler->ShowMenu();
        GuiHandler->OnPersistantStateChanged(PersistantState);
    }
    eng.GetFrameClock().SetTargetFrameRate(300);
}

void GameCore::FrameStep() {
    StartUp();
    Ads().Pump();
    FirstFrameSignIn();
    // True on frames 2, 12, 22 and so on, so a pad that appears or is lost is noticed within ten
    // frames.
    if (eng.GetFrameClock().FrameCount() % 10 == 2)
        PollGamePads();
    TickGame();
    const float dt = eng.GetFrameClock().DeltaTime();
    PauseTimer += dt;
    // Counted here and not in TickGame's running branch, which a pause skips. As it comes after
    // TickGame, the frame in which the timer runs out is still a paused one and play resumes on
    // the next.
    if (AutoRemovePauseTimer > 0.0f) {
        AutoRemovePauseTimer -= dt;
        if (AutoRemovePauseTimer <= 0.0f) {
            GamePaused = false;
        }
    }
}

void GameCore::FirstFrameSignIn() {
    if (signInFlag) {
        return;
    }
    signInFlag = true;
    // Only a player who is signed out and has already been asked is skipped; one who is signed in,
    // or was never asked, goes on.
    if (!PersistantState.SignedIn && PersistantState.ShownSigninPopup) {
        return;
    }
    if (!SignInControl) {
        return;
    }
    // Marked and saved before the attempt, so a sign-in that fails is not tried again at the next
    // start while the record still says signed out.
    PersistantState.ShownSigninPopup = true;
    GamePersister->SaveState(PersistantState);
    try {
        SignInControl();
    } catch (...) {
        // A failed automatic sign-in leaves the game signed out; nothing else depends on it.
    }
}

bool GameCore::OnMainScreen() const {
    // A dialog open over the main menu takes the keys itself.
    const bool dialog = EventSystem != nullptr && EventSystem->OpenModal() != nullptr;
    return InterfaceState != nullptr && *InterfaceState == GuiState::Main && !dialog;
}

void GameCore::TickGame() {
    // A paused frame moves no unit and spawns nothing: it places the camera and goes on to read
    // input.
    if (GamePaused) {
        if (_player == nullptr)
            return;
        if (_player->PlayerState == PlayerState::Moving)
            LetCameraFollowPlayer(_player->Position().x);
    } else {
        // Escape there asks the main menu's question before the game quits.
        if (State == GameState::NotStarted && OnMainScreen())
            return;
        if (State == GameState::Restart)
            TickRestart();
        // Tested after TickRestart and not before it, because a restart choice may begin another
        // run or leave for the menu.
        if (_player == nullptr)
            return;
        // The order matters: the player moves first, the object manager then works with the new
        // position, and the camera follows last so that it does not trail by a frame.
        _player->Tick();
        if (ObjectManager != nullptr)
            ObjectManager->Tick(*_player);
        if (_player->PlayerState == PlayerState::Moving)
            LetCameraFollowPlayer(_player->Position().x);
        if (ActiveSideController != nullptr && ObjectManager != nullptr) {
            // With the player at x 2000 the limit is 1550: the arrow lights for a living enemy
            // behind it in EliminateEverything or a living base behind it in DestroyBases. In the
            // other modes it is switched off each frame.
            const float behind = _player->Position().x - 450.0f;
            const bool arrow =
                (_level.Mode == LevelMode::EliminateEverything &&
                 ObjectManager->HasAliveEnemiesBehind(behind)) ||
                (_level.Mode == LevelMode::DestroyBases && ObjectManager->HasAliveBasesBehind(behind));
            ActiveSideController->SetEnemyArrow(arrow);
        }
        SpawnMobs();
        CheckEndLevel();
        // The pointer is tested again here and after the interface's tick, since the calls in
        // between may end the run; the check further up no longer vouches for it.
        if (_player != nullptr && GuiHandler != nullptr) {
            const std::optional<bool> hint =
                GoBackTextWanted(_player->PlayerState, GameMode, Campaign, _level, _player->Position().x);
            if (hint.has_value())
                GuiHandler->ShowGoBackText(*hint);
        }
        if (GuiHandler != nullptr)
            GuiHandler->Tick();
        if (_player == nullptr)
            return;
        if (PlaneEngineSoundController != nullptr) {
            PlaneEngineSoundController->SetPitch(_player->AirSpeed, _aircraft.Pitch);
        }
    }
    // Reached only with a player present: each early return above skips input for that frame.
    ReadInput();
}

void GameCore::LetCameraFollowPlayer(float playerX) {
    engine::Camera& camera = eng.GetCamera();
    float x = playerX;
    float height = 260.0f;
    float z = camera.Position.z;
    ScreenShakerContoller& shake = _screenShakerContoller;
    if (shake.Active) {
        shake.Tick();
        x += shake.CurrentPos.x;
        height += shake.CurrentPos.y;
        z += shake.CurrentPos.z;
    }
    camera.Position = engine::Vec3(x, height, z);
    if (MovingBg != nullptr) {
        engine::Vec3 p = MovingBg->WorldPosition();
        // At player x 2000 this layer stands at 2000 * 10 / 40 - 300 = 200 and the back one at
        // 700. Seen from the moving camera they drift at three quarters and half of the player's
        // speed, which gives the depth. Both use playerX and not the shaken x, so a shake does not
        // move them.
        p.x = playerX * 10.0f / 40.0f - 300.0f;
        MovingBg->SetWorldPosition(p);
    }
    if (MovingBgBack != nullptr) {
        engine::Vec3 p = MovingBgBack->WorldPosition();
        p.x = playerX * 20.0f / 40.0f - 300.0f;
        MovingBgBack->SetWorldPosition(p);
    }
}

void GameCore::PauseGame() {
    if (GamePaused) {
        UnPauseGame();
        return;
    }
    PauseTimer = 0.0f;
    GamePaused = true;
    if (PlaneEngineSoundController != nullptr)
        PlaneEngineSoundController->StopEngine();
    if (PersistantState.MusicEnabled && Music != nullptr) {
        Music->Pause();
    }
    // Only effects that are playing get paused. UnPauseGame restarts whatever is paused, so an
    // effect that had already finished is not started again.
    for (engine::ParticleEffect* effect : eng.GetScene().FindComponents<engine::ParticleEffect>()) {
        if (effect->IsPlaying()) {
            effect->Pause();
        }
    }
    // Every animator is switched off without remembering its earlier setting, which is why
    // UnPauseGame has to work out through KeepsAnimationOff which ones stay off.
    for (AnimationController* animator : eng.GetScene().FindComponents<AnimationController>()) {
        animator->Enabled = false;
    }
}

// Climbs from the animated object towards the root, and the first unit found decides alone; units
// higher up are not asked. Without a unit, or with one that is neither soldier nor helicopter, the
// animator comes back on.
bool GameCore::KeepsAnimationOff(const engine::SceneObject& animated) {
    // The animator sits on the unit's own object or on one of its parts.
    for (const engine::SceneObject* o = &animated; o != nullptr; o = o->Parent()) {
        const AceObject* unit = o->GetComponent<AceObject>();
        if (unit == nullptr)
            continue;
        // A soldier is judged by its own _state, a helicopter by the State common to all units, so
        // the soldier test has to come first and return.
        if (const auto* soldier = dynamic_cast<const Soldier*>(unit))
            return soldier->_state != SoldierState::Moving;
        if (unit->IsKindOf(ObjectKind::Helicopter))
            return unit->State != ObjectState::Moving;
        return false;
    }
    return false;
}

void GameCore::UnPauseGame() {
    GamePaused = false;
    // Engine sound returns only for a player still in the Moving state; after a crash it stays
    // silent.
    if (_player != nullptr && _player->PlayerState == PlayerState::Moving &&
        PlaneEngineSoundController != nullptr) {
        PlaneEngineSoundController->StartEngine();
    }
    if (PersistantState.MusicEnabled && Music != nullptr) {
        Music->Resume();
    }
    PauseTimer = 0.0f;
    for (engine::ParticleEffect* effect : eng.GetScene().FindComponents<engine::ParticleEffect>()) {
        if (effect->IsPaused()) {
            effect->Play();
        }
    }
    for (AnimationController* animator : eng.GetScene().FindComponents<AnimationController>()) {
        animator->Enabled = !KeepsAnimationOff(animator->Object());
    }
}

void GameCore::SetScore(int score) {
    Score = score;
    if (GuiHandler != nullptr)
        GuiHandler->UpdateScore(score);
}

// Also false before start-up, when there is no persister yet. The interface is told even if the
// write failed, because the record in memory has changed all the same.
bool GameCore::SaveLocal() {
    if (GamePersister == nullptr) {
        return false;
    }
    const bool saved = GamePersister->SaveState(PersistantState);
    if (GuiHandler != nullptr)
        GuiHandler->OnPersistantStateChanged(PersistantState);
    return saved;
}

void GameCore::SaveLocalAndCloud() {
    // The result is ignored on purpose of order only: a failed file write does not hold back the
    // cloud save, which depends on the player being signed in.
    SaveLocal();
    if (GamePersister != nullptr && Authenticated()) {
        GamePersister->SaveToCloud();
    }
}

void GameCore::LoadFromCloud() {
    if (GamePersister == nullptr) {
        return;
    }
    // The callback keeps a bare pointer to this core, so the core must still exist when the load
    // completes.
    GamePersister->LoadFromCloud([this] { OnSaveGameLoaded(); });
}

void GameCore::OnSaveGameLoaded() {
    Log.Write("Save game loaded complete");
    // The load may have replaced the record or its aircraft entries.
    AircraftState = PersistantState.FindAircraft(_aircraft.Type);
    if (GuiHandler == nullptr)
        return;
    GuiHandler->OnPersistantStateChanged(PersistantState);
    // The cloud copy came from a newer version of the game: saving there stays off.
    if (GamePersister != nullptr && !GamePersister->CloudSaveEnabled && GuiHandler->MainMenu != nullptr)
        GuiHandler->MainMenu->ShowOldVersionDialog();
}

bool GameCore::Authenticated() const {
    // Asks the service each time; the record's SignedIn is a separate, saved value and is not
    // consulted here.
    return services.GameService.IsSignedIn();
}

void GameCore::ExitGame() {
    Log.Write("Exit game");
    services.App.Quit();
}

}  // namespace sortie
