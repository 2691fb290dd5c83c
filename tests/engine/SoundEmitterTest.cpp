/*
 * Plays clips through SoundEmitter components and judges the result by the samples a Mixer hands
 * back. A test changes the emitter, mixes a block with Left, and looks at the output. Many checks
 * first throw away a 512-frame block, so that the value read next is the settled level after the
 * change. Constant clips serve to measure gain, sine clips to measure pitch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scene/Scene.h"

using sortie::engine::Bus;
using sortie::engine::Mixer;
using sortie::engine::Scene;
using sortie::engine::SoundClip;
using sortie::engine::SoundEmitter;

namespace {

// A flat signal has no phase, so a single mixed sample is enough to read the gain.
std::shared_ptr<const SoundClip> Constant(float value, size_t frames = 44100) {
    auto c = std::make_shared<SoundClip>();
    c->Samples.assign(frames, value);
    return c;
}

std::shared_ptr<const SoundClip> Sine(double hz, size_t frames) {
    auto c = std::make_shared<SoundClip>();
    c->Samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        // The tests' 200 Hz over 44100 frames is 200 whole cycles, so a looped clip joins up
        // without an extra crossing.
        c->Samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / 44100.0));
    }
    return c;
}

// The left channel of `frames` mixed frames.
std::vector<float> Left(Mixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    m.Mix(out.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = out[2 * i];
    }
    return left;
}

// Counts steps from negative to non-negative, one per cycle, and scales by the block length: 440
// crossings in 44100 samples give 440 Hz. Over a block that long one crossing is worth 1 Hz, hence
// the tolerance of 2. An empty block would give NaN.
double Hz(const std::vector<float>& s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    }
    return crossings * 44100.0 / static_cast<double>(s.size());
}

}  // namespace

TEST(SoundEmitter, PlaysPausesAndStopsItsClip) {
    // Declared before the scene and so destroyed after it: the emitter, which was given this
    // pointer, goes first.
    Mixer m(44100);
    Scene scene;
    auto& e = scene.CreateObject("engine").AddComponent<SoundEmitter>(&m);
    e.Clip = Constant(0.25f);
    e.Loop = true;
    e.Play();
    EXPECT_TRUE(e.IsPlaying());
    EXPECT_NEAR(Left(m, 512).back(), 0.25f, 1e-6f);
    e.Pause();
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_TRUE(e.IsPaused());
    Left(m, 512);
    EXPECT_EQ(Left(m, 512).back(), 0.0f);
    e.UnPause();
    Left(m, 512);
    EXPECT_NEAR(Left(m, 512).back(), 0.25f, 1e-6f);
    e.Play();  // a second Play restarts rather than doubling
    Left(m, 512);
    // Two voices would add up to 0.5.
    EXPECT_NEAR(Left(m, 512).back(), 0.25f, 1e-6f);
    e.Stop();
    EXPECT_FALSE(e.IsPlaying());
    Left(m, 512);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}

TEST(SoundEmitter, PitchAndVolumeReachThePlayingVoice) {
    Mixer m(44100);
    Scene scene;
    auto& e = scene.CreateObject("engine").AddComponent<SoundEmitter>(&m);
    e.Clip = Sine(200.0, 44100);
    e.Loop = true;
    e.Play();
    EXPECT_NEAR(Hz(Left(m, 44100)), 200.0, 2.0);
    e.SetPitch(2.2f);
    Left(m, 512);
    EXPECT_NEAR(Hz(Left(m, 44100)), 440.0, 2.0);
    // A plain field write reaches the voice at the component's next update.
    e.Pitch = 0.5f;
    scene.UpdateAll();
    Left(m, 512);
    EXPECT_NEAR(Hz(Left(m, 44100)), 100.0, 2.0);

    e.Clip = Constant(0.4f);
    e.Play();
    e.SetVolume(0.5f);
    Left(m, 512);
    // 0.4 x 0.5; the pitch of 0.5 left from above does not alter a flat clip.
    EXPECT_NEAR(Left(m, 64).back(), 0.2f, 1e-6f);
    e.Volume = 0.25f;
    scene.UpdateAll();
    Left(m, 512);
    EXPECT_NEAR(Left(m, 64).back(), 0.1f, 1e-6f);
}

TEST(SoundEmitter, OneShotsOverlapAndStopWithTheEmitter) {
    Mixer m(44100);
    Scene scene;
    auto& e = scene.CreateObject("gun").AddComponent<SoundEmitter>(&m);
    e.Volume = 0.5f;
    e.PlayOneShot(Constant(0.2f));
    e.PlayOneShot(Constant(0.2f), 2.0f);
    // The emitter's volume scales both shots: 0.2 x 0.5 = 0.1, and 0.2 x 0.5 x 2 = 0.2 for the
    // second.
    EXPECT_NEAR(Left(m, 64).back(), 0.1f + 0.2f, 1e-6f);
    EXPECT_FALSE(e.IsPlaying());  // the main voice is idle
    e.Stop();
    Left(m, 512);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}

TEST(SoundEmitter, UsesTheDefaultMixerAndIsSilentWithout) {
    Scene scene;
    auto& e = scene.CreateObject("a").AddComponent<SoundEmitter>();
    e.Clip = Constant(0.3f);
    e.Play();  // no mixer anywhere: nothing happens
    EXPECT_FALSE(e.IsPlaying());
    {
        // The mixer lives in an inner scope so that the emitter outlives it and the lines after
        // the block run with no mixer again.
        Mixer m(44100);
        SoundEmitter::SetDefaultMixer(&m);
        EXPECT_EQ(e.GetMixer(), &m);
        e.Play();
        EXPECT_TRUE(e.IsPlaying());
        EXPECT_NEAR(Left(m, 64).back(), 0.3f, 1e-6f);
        e.Stop();
        Left(m, 512);
        const auto id = SoundEmitter::PlayClip(Constant(0.2f), 0.25f);
        EXPECT_TRUE(m.IsPlaying(id));
        m.SetBusMuted(Bus::Effects, true);  // fire-and-forget sounds are effects
        Left(m, 512);
        EXPECT_EQ(Left(m, 64).back(), 0.0f);
    }
    EXPECT_FALSE(SoundEmitter::PlayClip(Constant(0.2f)).Valid());
    EXPECT_EQ(Mixer::Default(), nullptr);  // a destroyed mixer leaves no dangling default
    e.Play();
    EXPECT_FALSE(e.IsPlaying());
}

TEST(SoundEmitter, DestroyingItsObjectStopsTheSound) {
    Mixer m(44100);
    Scene scene;
    auto& obj = scene.CreateObject("truck");
    auto& e = obj.AddComponent<SoundEmitter>(&m);
    e.Clip = Constant(0.3f);
    e.Loop = true;
    e.Target = Bus::Music;
    e.Play();
    Left(m, 512);
    scene.Destroy(obj);
    scene.FlushDestroyed();
    Left(m, 512);
    // The clip loops, so the voice cannot have run out by itself.
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}
