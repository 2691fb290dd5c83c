/*
 * Checks the building blocks of the synthesiser one at a time: sine table, oscillator,
 * band-limited waves, loop buffer and stereo clip. Phases are given in cycles, so 1.0 is one full
 * turn. The wave tests compare with the exact sine or with properties of a whole period, and the
 * buffer tests use a few samples whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/audio/SynthTools.h"

namespace synth = sortie::synth;

namespace {

double Sin(double cycles) {
    return std::sin(2.0 * std::numbers::pi * cycles);
}

}  // namespace

TEST(SynthTools, TableSineFollowsTheSineAtAnyPhase) {
    // The range takes in negative phases and several turns. The step does not divide a cycle
    // evenly, so each turn meets the table at different points.
    for (double c = -2.0; c < 3.0; c += 0.00173) {
        EXPECT_NEAR(synth::TableSine(c), Sin(c), 1e-6) << c;
    }
}

TEST(SynthTools, OscillatorStartsAtItsPhaseAndKeepsItsFrequency) {
    constexpr int kRate = 44100;
    constexpr double kHz = 440.0;
    synth::Oscillator osc(kHz, kRate, 0.25);
    for (int i = 0; i < 2000; ++i) {
        // The start phase of 0.25 makes the first sample 1. By the end about 20 cycles have
        // passed, so drift that builds up from sample to sample would show.
        EXPECT_NEAR(osc.Next(), Sin(0.25 + kHz * i / kRate), 1e-6) << i;
    }
    // A default one is silent, so an array of them can be filled in later.
    synth::Oscillator idle;
    EXPECT_EQ(idle.Next(), 0.0f);
}

TEST(SynthTools, PulseWrapsItsSecondSawForAnyDuty) {
    const double dt = 0.01;
    for (double t = 0.0; t < 1.0; t += 0.0137) {
        // Duties of 1.3 and -0.7 differ from 0.3 by a whole cycle, so all three must give the same
        // wave.
        EXPECT_NEAR(synth::Pulse(t, dt, 0.3), synth::Pulse(t, dt, 1.3), 1e-9) << t;
        EXPECT_NEAR(synth::Pulse(t, dt, 0.3), synth::Pulse(t, dt, -0.7), 1e-9) << t;
    }
}

TEST(SynthTools, BandLimitedWavesAreCentredAndBounded) {
    // 64 steps of 1/64 cover exactly one period, so the sums below, divided by 64, are the waves'
    // constant offsets.
    const double dt = 1.0 / 64.0;
    double saw = 0.0;
    double pulse = 0.0;
    for (int i = 0; i < 64; ++i) {
        const double t = i * dt;
        saw += synth::Saw(t, dt);
        pulse += synth::Pulse(t, dt, 0.5);
        EXPECT_LE(std::fabs(synth::Saw(t, dt)), 1.0) << t;
        EXPECT_LE(std::fabs(synth::Pulse(t, dt, 0.5)), 2.0) << t;
    }
    EXPECT_NEAR(saw / 64.0, 0.0, 1e-9);
    EXPECT_NEAR(pulse / 64.0, 0.0, 1e-9);
}

TEST(SynthTools, LoopBufferFoldsTheTailOntoTheStart) {
    synth::LoopBuffer loop(10);
    // Index 13 in a loop of 10 wraps to 3.
    loop.AddStereo(13, 0.5f, 0.25f);
    loop.Add(4, 1.0f, synth::Pan(0.0f));
    EXPECT_FLOAT_EQ(loop.left[3], 0.5f);
    EXPECT_FLOAT_EQ(loop.right[3], 0.25f);
    // The middle of the field keeps full level on both sides.
    EXPECT_NEAR(loop.left[4], 1.0f, 1e-6);
    EXPECT_NEAR(loop.right[4], 1.0f, 1e-6);
}

TEST(SynthTools, StereoClipInterleavesAndScalesThePeak) {
    synth::LoopBuffer loop(4);
    loop.AddStereo(1, 0.5f, -0.25f);
    const auto clip = synth::StereoClip(22050, loop, 1.0f, 0.8f);
    ASSERT_EQ(clip->Channels, 2);
    ASSERT_EQ(clip->SampleRate, 22050);
    ASSERT_EQ(clip->Samples.size(), 8u);
    // Frame 1 sits at samples 2 and 3. Its left side is the peak, so 0.5 becomes 0.8; the right
    // side is held only to its sign and range, not to the -0.4 of plain scaling.
    EXPECT_FLOAT_EQ(clip->Samples[2], 0.8f);
    EXPECT_LT(clip->Samples[3], 0.0f);
    EXPECT_GT(clip->Samples[3], -0.8f);
    EXPECT_EQ(clip->Samples[0], 0.0f);
}
