/*
 * Boots the real game core with scene content but no terrain and plays short runs through it:
 * start, crash, pause and a second start. The fixture builds the explosion pools and the engine
 * sound first, then hands them to the core through the scene callback at boot. Tests follow one
 * path: edit the static saved record or the aircraft state, call StartGame, advance the engine by
 * steps, report a crash or a pause, and check the player, the sound, the pools and the file on
 * disk. Settings that shape a run have to be in place before StartGame, and results from the game
 * service are awaited by running steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "IdlePad.h"
#include "RealCoreRig.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/effects/EffectTemplates.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/Player.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/effects/AnimationController.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/input/IGamePadController.h"
#include "game/persistence/StateFile.h"
#include "services/LocalGameService.h"

namespace sortie {
namespace {

// Records what the game asks of it; always connected.
class RecordingPad : public core_test::IdlePad {
public:
    void PlayVibration(VibrationType type) override { vibrations.push_back(type); }
    std::vector<VibrationType> vibrations;
};

// The real core with its scene content but no terrain: the explosion pools, the engine note on a
// mixer of its own and the player's template. `prepare` edits the loaded state before the run.
class Game : public core_test::RealCoreRig {
public:
    // The pools and the sound controller exist before BootGame runs, because the boot callback
    // hands their pointers to the core. The callback works on its parameter, since the core member
    // is not assigned until BootGame returns.
    Game() : RealCoreRig("run") {
        engine::Scene& scene = eng->GetScene();
        explosions = &scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
        effects.Configure(*explosions);
        engine::SceneObject& engineObject = scene.CreateObject("PlaneEngineSound");
        note = &engineObject.AddComponent<engine::SoundEmitter>(&mixer);
        auto clip = std::make_shared<engine::SoundClip>();
        clip->Samples.assign(4410, 0.25f);
        note->Clip = clip;
        // The clip is only 4410 samples long. Looping keeps the note playing through runs of
        // hundreds of steps, so a silent note means that the game stopped it.
        note->Loop = true;
        engineSound = &engineObject.AddComponent<PlaneEngineSoundController>();
        BootOptions boot;
        boot.Scene = [this](GameCore& c) {
            c.PlayerTemplate = MakePlayerTemplate(nullptr, nullptr);
            c.ExplosionController = explosions;
            c.PlaneEngineSoundController = engineSound;
        };
        core = &BootGame(*eng, Services(), boot);
    }
    // Called from this destructor's body, while the mixer and the effect templates still exist;
    // the base destructor runs only after they are gone.
    ~Game() { Shutdown(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Player& Aircraft() const { return *core->GetPlayer(); }
    void Steps(int n) { eng->RunSteps(n); }
    // Copies stay in their pool whether in use or not, so the active ones are counted rather than
    // the pool's size.
    int ActiveExplosions(ExplosionType type) const {
        int n = 0;
        for (const engine::SceneObject* copy : explosions->Pool[type]) n += copy->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Reads the record back from disk, independently of the one in memory. A file that cannot be
    // opened yields no bytes, and the result is then whatever ReadStateFile makes of an empty
    // vector.
    std::optional<PersistantState> SavedState() const {
        std::ifstream in(folder / "state.vsk", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        return ReadStateFile(bytes).State;
    }

    engine::Mixer mixer;
    EffectTemplates effects;
    ExplosionController* explosions = nullptr;
    engine::SoundEmitter* note = nullptr;
    PlaneEngineSoundController* engineSound = nullptr;
    GameCore* core = nullptr;
};

TEST(GameCoreRunTest, ACrashEndsTheRunOnceWithItsExplosionsAndADeath) {
    struct Case {
        bool Water;
        int Big, Tank, WaterBursts;
    };
    // Both crashes leave one Big and one Tank explosion, and water adds a Water burst to them. A
    // new Game per case keeps pools, deaths and seconds from adding up across the two.
    for (const Case& c : {Case{false, 1, 1, 0}, Case{true, 1, 1, 1}}) {
        SCOPED_TRACE(c.Water ? "water" : "ground");
        Game g;
        GameCore::PersistantState.AircraftSoundEnabled = true;
        GameCore::PersistantState.VibrateEnabled = true;
        g.core->StartGame(1, GameMode::Levels);
        EXPECT_TRUE(g.note->IsPlaying());
        // 930 steps at 300 a second are 3.1 s, and SecondsPlayed is expected to be 3, the whole
        // seconds.
        g.Steps(3 * 300 + 30);
        // The engine note follows the air speed.
        EXPECT_FLOAT_EQ(g.engineSound->Pitch(), PlaneEngineSoundController::PitchFor(
                                                    g.Aircraft().AirSpeed, F35::GetAircraft().Pitch));
        // The crash shakes the pad of the pad method.
        RecordingPad pad;
        GameCore::ChosenGamePadController = &pad;
        GameCore::PersistantState.ControlMethod = ControlMethod::GamePad;

        if (c.Water) {
            g.core->PlayerHitWater();
        } else {
            g.core->PlayerHitGround();
        }
        // A second report of the same crash (ground and water in one frame) changes nothing.
        g.core->PlayerHitGround();
        g.core->PlayerHitWater();

        EXPECT_EQ(GameCore::State, GameState::Restart);
        EXPECT_EQ(g.Aircraft().PlayerState, PlayerState::Dead);
        EXPECT_FALSE(g.Aircraft().Object().ActiveSelf());
        EXPECT_FALSE(g.note->IsPlaying());
        // Comparing the full vector demands exactly one vibration, so a repeated report that shook
        // the pad again would fail here.
        EXPECT_EQ(pad.vibrations, std::vector<VibrationType>{VibrationType::Crash});
        EXPECT_EQ(g.ActiveExplosions(ExplosionType::Big), c.Big);
        EXPECT_EQ(g.ActiveExplosions(ExplosionType::Tank), c.Tank);
        EXPECT_EQ(g.ActiveExplosions(ExplosionType::Water), c.WaterBursts);
        EXPECT_EQ(GameCore::PersistantState.PlayerStats.Deaths, 1);
        EXPECT_EQ(GameCore::PersistantState.PlayerStats.SecondsPlayed, 3);
        // No step has run since the crash, so the death must have been written to the file during
        // the crash call itself.
        const std::optional<PersistantState> saved = g.SavedState();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->PlayerStats.Deaths, 1);
        // The pad is a local declared after the game and so is destroyed before it. The static
        // pointer is cleared first, or it would dangle while the game shuts down.
        GameCore::ChosenGamePadController = nullptr;
    }
}

TEST(GameCoreRunTest, TheRunStartsWithTheAircraftsHitPointsAndTheShieldBoosts) {
    struct Case {
        AircraftType Type;
        int ShieldLevel;
        bool Shield, BigShield;
        float Hp;
        bool ShieldLeft;
    };
    // Hp is the final figure after aircraft, shield level and boosts. The F35 shows the spread:
    // 100 bare, 220 with shield level 1 and the plain boost, and 1000 with the big boost, whether
    // or not the plain one is held as well.
    const Case cases[] = {
        {AircraftType::F35, 0, false, false, 100.0f, false},
        {AircraftType::B52, 0, false, false, 200.0f, false},
        {AircraftType::T50, 2, false, false, 130.0f, false},
        {AircraftType::Harrier, 0, false, false, 140.0f, false},
        {AircraftType::F35, 1, true, false, 220.0f, false},
        {AircraftType::F35, 0, false, true, 1000.0f, false},
        // Only one boost per flight: the plain shield waits for the next one.
        {AircraftType::F35, 0, true, true, 1000.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToString(c.Type) << " shield " << c.ShieldLevel << " boosts "
                                        << c.Shield << c.BigShield);
        Game g;
        // SetAircraft comes first because it points AircraftState at the chosen type's entry; a
        // shield level written before it could land on another aircraft.
        g.core->SetAircraft(c.Type);
        ASSERT_NE(GameCore::AircraftState, nullptr);
        GameCore::AircraftState->ShieldLevel = c.ShieldLevel;
        GameCore::PersistantState.BoostShield = c.Shield;
        GameCore::PersistantState.BoostBigShield = c.BigShield;
        g.core->StartGame(1, GameMode::Levels);
        Player& player = g.Aircraft();
        EXPECT_EQ(player.AirCraft, *GetAircraft(c.Type));
        EXPECT_FLOAT_EQ(player.hp, c.Hp);
        EXPECT_FLOAT_EQ(player._startHp, c.Hp);
        // A boost that is used is cleared as the run starts. With both set, the big one is spent
        // and the plain one stays true; with the plain one alone, that one is spent.
        EXPECT_FALSE(GameCore::PersistantState.BoostBigShield);
        EXPECT_EQ(GameCore::PersistantState.BoostShield, c.ShieldLeft);
        EXPECT_EQ(player.PlayerState, PlayerState::Moving);
        EXPECT_EQ(GameCore::State, GameState::Playing);
        EXPECT_TRUE(GameCore::GamePaused);  // the short start-of-level pause
        EXPECT_FLOAT_EQ(GameCore::GlobalSpeed, 1.5f);
        EXPECT_EQ(player.Position(), engine::Vec3(800.0f, 400.0f, 0.0f));
        // Changing the aircraft during the run changes the player's model too.
        g.core->SetAircraft(AircraftType::A10);
        EXPECT_EQ(player.AirCraft.Type, AircraftType::A10);
        EXPECT_TRUE(player.Models[static_cast<size_t>(AircraftType::A10)]->ActiveSelf());
    }
}

TEST(GameCoreRunTest, ANewRunReplacesTheAircraftAndSignedInScoresReachTheBoard) {
    Game g;
    g.service->SignIn(nullptr);
    // Sign-in is given a step to complete before its result is checked.
    g.Steps(1);
    ASSERT_TRUE(g.service->IsSignedIn());
    g.core->StartGame(1, GameMode::Levels);
    Player* first = g.core->GetPlayer();
    g.Steps(10);
    g.core->Score = 1234;
    g.core->PlayerHitGround();
    std::optional<LeaderboardTable> board;
    // The answer comes through the callback while the next steps run, so the board has to stay in
    // scope until then. It is still empty if no answer came.
    g.service->LoadLeaderboard("leaderboard_high_score", 10,
                               [&board](ServiceStatus, const LeaderboardTable& table) { board = table; });
    g.Steps(3);
    ASSERT_TRUE(board.has_value());
    ASSERT_FALSE(board->Entries.empty());
    EXPECT_EQ(board->Entries.front().Score, 1234);
    EXPECT_EQ(GameCore::PersistantState.HighScoreMedium, 1234);

    // The crash left the state at Restart. It is put back by hand so that the second StartGame
    // begins from the same state as the first.
    GameCore::State = GameState::NotStarted;
    g.core->StartGame(1, GameMode::Levels);
    g.Steps(1);
    // The first aircraft may be destroyed by now, so its pointer is compared as an address and not
    // dereferenced.
    EXPECT_NE(g.core->GetPlayer(), first);
    EXPECT_EQ(g.core->Score, 0);
    EXPECT_EQ(g.Aircraft().PlayerState, PlayerState::Moving);
    EXPECT_EQ(g.eng->GetScene().FindComponents<Player>(true).size(), 1u);
}

TEST(GameCoreRunTest, PauseSilencesTheEngineAndHoldsTheAnimators) {
    Game g;
    GameCore::PersistantState.AircraftSoundEnabled = true;
    auto& animator = g.eng->GetScene().CreateObject("Flag").AddComponent<AnimationController>();
    g.core->StartGame(1, GameMode::Levels);
    // Ten steps are enough for the start-of-level pause to end, which the next check confirms.
    // Without them PauseGame, which toggles, would meet a game that is already paused and resume
    // it.
    g.Steps(10);
    ASSERT_FALSE(GameCore::GamePaused);
    ASSERT_TRUE(g.note->IsPlaying());
    g.core->PauseGame();
    EXPECT_TRUE(GameCore::GamePaused);
    EXPECT_FALSE(g.note->IsPlaying());
    EXPECT_FALSE(animator.Enabled);
    // Paused, the aircraft holds its place.
    const engine::Vec3 held = g.Aircraft().Position();
    g.Steps(30);
    EXPECT_EQ(g.Aircraft().Position(), held);
    g.core->PauseGame();
    EXPECT_FALSE(GameCore::GamePaused);
    EXPECT_TRUE(g.note->IsPlaying());
    EXPECT_TRUE(animator.Enabled);
    // A wreck does not get its engine back.
    g.core->PlayerHitGround();
    // The game is running here, so the first call pauses and the second resumes. The resume is the
    // step that could start the sound again, and for a dead aircraft it must not.
    g.core->PauseGame();
    g.core->PauseGame();
    EXPECT_FALSE(g.note->IsPlaying());
}

}  // namespace
}  // namespace sortie
