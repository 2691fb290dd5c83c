#include "game/core/GameCore.h"

#include <string>

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "game/core/LevelSeed.h"
#include "services/IGameService.h"

namespace sortie {

Random GameCore::Rand{0};
float GameCore::GlobalSpeed = 1.6f;
sortie::PersistantState GameCore::PersistantState;
std::unique_ptr<sortie::GamePersister> GameCore::GamePersister;
bool GameCore::GamePaused = false;
sortie::Campaign GameCore::Campaign = sortie::Campaign::Easy;
ScreenShakeState GameCore::_screenShakerContoller;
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
    PersistantState = sortie::PersistantState();
    GamePaused = false;
    Campaign = sortie::Campaign::Easy;
    _screenShakerContoller = ScreenShakeState();
    HasGamePad = false;
    State = GameState::NotStarted;
    _level = Level();
    AircraftState = nullptr;
    GameMode = sortie::GameMode::Levels;
    ChosenGamePadController = nullptr;
    Log = GameLog();
}

int GameCore::BackgroundWidth() {
    return _level.Length * BackgroundTextureWidth;
}

std::optional<bool> GameCore::GoBackTextWanted(PlayerState playerState, sortie::GameMode mode,
                                               sortie::Campaign campaign, const Level& level, float playerX) {
    if (playerState != PlayerState::Moving || mode != sortie::GameMode::Levels ||
        campaign != sortie::Campaign::Normal || level.Index != 4) {
        return std::nullopt;
    }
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

GameCore::GameCore(engine::Engine& engine, const GameServices& services) : eng(engine), services(services) {
    // The advert unit id is read here once rewarded videos exist; the F35 definition itself comes
    // with the aircraft catalogue (_aircraftType already names it).
    Rand = Random::FromClock(services.Clock);
    Log.SetEnabled(false);
}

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
    PersistantState = GamePersister->LoadState();
    // Refreshing the joystick-release setting, taking the terrain's ground controller and showing
    // the main menu come with the input settings, the terrain and the interface handler.
    SetAircraft(PersistantState.SelectedAircraft);
    eng.GetFrameClock().SetTargetFrameRate(300);
}

void GameCore::FrameStep() {
    StartUp();
    FirstFrameSignIn();
    // Frames whose count is 2 mod 10 poll the game pads (PadLossPauses decides the pause); the
    // pad readers come with game-pad support.
    TickGame();
    const float dt = eng.GetFrameClock().DeltaTime();
    PauseTimer += dt;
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
    if (!PersistantState.SignedIn && PersistantState.ShownSigninPopup) {
        return;
    }
    if (!SignInControl) {
        return;
    }
    PersistantState.ShownSigninPopup = true;
    GamePersister->SaveState(PersistantState);
    try {
        SignInControl();
    } catch (...) {
        // A failed automatic sign-in leaves the game signed out; nothing else depends on it.
    }
}

bool GameCore::OnMainScreen() const {
    return InterfaceState != nullptr && *InterfaceState == GuiState::Main;
}

void GameCore::TickGame() {
    if (!GamePaused) {
        if (State == GameState::NotStarted && OnMainScreen()) {
            if (eng.GetInput().GetKeyUp(engine::Key::Escape)) {
                services.App.Quit();
            }
            return;
        }
        // In Restart the end screen's Replay / Play / GoBack flags lead to ChooseRestart's step;
        // the flags and those steps come with the end screen and the end of a level.
    }
    // Without a player nothing is ticked and no input is read. The player brings the rest of
    // the frame: camera follow, player and world ticks, the enemy arrow, spawns, the goal test,
    // the go-back hint, the interface tick, the engine pitch and the input handlers.
}

void GameCore::LetCameraFollowPlayer(float playerX) {
    engine::Camera& camera = eng.GetCamera();
    float x = playerX;
    float height = 260.0f;
    float z = camera.Position.z;
    const ScreenShakeState& shake = _screenShakerContoller;
    if (shake.Active) {
        // The shake's own tick, which moves CurrentPos first, comes with the effects.
        x += shake.CurrentPos.x;
        height += shake.CurrentPos.y;
        z += shake.CurrentPos.z;
    }
    camera.Position = engine::Vec3(x, height, z);
    if (MovingBg != nullptr) {
        engine::Vec3 p = MovingBg->WorldPosition();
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
    // Stopping the engine sound and switching off the sprite animators come with those effects.
    if (PersistantState.MusicEnabled && Music != nullptr) {
        Music->Pause();
    }
    for (engine::ParticleEffect* effect : eng.GetScene().FindComponents<engine::ParticleEffect>()) {
        if (effect->IsPlaying()) {
            effect->Pause();
        }
    }
}

void GameCore::UnPauseGame() {
    GamePaused = false;
    // Restarting the engine sound of a moving player comes with the player and the engine sound.
    if (PersistantState.MusicEnabled && Music != nullptr) {
        Music->Resume();
    }
    PauseTimer = 0.0f;
    for (engine::ParticleEffect* effect : eng.GetScene().FindComponents<engine::ParticleEffect>()) {
        if (effect->IsPaused()) {
            effect->Play();
        }
    }
    // Switching the animators back on (but not those of dead soldiers and crashed helicopters)
    // comes with the animator.
}

void GameCore::SetScore(int score) {
    Score = score;
    // Shown on the side panel by the interface handler's UpdateScore once it exists.
}

bool GameCore::SaveLocal() {
    if (GamePersister == nullptr) {
        return false;
    }
    const bool saved = GamePersister->SaveState(PersistantState);
    // The interface handler's OnPersistantStateChanged redraws every menu once it exists.
    return saved;
}

void GameCore::SaveLocalAndCloud() {
    SaveLocal();
    if (GamePersister != nullptr && Authenticated()) {
        GamePersister->SaveToCloud();
    }
}

void GameCore::LoadFromCloud() {
    if (GamePersister == nullptr) {
        return;
    }
    GamePersister->LoadFromCloud([this] { OnSaveGameLoaded(); });
}

void GameCore::OnSaveGameLoaded() {
    Log.Write("Save game loaded complete");
    // The load may have replaced the record or its aircraft entries.
    AircraftState = PersistantState.FindAircraft(_aircraftType);
    // Telling the menus (OnPersistantStateChanged) and, when cloud saving ended up disabled, the
    // main menu's old-version dialog come with the interface.
}

bool GameCore::Authenticated() const {
    return services.GameService.IsSignedIn();
}

void GameCore::ExitGame() {
    Log.Write("Exit game");
    services.App.Quit();
}

void GameCore::StartGame(int level, sortie::GameMode gameMode) {
    Log.Write("Start level " + std::to_string(level));
    GlobalSpeed = 1.5f;
    GameMode = gameMode;
    _startGameTime = static_cast<float>(eng.GetFrameClock().Time());
    const int32_t clockSeed = services.Clock.ClockSeed();
    const LevelSeed seed =
        ComputeLevelSeed(Campaign, gameMode, level, services.Clock.LocalNowTicks(), clockSeed);
    Rand = Random(seed.Seed.value_or(clockSeed));
    if (seed.DailyLevel.has_value()) {
        DailyLevel = *seed.DailyLevel;
    }
    // Clearing the previous run, creating the player with its aircraft and hit points, NextLevel,
    // reseeding Rand from the clock for play and holding the screen orientation come with the
    // player and the level preparation.
}

void GameCore::SetAircraft(AircraftType type) {
    const char* name = ToString(type);
    const bool known = name[0] != '\0';
    if (known) {
        // The definition record, the scene light's intensity and the player's copy come with the
        // aircraft catalogue and the player.
        _aircraftType = type;
    }
    PersistantState.SelectedAircraft = type;
    AircraftState = known ? PersistantState.FindAircraft(std::string_view(name)) : nullptr;
}

}  // namespace sortie
