/*
 * Checks the engine sound of an aircraft: the pitch formula by itself, then starting, stopping and
 * crashing with a real emitter on a scene object. StartEngine obeys a player setting, SetPitch
 * follows the air speed, and CrashEngine takes the pitch over until Tick has brought it down and
 * stopped the sound. Time passes only through the explicit Tick calls, so the steps can be
 * counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/PlaneEngineSoundController.h"

namespace sortie {
namespace {

using engine::Mixer;
using engine::Scene;
using engine::SceneObject;
using engine::SoundEmitter;

constexpr float kStep = 1.0f / 300.0f;

TEST(PlaneEnginePitch, FollowsAirSpeedAndTheAircraftsFactor) {
    struct Case {
        float airSpeed;
        float aircraftPitch;
        float pitch;
    };
    // The rows fit (airSpeed / 60 + 0.2) × aircraftPitch: at 60 and 0.8 this is 1.2 × 0.8 = 0.96.
    // The 0.2 keeps a standing aircraft audible, and the factor scales it as well.
    const Case cases[] = {{120.0f, 1.0f, 2.2f},
                          {0.0f, 1.0f, 0.2f},
                          {0.0f, 1.5f, 0.3f},
                          {60.0f, 0.8f, 0.96f},
                          {90.0f, 2.0f, 3.4f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(PlaneEngineSoundController::PitchFor(c.airSpeed, c.aircraftPitch), c.pitch, 1e-5f)
            << c.airSpeed << " x " << c.aircraftPitch;
    }
}

class PlaneEngineSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is shared by the whole process, so TearDown puts the old value back even if
        // a check fails.
        saved = GameCore::PersistantState.AircraftSoundEnabled;
        GameCore::PersistantState.AircraftSoundEnabled = true;
        auto clip = std::make_shared<engine::SoundClip>();
        clip->Samples.assign(4410, 0.25f);
        SceneObject& obj = scene.CreateObject("Engine");
        emitter = &obj.AddComponent<SoundEmitter>(&mixer);
        emitter->Clip = clip;
        // A looping clip does not run out, so when the emitter stops, the controller has stopped
        // it.
        emitter->Loop = true;
        engine = &obj.AddComponent<PlaneEngineSoundController>();
    }
    void TearDown() override { GameCore::PersistantState.AircraftSoundEnabled = saved; }

    // Declared before the scene so that it is destroyed after it: the emitter in the scene holds a
    // pointer to this mixer.
    Mixer mixer;
    Scene scene;
    SoundEmitter* emitter = nullptr;
    PlaneEngineSoundController* engine = nullptr;
    bool saved = false;
};

TEST_F(PlaneEngineSoundTest, StartHonoursTheEngineSoundSetting) {
    GameCore::PersistantState.AircraftSoundEnabled = false;
    engine->StartEngine();
    EXPECT_FALSE(emitter->IsPlaying());
    GameCore::PersistantState.AircraftSoundEnabled = true;
    // The setting is read at each start, so changing it takes effect without a new controller.
    engine->StartEngine();
    EXPECT_TRUE(emitter->IsPlaying());
    engine->SetPitch(120.0f, 1.0f);
    EXPECT_NEAR(engine->Pitch(), 2.2f, 1e-5f);
    engine->StopEngine();
    EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(PlaneEngineSoundTest, CrashSweepsThePitchDownAtTwoPerSecondThenStops) {
    engine->StartEngine();
    engine->SetPitch(60.0f, 0.8f);  // 0.96
    engine->CrashEngine();
    engine->SetPitch(120.0f, 1.0f);  // ignored while crashing
    EXPECT_NEAR(engine->Pitch(), 0.96f, 1e-5f);
    // At 2/300 per step, 0.96 takes 144 steps to reach zero, and one more stops the sound. The
    // limit of 1000 in the loop only keeps a sweep that never ends from hanging the test.
    int steps = 0;
    float last = engine->Pitch();
    while (emitter->IsPlaying() && steps < 1000) {
        engine->Tick(kStep);
        ++steps;
        // The step that stops the sound is left out, since it need not lower the pitch by a full
        // step.
        if (emitter->IsPlaying()) {
            EXPECT_NEAR(last - engine->Pitch(), 2.0f * kStep, 1e-5f);
            last = engine->Pitch();
        }
    }
    // 0.96 / 2 = 0.48 s of slide, then the step that finds it at zero stops it.
    EXPECT_NEAR(static_cast<float>(steps) * kStep, 0.48f, 2.5f * kStep);
    EXPECT_FALSE(engine->Crashing());
    engine->StartEngine();
    EXPECT_TRUE(emitter->IsPlaying());
    // Once the crash has run out SetPitch works again, here giving the idle pitch.
    engine->SetPitch(0.0f, 1.0f);
    EXPECT_NEAR(engine->Pitch(), 0.2f, 1e-5f);
}

TEST_F(PlaneEngineSoundTest, StartEngineEndsACrash) {
    engine->StartEngine();
    engine->CrashEngine();
    // Restarted before any Tick, so the crash is cut short by StartEngine itself and not by the
    // sweep reaching zero.
    engine->StartEngine();
    EXPECT_FALSE(engine->Crashing());
    engine->SetPitch(120.0f, 1.0f);
    EXPECT_NEAR(engine->Pitch(), 2.2f, 1e-5f);
}

}  // namespace
}  // namespace sortie
