/*
 * Checks the game's set of sound effects and the engine note that follows a plane. The first test
 * walks every clip and compares levels, endings and contents. The fixture then wires an engine
 * sound controller to its own scene and mixer, and its tests change pitch or settings, mix about a
 * second of output and measure its frequency or peak. The settings live in the global GameCore
 * state, which the fixture saves and puts back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/persistence/PersistantState.h"

namespace sortie {
namespace {

using engine::Bus;
using engine::Mixer;

constexpr int kRate = 44100;

// Built on first use and shared by the tests, since the clips are only read.
const GameSounds& Sounds() {
    static const GameSounds sounds(kRate);
    return sounds;
}

// The 99th percentile of the step between neighbouring samples: what a join may not exceed.
float UsualStep(const std::vector<float>& s) {
    std::vector<float> steps;
    steps.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    return steps[steps.size() * 99 / 100];
}

TEST(GameSounds, EveryClipIsAudibleBoundedAndDistinct) {
    const auto all = Sounds().All();
    ASSERT_EQ(all.size(), 18u);
    for (const auto& e : all) {
        SCOPED_TRACE(e.Name);
        ASSERT_TRUE(e.Sound);
        EXPECT_EQ(e.Sound->SampleRate, kRate);
        EXPECT_EQ(e.Sound->Channels, 1);
        ASSERT_GT(e.Sound->Samples.size(), 1000u);
        double energy = 0.0;
        float peak = 0.0f;
        bool finite = true;
        for (float x : e.Sound->Samples) {
            finite = finite && std::isfinite(x);
            peak = std::max(peak, std::fabs(x));
            energy += static_cast<double>(x) * x;
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, 1.0f);
        // The peak shows that the clip gets loud somewhere; the RMS floor below also rejects one
        // that is silent but for a single spike.
        EXPECT_GT(peak, 0.3f);
        EXPECT_GT(std::sqrt(energy / static_cast<double>(e.Sound->Samples.size())), 0.03);
        const std::vector<float>& s = e.Sound->Samples;
        if (e.Loops) {
            EXPECT_LE(std::fabs(s.back() - s.front()), UsualStep(s));
        } else {
            // One-shots end in silence, so a stopped or finished voice never clicks.
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
    for (size_t a = 0; a < all.size(); ++a) {
        // Starting at a + 1 compares each pair once: 18 clips make 153 pairs.
        for (size_t b = a + 1; b < all.size(); ++b) {
            EXPECT_NE(all[a].Sound->Samples, all[b].Sound->Samples) << all[a].Name << " and " << all[b].Name;
        }
    }
}

// The strongest frequency in [lo, hi] Hz in 1 Hz steps (Goertzel).
double DominantHz(const std::vector<float>& s, int rate, int lo, int hi) {
    double best = 0.0;
    double bestPower = -1.0;
    for (int hz = lo; hz <= hi; ++hz) {
        const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
        // The filter state starts from zero for each frequency; a value carried over would mix one
        // frequency's energy into the next.
        double q1 = 0.0;
        double q2 = 0.0;
        for (float x : s) {
            const double q0 = coeff * q1 - q2 + x;
            q2 = q1;
            q1 = q0;
        }
        // This is the squared magnitude. No square root is needed because the powers are only
        // compared with each other.
        const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

class EngineNoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the first change, so TearDown can restore the settings whatever a test does
        // to them.
        saved = GameCore::PersistantState;
        GameCore::PersistantState.AircraftSoundEnabled = true;
        controller = &Sounds().AddEngineSound(scene.CreateObject("Engine"), &mixer, 1.0f);
    }
    void TearDown() override { GameCore::PersistantState = saved; }

    // One second of the left channel, after a short settling of the voice's gain ramp.
    std::vector<float> Second() {
        // Mix counts frames while the buffer holds left and right samples, hence twice the size.
        // The 2048 frames, about 46 ms, are discarded.
        std::vector<float> settle(2 * 2048);
        mixer.Mix(settle.data(), 2048);
        std::vector<float> stereo(2 * kRate);
        mixer.Mix(stereo.data(), kRate);
        std::vector<float> left(kRate);
        for (int i = 0; i < kRate; ++i) left[static_cast<size_t>(i)] = stereo[2 * static_cast<size_t>(i)];
        return left;
    }

    // Declared before the scene and so destroyed after it, because the engine sound in the scene
    // was set up with a pointer to this mixer.
    Mixer mixer{kRate};
    engine::Scene scene;
    PlaneEngineSoundController* controller = nullptr;
    PersistantState saved;
};

TEST_F(EngineNoteTest, DominantFrequencyDoublesWithThePitch) {
    controller->StartEngine();
    controller->SetPitch(0.0f, 5.0f);  // pitch 1
    const double low = DominantHz(Second(), kRate, 20, 1000);
    controller->SetPitch(108.0f, 1.0f);  // pitch 2
    const double high = DominantHz(Second(), kRate, 20, 1000);
    // Silence would come back as 20 Hz, since zero power beats the starting -1 at the first step
    // and nothing later beats zero. A limit of 25 rules that out.
    EXPECT_GT(low, 25.0);
    // Both readings are whole hertz. An error of 0.5 in low doubles to 1, and high can add another
    // 0.5, so 2 Hz leaves room for the rounding.
    EXPECT_NEAR(high, 2.0 * low, 2.0) << low << " Hz then " << high << " Hz";
}

TEST_F(EngineNoteTest, SettingsMuteTheirBusesButTheEngineFollowsOnlyItsOwn) {
    GameCore::PersistantState.SoundFxEnabled = false;
    GameCore::PersistantState.MusicEnabled = false;
    GameSounds::ApplySettings(GameCore::PersistantState, mixer);
    EXPECT_TRUE(mixer.BusMuted(Bus::Effects));
    EXPECT_TRUE(mixer.BusMuted(Bus::Music));
    // With effects off, the request gives back an invalid voice id instead of a voice that plays
    // unheard.
    EXPECT_FALSE(GameSounds::PlayEffect(Sounds().BombHit, 1.0f, &mixer).Valid());
    controller->StartEngine();
    auto peak = [](const std::vector<float>& s) {
        float p = 0.0f;
        for (float x : s) p = std::max(p, std::fabs(x));
        return p;
    };
    // SetUp turned the aircraft sound setting on, so the engine must be heard although both other
    // settings are off.
    EXPECT_GT(peak(Second()), 0.05f);

    // Stopped here so that the next peak measured belongs to the bomb hit and not to the engine.
    controller->StopEngine();
    GameCore::PersistantState.SoundFxEnabled = true;
    GameCore::PersistantState.MusicEnabled = true;
    GameSounds::ApplySettings(GameCore::PersistantState, mixer);
    EXPECT_FALSE(mixer.BusMuted(Bus::Effects));
    EXPECT_FALSE(mixer.BusMuted(Bus::Music));
    const engine::VoiceId hit = GameSounds::PlayEffect(Sounds().BombHit, 1.0f, &mixer);
    EXPECT_TRUE(hit.Valid());
    EXPECT_GT(peak(Second()), 0.05f);

    // The engine-sound setting off: the engine does not start at all.
    GameCore::PersistantState.AircraftSoundEnabled = false;
    controller->StartEngine();
    // The measured part begins 48196 frames, about 1.09 s, after the bomb hit was started, so this
    // also relies on that sound having died away by then.
    EXPECT_LT(peak(Second()), 1e-4f);
}

}  // namespace
}  // namespace sortie
