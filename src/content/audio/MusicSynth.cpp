#include "content/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"

namespace sortie {

using engine::SoundClip;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 8;
constexpr int kSteps = kStepsPerBar * kBars;

// Band-limited step correction, so the saws and pulses do not alias into whistles.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Saw(double t, double dt) { return 2.0 * t - 1.0 - PolyBlep(t, dt); }

double Pulse(double t, double dt, double duty) {
    double t2 = t + duty;
    t2 -= std::floor(t2);
    return Saw(t, dt) - Saw(t2, dt);
}

struct Chord {
    int Root;                 // bass note
    std::array<int, 3> Tones;  // voiced around the middle of the keyboard
};

// D, A, Bm, G, D, A, G, A: bright, and the last bar leans back into the first.
constexpr std::array<Chord, kBars> kChords = {{
    {50, {62, 66, 69}},
    {45, {61, 64, 69}},
    {47, {62, 66, 71}},
    {43, {62, 67, 71}},
    {50, {62, 66, 69}},
    {45, {61, 64, 69}},
    {43, {62, 67, 71}},
    {45, {61, 64, 69}},
}};

struct Note {
    int Step;
    int Length;
    int Midi;
};

constexpr Note kMelody[] = {
    // bar 1
    {0, 2, 69}, {2, 2, 74}, {4, 4, 78}, {8, 2, 76}, {10, 2, 74}, {12, 4, 76},
    // bar 2
    {16, 2, 73}, {18, 2, 76}, {20, 6, 81}, {26, 2, 79}, {28, 2, 78}, {30, 2, 76},
    // bar 3
    {32, 4, 78}, {36, 2, 74}, {38, 2, 71}, {40, 4, 74}, {44, 2, 78}, {46, 2, 76},
    // bar 4
    {48, 4, 74}, {52, 2, 71}, {54, 2, 67}, {56, 4, 69}, {60, 2, 71}, {62, 2, 73},
    // bar 5
    {64, 2, 74}, {66, 2, 78}, {68, 4, 81}, {72, 2, 83}, {74, 2, 81}, {76, 4, 78},
    // bar 6
    {80, 4, 76}, {84, 2, 73}, {86, 2, 76}, {88, 6, 81}, {94, 2, 76},
    // bar 7
    {96, 2, 74}, {98, 2, 79}, {100, 4, 83}, {104, 2, 81}, {106, 2, 79}, {108, 2, 78}, {110, 2, 79},
    // bar 8
    {112, 8, 81}, {122, 2, 76}, {124, 2, 73}, {126, 2, 71},
};

// A stereo loop buffer: everything written past the end wraps to the start, so notes that ring
// over the loop point are heard at the top of the next pass.
class LoopBuffer {
public:
    explicit LoopBuffer(size_t length) : left(length), right(length) {}

    size_t Length() const { return left.size(); }
    void Add(size_t index, float value, float pan) {
        const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
        const size_t i = index % left.size();
        left[i] += value * static_cast<float>(std::numbers::sqrt2 * std::cos(angle));
        right[i] += value * static_cast<float>(std::numbers::sqrt2 * std::sin(angle));
    }
    void AddStereo(size_t index, float l, float r) {
        const size_t i = index % left.size();
        left[i] += l;
        right[i] += r;
    }

    std::vector<float> left;
    std::vector<float> right;
};

class Song {
public:
    explicit Song(int sampleRate)
        : sr(sampleRate),
          step(static_cast<size_t>(std::lround(sampleRate * 0.125))),
          dry(step * kSteps),
          send(step * kSteps) {}

    std::shared_ptr<const SoundClip> Render() {
        for (int bar = 0; bar < kBars; ++bar) {
            const Chord& c = kChords[static_cast<size_t>(bar)];
            Pad(bar, c);
            Stabs(bar, c);
            BassLine(bar, c);
            Drums(bar);
        }
        for (const Note& n : kMelody) {
            Lead(n);
        }
        Crash(0);
        Echo();

        auto clip = std::make_shared<SoundClip>();
        clip->SampleRate = sr;
        clip->Channels = 2;
        const size_t length = dry.Length();
        clip->Samples.resize(2 * length);
        for (size_t i = 0; i < length; ++i) {
            clip->Samples[2 * i] = synth::Saturate(1.1f * dry.left[i]);
            clip->Samples[2 * i + 1] = synth::Saturate(1.1f * dry.right[i]);
        }
        synth::Normalize(clip->Samples, 0.8f);
        return clip;
    }

private:
    size_t At(int stepIndex) const { return static_cast<size_t>(stepIndex) * step; }
    double Seconds(double steps) const { return steps * static_cast<double>(step) / sr; }

    // A warm held chord under everything, breathing in and out with each bar.
    void Pad(int bar, const Chord& c) {
        const double hold = Seconds(kStepsPerBar);
        const size_t count = static_cast<size_t>((hold + 0.4) * sr);
        for (size_t k = 0; k < c.Tones.size(); ++k) {
            const double f = synth::NoteHz(c.Tones[k] - 12);
            const float pan = k == 0 ? -0.4f : (k == 1 ? 0.0f : 0.4f);
            double ph = 0.0;
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / sr;
                const double vib = 1.0 + 0.002 * std::sin(kTwoPi * (4.5 + 0.3 * k) * t);
                ph += kTwoPi * f * vib / sr;
                double env = std::min(1.0, t / 0.15);
                if (t > hold) {
                    env *= std::exp(-(t - hold) / 0.12);
                }
                const double v = std::sin(ph) + 0.2 * std::sin(2.0 * ph) + 0.08 * std::sin(3.0 * ph);
                dry.Add(At(bar * kStepsPerBar) + i, static_cast<float>(0.07 * env * v), pan);
            }
        }
    }

    // Short bright chords on the off-beats: the lift of the tune.
    void Stabs(int bar, const Chord& c) {
        const size_t count = static_cast<size_t>(0.22 * sr);
        for (int s = 2; s < kStepsPerBar; s += 4) {
            const float velocity = s == 14 ? 0.8f : 1.0f;
            for (size_t k = 0; k < c.Tones.size(); ++k) {
                const double f = synth::NoteHz(c.Tones[k]);
                SynthFilter lp(2000.0, 0.9, sr);
                double t1 = 0.0;
                double t2 = 0.37 * static_cast<double>(k);
                const double dt1 = f * 1.004 / sr;
                const double dt2 = f * 0.996 / sr;
                for (size_t i = 0; i < count; ++i) {
                    const double t = static_cast<double>(i) / sr;
                    const double env = synth::AttackDecay(t, 0.002, 0.07);
                    if ((i & 15) == 0) {
                        lp.Set(600.0 + 2600.0 * env, 0.9, sr);
                    }
                    const double a = Saw(t1, dt1);
                    const double b = Saw(t2, dt2);
                    t1 += dt1;
                    t1 -= std::floor(t1);
                    t2 += dt2;
                    t2 -= std::floor(t2);
                    const float l = lp.Low(static_cast<float>(0.6 * a + 0.4 * b));
                    const float v = 0.11f * velocity * static_cast<float>(env) * l;
                    dry.AddStereo(At(bar * kStepsPerBar + s) + i, v * (k == 2 ? 0.7f : 1.0f),
                                  v * (k == 0 ? 0.7f : 1.0f));
                }
            }
        }
    }

    // Driving eighths with octave jumps, a plucked filter opening on every note.
    void BassLine(int bar, const Chord& c) {
        static constexpr int kPattern[8] = {0, 0, 12, 0, 0, 0, 12, 7};
        for (int e = 0; e < 8; ++e) {
            const double f = synth::NoteHz(c.Root + kPattern[e]);
            const double gate = Seconds(1.6);
            const size_t count = static_cast<size_t>((gate + 0.08) * sr);
            SynthFilter lp(1500.0, 1.1, sr);
            double t1 = 0.0;
            double ph = 0.0;
            const double dt = f / sr;
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / sr;
                if ((i & 15) == 0) {
                    lp.Set(180.0 + 1400.0 * std::exp(-t / 0.07), 1.1, sr);
                }
                double env = synth::AttackDecay(t, 0.003, 0.25);
                if (t > gate) {
                    env *= std::exp(-(t - gate) / 0.015);
                }
                const double v = 0.6 * Saw(t1, dt) + 0.6 * std::sin(ph);
                t1 += dt;
                t1 -= std::floor(t1);
                ph += kTwoPi * f / sr;
                dry.Add(At(bar * kStepsPerBar + 2 * e) + i, 0.42f * static_cast<float>(env) * lp.Low(static_cast<float>(v)),
                        0.0f);
            }
        }
    }

    // A soft pulse lead with delayed vibrato; part of it feeds the echo.
    void Lead(const Note& n) {
        const double f = synth::NoteHz(n.Midi);
        const double gate = Seconds(n.Length) - 0.02;
        const size_t count = static_cast<size_t>((gate + 0.25) * sr);
        SynthFilter lp(3200.0, 0.8, sr);
        double t1 = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            const double depth = 0.004 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
            const double dt = f * (1.0 + depth * std::sin(kTwoPi * 5.5 * t)) / sr;
            double env = std::min(1.0, t / 0.008) * (0.7 + 0.3 * std::exp(-t / 0.15));
            if (t > gate) {
                env *= std::exp(-(t - gate) / 0.05);
            }
            const double v = Pulse(t1, dt, 0.3) + 0.3 * std::sin(kTwoPi * t1);
            t1 += dt;
            t1 -= std::floor(t1);
            const float out = 0.16f * static_cast<float>(env) * lp.Low(static_cast<float>(v));
            dry.Add(At(n.Step) + i, out, 0.15f);
            send.Add(At(n.Step) + i, out, 0.0f);
        }
    }

    void Kick(int stepIndex, float velocity) {
        const size_t count = static_cast<size_t>(0.4 * sr);
        SynthNoise noise(static_cast<uint32_t>(stepIndex));
        double ph = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            ph += kTwoPi * (48.0 + 130.0 * std::exp(-t / 0.03)) / sr;
            const double body = std::sin(ph) * synth::AttackDecay(t, 0.001, 0.16);
            const double click = noise.Next() * synth::AttackDecay(t, 0.0002, 0.0015);
            dry.Add(At(stepIndex) + i, velocity * static_cast<float>(0.75 * body + 0.2 * click), 0.0f);
        }
    }

    void Snare(int stepIndex, float velocity) {
        const size_t count = static_cast<size_t>(0.3 * sr);
        SynthNoise noise(1000u + static_cast<uint32_t>(stepIndex));
        SynthFilter hp(1200.0, 0.7, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            const double tone = (std::sin(kTwoPi * 185.0 * t) + 0.6 * std::sin(kTwoPi * 330.0 * t)) *
                                synth::AttackDecay(t, 0.001, 0.045);
            const double rattle = hp.High(noise.Next()) * synth::AttackDecay(t, 0.001, 0.11);
            dry.Add(At(stepIndex) + i, velocity * static_cast<float>(0.3 * tone + 0.45 * rattle), -0.05f);
        }
    }

    void Hat(int stepIndex, float velocity, bool open) {
        const double tau = open ? 0.14 : 0.022;
        const size_t count = static_cast<size_t>((open ? 0.5 : 0.1) * sr);
        SynthNoise noise(5000u + static_cast<uint32_t>(stepIndex));
        SynthFilter hp(7000.0, 0.7, sr);
        SynthFilter bp(10000.0, 1.5, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            const float n = noise.Next();
            const double v = (hp.High(n) + 0.5 * bp.Band(n)) * synth::AttackDecay(t, 0.0005, tau);
            dry.Add(At(stepIndex) + i, velocity * static_cast<float>(0.2 * v), 0.3f);
        }
    }

    void Crash(int stepIndex) {
        const size_t count = static_cast<size_t>(2.0 * sr);
        SynthNoise noise(9000u + static_cast<uint32_t>(stepIndex));
        SynthFilter hpL(4500.0, 0.6, sr);
        SynthFilter hpR(4700.0, 0.6, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            const double env = 0.12 * synth::AttackDecay(t, 0.002, 0.6);
            const float l = hpL.High(noise.At(static_cast<uint32_t>(2 * i)));
            const float r = hpR.High(noise.At(static_cast<uint32_t>(2 * i + 1)));
            dry.AddStereo(At(stepIndex) + i, static_cast<float>(env) * l, static_cast<float>(env) * r);
        }
    }

    void Drums(int bar) {
        const int base = bar * kStepsPerBar;
        const bool last = bar == kBars - 1;
        Kick(base, 1.0f);
        Kick(base + 8, 0.95f);
        if (bar % 2 == 1) {
            Kick(base + 10, 0.7f);
        }
        Snare(base + 4, 1.0f);
        Snare(base + 12, 1.0f);
        if (last) {
            Snare(base + 13, 0.5f);
            Snare(base + 14, 0.7f);
            Snare(base + 15, 0.9f);
        }
        for (int s = 0; s < kStepsPerBar; ++s) {
            if (last && s >= 12) {
                continue;
            }
            const bool open = s == 14 && bar % 4 == 3;
            Hat(base + s, s % 2 == 0 ? (s % 4 == 2 ? 0.8f : 0.6f) : 0.3f, open);
        }
    }

    // Ping-pong echo of a dotted eighth on the lead. Run round the loop twice: the first pass
    // fills the delay lines with the tail of the previous repetition.
    void Echo() {
        const size_t length = dry.Length();
        const size_t delay = 3 * step;
        std::vector<float> lineL(length);
        std::vector<float> lineR(length);
        SynthFilter dampL(2800.0, 0.7, sr);
        SynthFilter dampR(2800.0, 0.7, sr);
        constexpr float kFeedback = 0.38f;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < length; ++i) {
                const size_t j = (i + length - delay) % length;
                const float in = 0.5f * (send.left[i] + send.right[i]);
                const float fromR = dampR.Low(lineR[j]);
                const float fromL = dampL.Low(lineL[j]);
                lineL[i] = in + kFeedback * fromR;
                lineR[i] = kFeedback * fromL;
                if (pass == 1) {
                    dry.AddStereo(i, 0.45f * fromL, 0.45f * fromR);
                }
            }
        }
    }

    int sr;
    size_t step;
    LoopBuffer dry;
    LoopBuffer send;
};

}  // namespace

std::shared_ptr<const SoundClip> MusicSynth::DemoTune(int sampleRate) {
    return Song(sampleRate >= 8000 ? sampleRate : kSampleRate).Render();
}

}  // namespace sortie
