/*
 * Checks the synthesised sounds and the demo tune as raw clips, and the engine loop also as the
 * mixer plays it. A table of recipes pairs each generator with its allowed length and whether it
 * loops, and the general tests run through that table. They cover level, length, silent ends,
 * repeatability and loop joins. The engine tests then play the loop at several pitches and measure
 * the mixed output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundSynth.h"
#include "engine/audio/Mixer.h"

using sortie::MusicSynth;
using sortie::SoundSynth;
using sortie::engine::Mixer;
using sortie::engine::PlayParams;
using sortie::engine::SoundClip;

namespace {

// One row of the table: a generator and the limits its clip must meet. The loops flag picks the
// check for the ends, which is silence for a one-shot and a smooth wrap for a loop.
struct Recipe {
    std::string name;
    // Takes the sample rate. Stars wants its count before the rate, so the table wraps it in
    // lambdas, while the other generators are stored directly.
    std::function<std::shared_ptr<const SoundClip>(int)> make;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

std::vector<Recipe> Recipes() {
    return {
        {"click", SoundSynth::UiClick, 0.01, 0.1, false},
        {"blip", SoundSynth::Blip, 0.05, 0.3, false},
        {"pickup", SoundSynth::PowerupPickup, 0.2, 1.0, false},
        {"one star", [](int rate) { return SoundSynth::Stars(1, rate); }, 0.5, 2.0, false},
        {"three stars", [](int rate) { return SoundSynth::Stars(3, rate); }, 0.5, 2.0, false},
        {"buy", SoundSynth::Buy, 0.2, 1.0, false},
        {"level up", SoundSynth::LevelUp, 0.5, 2.0, false},
        {"transfer tick", SoundSynth::TransferTick, 0.1, 1.0, true},
        {"explosion", SoundSynth::Explosion, 0.8, 3.0, false},
        {"bomb hit", SoundSynth::BombHit, 0.5, 2.0, false},
        {"plane explosion", SoundSynth::PlaneExplosion, 1.0, 3.0, false},
        {"nuke", SoundSynth::Nuke, 2.0, 6.0, false},
        {"machine gun", SoundSynth::MachineGunShot, 0.05, 0.3, false},
        {"30 mm", SoundSynth::Cannon30mm, 0.1, 0.5, false},
        {"bomb destroyed", SoundSynth::BombDestroyed, 0.2, 1.0, false},
        {"missile launch", SoundSynth::MissileLaunch, 0.5, 2.0, false},
        {"water hit", SoundSynth::WaterHit, 0.5, 2.0, false},
        {"engine", SoundSynth::EngineLoop, 0.2, 2.0, true},
        {"demo tune", MusicSynth::DemoTune, 8.0, 16.0, true},
    };
}

// One channel of an interleaved clip.
std::vector<float> Channel(const SoundClip& c, int ch) {
    // Sized in frames, not samples: a stereo clip of 100 frames holds 200 samples and gives 100
    // per channel.
    std::vector<float> out(c.Frames());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = c.Samples[i * static_cast<size_t>(c.Channels) + static_cast<size_t>(ch)];
    }
    return out;
}

// The strongest frequency between 20 and 400 Hz, in 1 Hz steps (Goertzel).
double DominantHz(const std::vector<float>& s, int rate) {
    double best = 0.0;
    double bestPower = -1.0;
    for (int hz = 20; hz <= 400; ++hz) {
        // Depends only on the frequency and the rate, so it is worked out once before the pass
        // over the samples.
        const double coeff = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
        double q1 = 0.0;
        double q2 = 0.0;
        for (float x : s) {
            const double q0 = coeff * q1 - q2 + x;
            q2 = q1;
            q1 = q0;
        }
        const double power = q1 * q1 + q2 * q2 - coeff * q1 * q2;
        // The comparison is strict, so on equal power the lower frequency is kept; silence
        // therefore gives 20.
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

// The largest step between neighbours, used as the limit for a loop's wrap. A clip of fewer than
// two samples gives 0.
float MaxStep(const std::vector<float>& s) {
    float m = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) {
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    }
    return m;
}

}  // namespace

TEST(Synth, ClipsAreAudibleBoundedAndOfTheirLength) {
    for (const Recipe& r : Recipes()) {
        // Lengths are checked in seconds, so one pair of bounds serves both rates.
        for (int rate : {44100, 48000}) {
            SCOPED_TRACE(r.name + " at " + std::to_string(rate));
            const auto clip = r.make(rate);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->SampleRate, rate);
            EXPECT_GE(clip->Seconds(), r.minSeconds);
            EXPECT_LE(clip->Seconds(), r.maxSeconds);
            double energy = 0.0;
            float peak = 0.0f;
            for (float s : clip->Samples) {
                // ASSERT ends the test at the first bad sample, where EXPECT could report
                // thousands of them.
                ASSERT_TRUE(std::isfinite(s));
                ASSERT_LE(std::fabs(s), 1.0f);
                energy += static_cast<double>(s) * s;
                peak = std::max(peak, std::fabs(s));
            }
            // The floor is on the RMS of the whole clip, so a long clip needs sustained sound and
            // not just one loud moment.
            EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples.size())), 0.02);
            EXPECT_GT(peak, 0.3f);
            if (!r.loops) {
                // One-shots start and end in silence, so they never click.
                EXPECT_LT(std::fabs(clip->Samples.front()), 0.02f);
                EXPECT_LT(std::fabs(clip->Samples.back()), 0.01f);
            }
        }
    }
}

TEST(Synth, StarChimesGrowWithTheCount) {
    const double one = SoundSynth::Stars(1)->Seconds();
    const double two = SoundSynth::Stars(2)->Seconds();
    const double three = SoundSynth::Stars(3)->Seconds();
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    // Counts outside 1 to 3 are clamped: 0 sounds like one star and 9 like three.
    EXPECT_EQ(SoundSynth::Stars(0)->Samples, SoundSynth::Stars(1)->Samples);
    EXPECT_EQ(SoundSynth::Stars(9)->Samples, SoundSynth::Stars(3)->Samples);
}

TEST(Synth, SameRecipeGivesTheSameSamples) {
    for (const Recipe& r : Recipes()) {
        SCOPED_TRACE(r.name);
        // The clip is made twice and compared sample by sample with no tolerance, so any
        // randomness in a recipe has to restart from the same state on each call.
        EXPECT_EQ(r.make(44100)->Samples, r.make(44100)->Samples);
    }
}

TEST(Synth, LoopsJoinWithoutASeam) {
    for (const Recipe& r : Recipes()) {
        if (!r.loops) {
            continue;
        }
        SCOPED_TRACE(r.name);
        const auto clip = r.make(44100);
        // Each channel is checked alone, because the last and first samples of a stereo clip
        // belong to different sides.
        for (int ch = 0; ch < clip->Channels; ++ch) {
            const auto s = Channel(*clip, ch);
            // The jump from the last sample back to the first is no bigger than the clip's own steps.
            EXPECT_LE(std::fabs(s.front() - s.back()), MaxStep(s));
        }
    }
}

TEST(Synth, EngineLoopIsWholeFiringPeriods) {
    for (int rate : {44100, 48000, 22050}) {
        SCOPED_TRACE(rate);
        const auto clip = SoundSynth::EngineLoop(rate);
        // The firing period is rounded to whole samples, the same rounding the loop has to use for
        // the remainder below to come out as zero.
        const size_t period = static_cast<size_t>(std::lround(rate / SoundSynth::kEngineHz));
        // The length must be an even number of periods, so that the wrap lands on the same point
        // of a two-period pattern.
        EXPECT_EQ(clip->Frames() % (2 * period), 0u);
        // Played looped through the mixer, at the pitches the game uses, it stays one steady drone.
        for (float pitch : {0.2f, 1.0f, 2.2f}) {
            Mixer m(rate);
            PlayParams p;
            p.Loop = true;
            p.Pitch = pitch;
            const auto id = m.Play(clip, p);
            // Three clip lengths of stereo output. At pitch 2.2 playback passes through the clip
            // 6.6 times, while at 0.2 it covers 0.6 of it and does not reach the wrap.
            std::vector<float> out(2 * clip->Frames() * 3);
            m.Mix(out.data(), static_cast<int>(clip->Frames() * 3));
            // Without looping, the voice at pitch 1 or 2.2 would have run out long before this
            // point.
            EXPECT_TRUE(m.IsPlaying(id));
            float peak = 0.0f;
            // Only the second half is measured, so a sound that was loud at the start and then
            // faded would not pass.
            for (size_t i = out.size() / 2; i < out.size(); ++i) {
                peak = std::max(peak, std::fabs(out[i]));
            }
            EXPECT_GT(peak, 0.3f);
        }
    }
}

TEST(Synth, EngineNoteFollowsThePitch) {
    const auto clip = SoundSynth::EngineLoop(44100);
    auto dominant = [&](float pitch) {
        Mixer m(44100);
        PlayParams p;
        p.Loop = true;
        p.Pitch = pitch;
        m.Play(clip, p);
        // Half a second of output separates frequencies about 2 Hz apart, which fits the 2 Hz
        // tolerance on the base note.
        std::vector<float> out(2 * 22050);
        m.Mix(out.data(), 22050);
        std::vector<float> left(22050);
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] = out[2 * i];
        }
        return DominantHz(left, 44100);
    };
    const double base = dominant(1.0f);
    EXPECT_NEAR(base, SoundSynth::kEngineHz, 2.0);
    // The ratio is tested rather than the frequency, so a small offset in the base note does not
    // count against the pitch.
    EXPECT_NEAR(dominant(2.0f) / base, 2.0, 0.05);
    // The search stops at 400 Hz, so the base note has to stay below about 181 Hz for this reading
    // to be found.
    EXPECT_NEAR(dominant(2.2f) / base, 2.2, 0.05);
}
