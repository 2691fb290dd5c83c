#pragma once
// The one controller of a running game: the process-wide game state, start-up, the frame step,
// pause and the camera following the player.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/aircraft/Aircraft.h"
#include "game/core/Enums.h"
#include "game/core/GameLog.h"
#include "game/core/GameServices.h"
#include "game/core/Random.h"
#include "game/effects/ScreenShakerContoller.h"
#include "game/levels/Level.h"
#include "game/persistence/AircraftState.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/PersistantState.h"

namespace sortie {

namespace engine {
class Engine;
class EventSystem;
class MusicPlayer;
class SceneObject;
class SoundEmitter;
class Widget;
}  // namespace engine

class AceObject;
class CollisionChecker;
class Combat;
class ExplosionController;
class GroundController;
class GuiHandler;
class HpBar;
class IAdService;
class IGamePadController;
class IJoystick;
class IMobSpawner;
class Joystick;
class LinkCheck;
class ObjectManager;
class PlaneEngineSoundController;
class Player;
class SideController;

// One special weapon handed out at level start: its ammunition, and for the rechargeable ones the
// charge they refill to.
struct LoadoutGrant {
    SpecialWeapon Weapon = SpecialWeapon::Rocket;
    int Ammo = 0;
    std::optional<int> TargetCharge;
    bool operator==(const LoadoutGrant&) const = default;
};

// What the end screen's flags ask of the game core while the game is in Restart.
enum class RestartChoice { None, Replay, PlayNextLevel, EnterMenu };

// The links a scene's game is built with: a flight of the level's world alone, or the whole game
// with its interface, menus and services. None for a test world that wires by hand.
enum class GameLinks { None, Flight, WholeGame };

// Lives on one scene object for the whole program; the engine's frame step is its FrameStep.
class GameCore : public engine::Component {
public:
    static constexpr int BackgroundTextureWidth = 1024;
    static constexpr float Gravity = 100.0f;
    static constexpr float ScrollSpeed = 65.0f;

    // ---- Process-wide game state, read by every part of the game. ResetProcessState puts each
    // member back to its program-start value.
    // Reseeded from the clock when the core is built, and for every run.
    static Random Rand;
    static float GlobalSpeed;
    // The live progress record; the persister replaces it whole when the cloud copy wins.
    static sortie::PersistantState PersistantState;
    // Created at start-up with the core's services.
    static std::unique_ptr<sortie::GamePersister> GamePersister;
    static bool GamePaused;
    static sortie::Campaign Campaign;
    static ScreenShakerContoller _screenShakerContoller;
    static bool HasGamePad;
    static GameState State;
    static Level _level;
    // The selected aircraft's entry in PersistantState.Aircrafts; none when the record has no entry
    // of that name. Looked up again whenever the record's entries may have moved.
    static sortie::AircraftState* AircraftState;
    static sortie::GameMode GameMode;
    // The pad in use, chosen by the pad poll every tenth frame; none without a pad.
    static IGamePadController* ChosenGamePadController;
    // The game's log (off unless the program was asked to log).
    static GameLog Log;

    static void ResetProcessState();

    // The level's width in world units.
    static int BackgroundWidth();
    // Starts a camera shake (the heavy bomb's).
    static void ShakeCamera();

    // ---- Rules of the frame that the later collaborators act on.
    // The go-back hint: true = show, false = hide, none = leave it as it is (the rule only acts
    // while the player flies level 4 of the Normal campaign in Levels mode).
    static std::optional<bool> GoBackTextWanted(PlayerState playerState, sortie::GameMode mode,
                                                sortie::Campaign campaign, const Level& level, float playerX);
    // Whether a pad poll that found no pad pauses the game: only when one was there before, the
    // game is not paused and a level is being played.
    static bool PadLossPauses(bool hadPad, bool hasPad, bool paused, GameState state);
    // Whether un-pausing leaves the animator on this object off: it belongs to a soldier or a
    // helicopter that is no longer moving, so a death or wreck pose stays still.
    static bool KeepsAnimationOff(const engine::SceneObject& animated);
    // Replay wins over Play, Play over GoBack; Play on a level of index 0 goes to the menus.
    static RestartChoice ChooseRestart(bool replay, bool play, bool goBack, int levelIndex);

    GameCore(engine::Engine& engine, const GameServices& services);
    ~GameCore() override;
    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    // Start-up runs once: from the boot code before the first frame, or from the scene's Start.
    void Start() override;
    void StartUp();

    // The engine calls this once per frame, before the component updates.
    void FrameStep();
    void TickGame();
    // Camera at the player's x, height 260, the camera's own depth, plus the shake offset while a
    // shake is active; the two parallax layers follow at a quarter and a half of the player's x.
    void LetCameraFollowPlayer(float playerX);

    // Toggles: a second call un-pauses.
    void PauseGame();
    void UnPauseGame();

    void SetScore(int score);
    // False when the state file could not be written (the persister logs why).
    bool SaveLocal();
    void SaveLocalAndCloud();
    void LoadFromCloud();
    // Whether the game-service player is signed in.
    bool Authenticated() const;
    void ExitGame();

    // ---- A run: StartGame, then NextLevel for each level (PrepareLevel builds it, StartLevel
    // starts play).
    // Starts a run at the given level: speed, mode, run clock, the level generator's seed and a
    // fresh player from PlayerTemplate; nothing but the log line without a template.
    void StartGame(int level, sortie::GameMode gameMode);
    void NewGame();
    void NextLevel(int levelCounter);
    void PrepareLevel();
    void StartLevel();
    // Releases the level's next planned unit once the player is within 1000 units of it.
    void SpawnMobs();
    // Selects the aircraft, also outside a run.
    void SetAircraft(AircraftType type);
    AircraftType SelectedAircraftType() const { return _aircraft.Type; }
    const Aircraft& SelectedAircraft() const { return _aircraft; }

    // ---- The end of a flight. A crash ends the run once: a report after the run has already
    // ended (the same frame's second report, a wreck still falling) changes nothing.
    void PlayerHitGround();
    void PlayerHitWater();
    void GameOver(bool levelComplete);
    // The device's own rumble, when the settings allow vibration.
    void VibrateDevice();

    // ---- Combat's reports, the star purse and the end of a level.
    // Only while playing: the source's power comes off the player's hit points.
    void PlayerHit(AceObject& source);
    void EscortDestroyed();
    // Dropped without a player or once the player is dead.
    void AddScore(int score);
    void PickupPowerup(PowerupType type);
    void AddStar();
    bool CanAfford(int cost) const;
    void SpendStars(int cost);
    // upgradeName is a member name of Upgrade; the level goes to the aircraft or the pilot.
    void SetUpgradeLevel(const std::string& upgradeName, int level);
    void CheckEndLevel();
    int SetLevelComplete(bool dailyBonus);
    void UnlockNextLevel();
    void EndGameReplay();
    void EndGameEnterMenu();
    // Polls the end panel's flags while the run has ended.
    void TickRestart();
    // The end screen's aircraft button: the side panel goes and the aircraft menu opens in its
    // in-game state.
    void EnterInGameAircraftMenu();
    // Initialises the advert service; once it is ready the first advert is loaded.
    void InitAds();
    void LoadRewardedAd();
    bool RewardedAdReady() const;
    void ShowRewardedAd(const std::string& rewardId);
    // A shown advert is on screen (from ShowRewardedAd until it closes or fails).
    bool RewardedAdShowing() const { return _rewardedAdShowing; }
    int64_t UtcNowTicks() const;

    // ---- Rules of the level's end.
    // The goal test of the level's mode, given what the world holds.
    struct GoalInputs {
        float PlayerX = 0.0f;
        // The escorted jeep's x, none without a jeep.
        std::optional<float> JeepX;
        int AliveEnemies = 0;
        int EnemiesNotSpawned = 0;
        int AliveBases = 0;
        int BasesNotSpawned = 0;
        bool BossSpawned = false;
        // The boss is still listed and not dead.
        bool BossAlive = false;
    };
    static bool GoalReached(const Level& level, const GoalInputs& world);
    // Pays the day's 50-star bonus into the record once per daily mission; true when paid.
    static bool TakeDailyBonus(sortie::PersistantState& state, int dailyLevel);
    // Keeps the level's best stars; true when the stored value rose.
    static bool StoreBestStars(sortie::PersistantState& state, int levelIndex, sortie::Campaign campaign,
                               int stars);
    // Hit points a repair kit gives.
    static float RepairKitHp(int repairKitUpgrade);
    // A special's target charge after one more crate; none when it is already at 5.
    static std::optional<int> RaisedTargetCharge(int targetCharge);
    // The special weapon of a weapon crate, none for the other crates.
    static std::optional<SpecialWeapon> SpecialOfPowerup(PowerupType type);
    // The special weapons a level start hands out, in order (the last one becomes the selected
    // special); empty when the mode keeps the weapons (Endless past the run's first level, which
    // is level 1 for every run the menus start).
    static std::vector<LoadoutGrant> LoadoutFor(const Aircraft& aircraft, sortie::GameMode mode,
                                                bool firstLevelOfRun);

    // ---- Input, read every frame once 200 ms of the level have passed (also while paused).
    // Under every method the weapon keys and the pad's buttons fire; under an on-screen method a
    // steering key or the pad's stick switches to the keyboard or the pad on the spot.
    void ReadInput();
    // Stores a new control method as the settings would, saves it and tells the interface.
    void SetControlMethod(ControlMethod method);
    void InputJoystickControl(IJoystick& stick, bool useForbiddenArea);
    void InputClick();
    void InputKeyboardControl();
    void InputGamePadControl();

    // ---- Weapons: the fire buttons of the handlers, and the operations the side panel's buttons
    // call; each forwards to the player's trigger of the same name, the bomb-type ones with the
    // selected aircraft's bomb upgrade level.
    void InputGamePadButtons();
    // Fires the special weapon whose side-panel button is interactable.
    void FireSpecial();
    void DropBomb();
    void DropABomb();
    void DropMine();
    void DropGuidedBomb();
    void DropNapalm();
    void FireRocket();
    void Fire30mm();
    void Cloak();
    void FireMiniRockets();
    void FireSideWinders();
    void FireClusterBombs();
    void FireBullet();
    void FireAmraam();
    void FireSraam();
    void FireMultiNapalm();
    // The side panel in use; the interface keeps it pointed at its active layout.
    sortie::SideController* ActiveSideController = nullptr;
    // The interface's event system: the pad's Start clears its selection before pausing.
    engine::EventSystem* EventSystem = nullptr;
    std::optional<engine::Vec2> GetTouchClosestToLastTouch(const IJoystick& stick,
                                                           bool useForbiddenArea) const;
    // The world point under a screen point (window pixels), on the plane z = 0.
    engine::Vec3 ScreenToWorld(float screenX, float screenY) const;
    // Whether a screen point (window pixels) lies on an interface control of the box lists.
    bool GuiElementAtPoint(engine::Vec2 screenPoint) const;
    // Whether the mouse may act on the world there: inside the world view, off every control
    // (those of the box lists and any button the event system finds under it).
    bool MouseOnWorld(engine::Vec2 screenPoint) const;
    // Chooses the pad in use (the vendor reader first); a pad lost while playing asks the
    // interface to pause.
    void PollGamePads();

    // The scene's declaration: from now on its links are checked (NeedLinks) and each level's
    // links are checked where the level is prepared; a missing one throws MissingLinks.
    void RequireLinks(GameLinks links) { _requiredLinks = links; }
    GameLinks RequiredLinks() const { return _requiredLinks; }
    // Declares the core's links of the required set.
    void NeedLinks(LinkCheck& need) const;
    // Declares the links each level is prepared with: its collision checker's, its spawner's and
    // the player's.
    void NeedLevelLinks(LinkCheck& need) const;

    sortie::Player* GetPlayer() const { return _player; }
    sortie::CollisionChecker* GetCollisionChecker() const { return _collisionChecker.get(); }
    sortie::GroundController* GetGroundController() const { return _groundController; }
    int LevelCounter() const { return _levelCounter; }

    // ---- Scene content, set by the scene before start-up.
    // Copied at every run start; its root carries the Player.
    engine::Template PlayerTemplate;
    // Carries the terrain's GroundController.
    engine::SceneObject* GroundControllerObject = nullptr;
    sortie::ExplosionController* ExplosionController = nullptr;
    // The registry of the level's world objects.
    sortie::ObjectManager* ObjectManager = nullptr;
    sortie::PlaneEngineSoundController* PlaneEngineSoundController = nullptr;
    // Played at the camera when the aircraft explodes and when it hits the water.
    engine::SoundEmitter* PlaneExplosion = nullptr;
    engine::SoundEmitter* PlaneHitWater = nullptr;
    // The three on-screen sticks: right-hand, left and the one that jumps under the finger.
    sortie::Joystick* Joystick = nullptr;
    sortie::Joystick* LeftJoystick = nullptr;
    sortie::Joystick* MovingJoystick = nullptr;
    // The two pad readers; BootGame puts both on the core's object.
    IGamePadController* GamePadController = nullptr;
    IGamePadController* XboxGamePadController = nullptr;
    // Interface controls that a touch or click must not steer through; only those shown count,
    // where they are now. The stick methods' list counts only for the left and moving sticks.
    std::vector<const engine::Widget*> LeftJoystickGuiBoxes;
    std::vector<const engine::Widget*> GuiBoxes;

    // ---- Links to collaborators that other parts of the game own, set by the scene before
    // start-up. A scene declares which it needs (RequireLinks, NeedLinks) and does not start
    // without them; a test world that declares none may leave some out.
    // The main menu's sign-in control (it stamps the player id and loads the cloud copy on
    // success). While it is unset the first-frame sign-in marks nothing, so a later build still
    // signs the player in on its first start.
    std::function<void()> SignInControl;
    // The interface's current screen, kept by the interface handler.
    const GuiState* InterfaceState = nullptr;
    // The interface's music player.
    engine::MusicPlayer* Music = nullptr;
    // The interface's pause control (it ignores clicks within 0.5 s of the last toggle).
    std::function<void()> PauseClicked;
    // The control method changed during play (the device in use or a lost pad): the interface
    // shows the method's stick and says what steers now.
    std::function<void(ControlMethod method)> ControlMethodChanged;
    // The near and far parallax background layers of the scene.
    engine::SceneObject* MovingBg = nullptr;
    engine::SceneObject* MovingBgBack = nullptr;

    // The interface handler, the escort's or boss's health bar, combat resolution and the
    // rewarded-video service (adverts off when none is given).
    sortie::GuiHandler* GuiHandler = nullptr;
    sortie::HpBar* HpBar = nullptr;
    sortie::Combat* Combat = nullptr;
    IAdService* AdService = nullptr;
    // What leaving a run leads to until the level and campaign menus exist.
    std::function<void()> LeaveRun;

    // Seconds since the pause was last toggled.
    float PauseTimer = 0.0f;
    // Counts down the short pause of a level start; at zero only GamePaused is cleared.
    float AutoRemovePauseTimer = 0.0f;
    int Score = 0;
    // Seed of today's daily mission.
    int DailyLevel = 0;
    // The boss of a boss level once spawned.
    AceObject* Boss = nullptr;
    bool BossSpawned = false;
    // The last touch that drove a stick, window pixels.
    engine::Vec2 TouchPosition;

private:
    void FirstFrameSignIn();
    bool OnMainScreen() const;
    void OnSaveGameLoaded();
    // The weapon keys of a method whose handler reads none: keys alone, no mouse.
    void InputWeaponKeys();
    void ResetJoystick();
    void PlayIfSoundOn(engine::SoundEmitter* sound) const;
    void VibratePad(VibrationType type) const;
    void ReportScores();
    void ReportProgress();
    // The on-screen stick a control method steers with; none for the others.
    sortie::Joystick* StickOf(ControlMethod method) const;

    engine::Engine& eng;
    GameServices services;
    // The persister this core created (and so the one holding its services).
    const sortie::GamePersister* createdPersister = nullptr;
    bool startedUp = false;
    bool signInFlag = false;
    // Game-clock seconds at the start of the current run.
    float _startGameTime = 0.0f;
    // Local ticks when the current level started; input waits 200 ms from it.
    int64_t _gameStartTime = 0;
    Aircraft _aircraft;
    sortie::Player* _player = nullptr;
    sortie::GroundController* _groundController = nullptr;
    std::unique_ptr<sortie::CollisionChecker> _collisionChecker;
    // The level's spawner: the desert one on the desert levels.
    std::unique_ptr<IMobSpawner> _mobSpawner;
    int _levelCounter = 0;
    // Set by StartGame for the level it starts; StartLevel takes it.
    bool _runFirstLevel = false;
    std::string _adUnitId;
    // A rewarded advert is loaded and waits to be shown.
    bool _rewardedAd = false;
    bool _rewardedAdShowing = false;
    GameLinks _requiredLinks = GameLinks::None;
    // The adverts-off service used when none is given.
    std::unique_ptr<IAdService> ownAds;
    IAdService& Ads();
    // The bomb, gun and special crates, through the side panel's reload controllers.
    void PickupWeapon(PowerupType type);
    void ShowHpBar(bool shown);
    // Destroys the player's object; nothing that outlives it (the side panels' health bars, the
    // object manager) keeps pointing at it.
    void DestroyPlayer();
};

}  // namespace sortie
