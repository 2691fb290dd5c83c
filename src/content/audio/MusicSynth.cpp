/*
 * Renders an eight-bar loop from a chord table and a note table into one stereo clip. Each
 * instrument adds its notes to a shared buffer, dry, at positions counted in sixteenth steps, and
 * the lead also writes to a second buffer, send. Once the lead is complete, the echo reads send
 * and adds its repeats to dry, which then becomes the clip. Notes near the end ring on past the
 * last step, so the buffers have to accept positions beyond their length. Because everything is
 * summed, a Song is good for one Render; a second would stack the tune on itself.
 */
#include "content/audio/MusicSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"

namespace sortie {

using engine::SoundClip;

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kBars = 8;
constexpr int kSteps = kStepsPerBar * kBars;

using synth::Chord;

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

// Step counts from the start of the tune, Length is in steps and Midi is a note number. {20, 6,
// 81} starts 2.5 s in and is held for about 0.75 s. Length has to be at least 1, because Lead
// takes 0.02 s off it and casts the result to an unsigned count.
struct Note {
    int Step;
    int Length;
    int Midi;
};

constexpr Note kMelody[] = {
    // bar 1
    {0, 2, 69},
    {2, 2, 74},
    {4, 4, 78},
    {8, 2, 76},
    {10, 2, 74},
    {12, 4, 76},
    // bar 2
    {16, 2, 73},
    {18, 2, 76},
    {20, 6, 81},
    {26, 2, 79},
    {28, 2, 78},
    {30, 2, 76},
    // bar 3
    {32, 4, 78},
    {36, 2, 74},
    {38, 2, 71},
    {40, 4, 74},
    {44, 2, 78},
    {46, 2, 76},
    // bar 4
    {48, 4, 74},
    {52, 2, 71},
    {54, 2, 67},
    {56, 4, 69},
    {60, 2, 71},
    {62, 2, 73},
    // bar 5
    {64, 2, 74},
    {66, 2, 78},
    {68, 4, 81},
    {72, 2, 83},
    {74, 2, 81},
    {76, 4, 78},
    // bar 6
    {80, 4, 76},
    {84, 2, 73},
    {86, 2, 76},
    {88, 6, 81},
    {94, 2, 76},
    // bar 7
    {96, 2, 74},
    {98, 2, 79},
    {100, 4, 83},
    {104, 2, 81},
    {106, 2, 79},
    {108, 2, 78},
    {110, 2, 79},
    // bar 8
    {112, 8, 81},
    {122, 2, 76},
    {124, 2, 73},
    {126, 2, 71},
};

// A sine and cosine pair turned by a fixed rotation each sample: cheaper than calling sin.
class Phasor {
public:
    // Changes the rotation but not the current angle, so the wave carries on without a jump. The
    // amplitude is corrected here and nowhere else, so a long run of Advance needs this call from
    // time to time; Pad makes it every 64 samples. Before the first call the rotation is the
    // identity and the phasor stands still.
    void SetFrequency(double hz, int sampleRate) {
        const double w = 2.0 * std::numbers::pi * hz / sampleRate;
        rc = std::cos(w);
        rs = std::sin(w);
        // Re-normalise now and then so rounding never grows or shrinks the amplitude.
        const double norm = 1.0 / std::sqrt(c * c + s * s);
        c *= norm;
        s *= norm;
    }
    float Sin() const { return static_cast<float>(s); }
    float Cos() const { return static_cast<float>(c); }
    void Advance() {
        const double nc = c * rc - s * rs;
        s = s * rc + c * rs;
        c = nc;
    }

private:
    double c = 1.0;
    double s = 0.0;
    double rc = 1.0;
    double rs = 0.0;
};

class Song {
public:
    // The integer division drops the fraction: 44100 gives 5512 samples a step and 705536 frames
    // for 128 steps, slightly under 16 s. Notes start on multiples of this whole step, so the
    // layers cannot drift apart. A rate below 8 would leave the buffers empty.
    explicit Song(int sampleRate)
        : sr(sampleRate),
          step(static_cast<size_t>(sampleRate / 8)),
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
        // Has to follow the last Lead call, because it reads the finished send buffer. The other
        // layers only add to dry and could run in any order.
        Echo();
        return synth::StereoClip(sr, dry, 1.1f, 0.8f);
    }

private:
    size_t At(int stepIndex) const { return static_cast<size_t>(stepIndex) * step; }
    double Seconds(double steps) const { return steps * static_cast<double>(step) / sr; }

    // A warm held chord under everything, breathing in and out with each bar.
    void Pad(int bar, const Chord& c) {
        const double hold = Seconds(kStepsPerBar);
        const size_t holdSamples = static_cast<size_t>(hold * sr);
        // The 0.4 s beyond the bar is the release, which lies under the attack of the next chord.
        // In the last bar it runs past the end of the loop.
        const size_t count = holdSamples + static_cast<size_t>(0.4 * sr);
        const float attack = 1.0f / (0.15f * static_cast<float>(sr));
        constexpr size_t kTones = std::tuple_size_v<decltype(c.Tones)>;
        std::array<Phasor, kTones> osc;
        std::array<synth::Pan, kTones> pans = {synth::Pan(-0.4f), synth::Pan(0.0f), synth::Pan(0.4f)};
        synth::Decay release(0.12, sr);
        for (size_t i = 0; i < count; ++i) {
            // Pitch is refreshed every 64 samples, about 1.5 ms at 44100, to spare the
            // trigonometry on each one. The tones wobble by 0.2 % at their own rates, 4.5, 4.8 and
            // 5.1 Hz, so they drift against each other. The -12 puts the pad an octave below the
            // chord table.
            if ((i & 63) == 0) {
                const double t = static_cast<double>(i) / sr;
                for (size_t k = 0; k < kTones; ++k) {
                    const double lfo = synth::SineCycle((4.5 + 0.3 * static_cast<double>(k)) * t);
                    osc[k].SetFrequency(synth::NoteHz(c.Tones[k] - 12) * (1.0 + 0.002 * lfo), sr);
                }
            }
            float env = std::min(1.0f, static_cast<float>(i) * attack);
            // The release is first stepped when the hold ends, so its fade begins there and not at
            // the start of the note.
            if (i >= holdSamples) {
                env *= release.Next();
            }
            float l = 0.0f;
            float r = 0.0f;
            for (size_t k = 0; k < kTones; ++k) {
                const float s1 = osc[k].Sin();
                const float s2 = 2.0f * s1 * osc[k].Cos();      // sin 2x
                const float s3 = s1 * (3.0f - 4.0f * s1 * s1);  // sin 3x
                osc[k].Advance();
                const float v = s1 + 0.2f * s2 + 0.08f * s3;
                l += v * pans[k].L;
                r += v * pans[k].R;
            }
            dry.AddStereo(At(bar * kStepsPerBar) + i, 0.07f * env * l, 0.07f * env * r);
        }
    }

    // Short bright chords on the off-beats: the lift of the tune.
    void Stabs(int bar, const Chord& c) {
        const size_t count = static_cast<size_t>(0.22 * sr);
        const float attack = 1.0f / (0.002f * static_cast<float>(sr));
        for (int s = 2; s < kStepsPerBar; s += 4) {
            const float velocity = s == 14 ? 0.8f : 1.0f;
            for (size_t k = 0; k < c.Tones.size(); ++k) {
                const double f = synth::NoteHz(c.Tones[k]);
                SynthFilter lp(2000.0, 0.9, sr);
                synth::Decay decay(0.07, sr);
                double t1 = 0.0;
                // The two saws are 0.8 % apart, so at 440 Hz they beat about 3.5 times a second.
                // The second one starts 0, 0.37 or 0.74 of a cycle in, depending on the tone, so
                // the three tones do not all begin with the same shape.
                double t2 = 0.37 * static_cast<double>(k);
                const double dt1 = f * 1.004 / sr;
                const double dt2 = f * 0.996 / sr;
                const float gl = 0.11f * velocity * (k == 2 ? 0.7f : 1.0f);
                const float gr = 0.11f * velocity * (k == 0 ? 0.7f : 1.0f);
                for (size_t i = 0; i < count; ++i) {
                    const float env = std::min(1.0f, static_cast<float>(i) * attack) * decay.Next();
                    if ((i & 15) == 0) {
                        lp.Set(600.0 + 2600.0 * env, 0.9, sr);
                    }
                    const double a = synth::Saw(t1, dt1);
                    const double b = synth::Saw(t2, dt2);
                    t1 = synth::Wrap(t1 + dt1);
                    t2 = synth::Wrap(t2 + dt2);
                    const float v = env * lp.Low(static_cast<float>(0.6 * a + 0.4 * b));
                    dry.AddStereo(At(bar * kStepsPerBar + s) + i, gl * v, gr * v);
                }
            }
        }
    }

    // Driving eighths with octave jumps, a plucked filter opening on every note.
    void BassLine(int bar, const Chord& c) {
        // Semitones above the chord root for the eight eighths of a bar: an octave on the third
        // and seventh, a fifth on the last.
        static constexpr int kPattern[8] = {0, 0, 12, 0, 0, 0, 12, 7};
        // A note is held for 1.6 of its 2 steps, about 0.2 s, and then has 0.08 s to fade. That
        // makes 0.28 s against 0.25 s between notes, so each tail lies under the next attack.
        const size_t gate = static_cast<size_t>(Seconds(1.6) * sr);
        const size_t count = gate + static_cast<size_t>(0.08 * sr);
        const float attack = 1.0f / (0.003f * static_cast<float>(sr));
        for (int e = 0; e < 8; ++e) {
            const double f = synth::NoteHz(c.Root + kPattern[e]);
            SynthFilter lp(1500.0, 1.1, sr);
            synth::Decay decay(0.25, sr);
            synth::Decay sweep(0.07, sr);
            synth::Decay release(0.015, sr);
            double t1 = 0.0;
            const double dt = f / sr;
            for (size_t i = 0; i < count; ++i) {
                // Stepped on every sample though read only on every sixteenth; inside the branch
                // the sweep would run 16 times slower.
                const float opening = sweep.Next();
                if ((i & 15) == 0) {
                    lp.Set(180.0 + 1400.0 * opening, 1.1, sr);
                }
                float env = std::min(1.0f, static_cast<float>(i) * attack) * decay.Next();
                if (i >= gate) {
                    env *= release.Next();
                }
                const double v = 0.6 * synth::Saw(t1, dt) + 0.6 * synth::SineCycle(t1);
                t1 = synth::Wrap(t1 + dt);
                dry.Add(At(bar * kStepsPerBar + 2 * e) + i, 0.42f * env * lp.Low(static_cast<float>(v)),
                        center);
            }
        }
    }

    // A soft pulse lead with delayed vibrato; part of it feeds the echo.
    void Lead(const Note& n) {
        const double f = synth::NoteHz(n.Midi);
        const size_t gate = static_cast<size_t>((Seconds(n.Length) - 0.02) * sr);
        const size_t count = gate + static_cast<size_t>(0.25 * sr);
        const float attack = 1.0f / (0.008f * static_cast<float>(sr));
        SynthFilter lp(3200.0, 0.8, sr);
        synth::Decay bloom(0.15, sr);
        synth::Decay release(0.05, sr);
        double t1 = 0.0;
        double dt = f / sr;
        for (size_t i = 0; i < count; ++i) {
            if ((i & 31) == 0) {
                const double t = static_cast<double>(i) / sr;
                // There is no vibrato for the first 0.15 s; it then grows over 0.2 s to 0.4 % of
                // the pitch. At 0.25 s the clamp gives 0.5, a depth of 0.2 %, so short notes stay
                // nearly straight.
                const double depth = 0.004 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
                dt = f * (1.0 + depth * synth::SineCycle(5.5 * t)) / sr;
            }
            float env = std::min(1.0f, static_cast<float>(i) * attack) * (0.7f + 0.3f * bloom.Next());
            if (i >= gate) {
                env *= release.Next();
            }
            const double v = synth::Pulse(t1, dt, 0.3) + 0.3 * synth::SineCycle(t1);
            t1 = synth::Wrap(t1 + dt);
            const float out = 0.16f * env * lp.Low(static_cast<float>(v));
            dry.Add(At(n.Step) + i, out, right);
            send.Add(At(n.Step) + i, out, center);
        }
    }

    void Kick(int stepIndex, float velocity) {
        const size_t count = static_cast<size_t>(0.4 * sr);
        // Seeding by step gives each hit its own noise while every render stays the same. The
        // other drums add 1000, 5000 or 9000, so with 128 steps no two kinds share a seed.
        SynthNoise noise(static_cast<uint32_t>(stepIndex));
        synth::Decay body(0.16, sr);
        synth::Decay drop(0.03, sr);
        synth::Decay click(0.0015, sr);
        double ph = 0.0;
        for (size_t i = 0; i < count; ++i) {
            // The phase is summed because the pitch moves, from about 178 Hz down towards 48 Hz;
            // time multiplied by the current pitch would bend the glide.
            ph += (48.0 + 130.0 * drop.Next()) / sr;
            const float v = 0.75f * synth::SineCycle(ph) * body.Next() + 0.2f * noise.Next() * click.Next();
            dry.Add(At(stepIndex) + i, velocity * v, center);
        }
    }

    void Snare(int stepIndex, float velocity) {
        const size_t count = static_cast<size_t>(0.3 * sr);
        SynthNoise noise(1000u + static_cast<uint32_t>(stepIndex));
        SynthFilter hp(1200.0, 0.7, sr);
        SynthFilter lp(7000.0, 0.7, sr);
        synth::Decay toneDecay(0.045, sr);
        synth::Decay rattleDecay(0.06, sr);
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            const float tone =
                (synth::SineCycle(185.0 * t) + 0.6f * synth::SineCycle(330.0 * t)) * toneDecay.Next();
            const float rattle = lp.Low(hp.High(noise.Next())) * rattleDecay.Next();
            dry.Add(At(stepIndex) + i, velocity * (0.35f * tone + 0.3f * rattle), snarePan);
        }
    }

    void Hat(int stepIndex, float velocity, bool open) {
        const size_t count = static_cast<size_t>((open ? 0.5 : 0.1) * sr);
        SynthNoise noise(5000u + static_cast<uint32_t>(stepIndex));
        SynthFilter hp(7000.0, 0.7, sr);
        SynthFilter bp(10000.0, 1.5, sr);
        synth::Decay decay(open ? 0.14 : 0.022, sr);
        for (size_t i = 0; i < count; ++i) {
            const float n = noise.Next();
            const float v = (hp.High(n) + 0.5f * bp.Band(n)) * decay.Next();
            dry.Add(At(stepIndex) + i, velocity * 0.2f * v, hatPan);
        }
    }

    void Crash(int stepIndex) {
        const size_t count = static_cast<size_t>(2.0 * sr);
        SynthNoise noise(9000u + static_cast<uint32_t>(stepIndex));
        SynthFilter hpL(4500.0, 0.6, sr);
        SynthFilter hpR(4700.0, 0.6, sr);
        synth::Decay decay(0.6, sr);
        for (size_t i = 0; i < count; ++i) {
            const float env = 0.12f * decay.Next();
            // Even indices feed the left and odd ones the right, so the two sides get different
            // noise from one generator.
            const float l = hpL.High(noise.At(static_cast<uint32_t>(2 * i)));
            const float r = hpR.High(noise.At(static_cast<uint32_t>(2 * i + 1)));
            dry.AddStereo(At(stepIndex) + i, env * l, env * r);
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
            // The test matches bar indices 3 and 7, but in bar 7 the fill has already skipped step
            // 14, so the open hat sounds once per loop, in the fourth bar.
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
        // One-pole damping: each repeat a little darker than the last.
        const float damp = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * 2800.0 / sr));
        float dampL = 0.0f;
        float dampR = 0.0f;
        constexpr float kFeedback = 0.38f;
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < length; ++i) {
                // The position three steps back, wrapped into the loop. Adding length first keeps
                // the unsigned subtraction from going below zero: i = 0 gives length - delay.
                const size_t j = (i + length - delay) % length;
                const float in = 0.5f * (send.left[i] + send.right[i]);
                dampR += damp * (lineR[j] - dampR);
                dampL += damp * (lineL[j] - dampL);
                const float fromR = dampR;
                const float fromL = dampL;
                // The input enters the left line only and each line feeds the other, so repeats
                // swap sides: left at 0.45, right at 0.45 * 0.38 = 0.171, left again at about
                // 0.065, all before damping.
                lineL[i] = in + kFeedback * fromR;
                lineR[i] = kFeedback * fromL;
                // Mixing in both passes would add the echo twice. Two are enough: a loop holds
                // some 42 repeats, each at 0.38 of the last, so nothing audible survives from an
                // earlier round.
                if (pass == 1) {
                    dry.AddStereo(i, 0.45f * fromL, 0.45f * fromR);
                }
            }
        }
    }

    const synth::Pan center{0.0f};
    const synth::Pan right{0.15f};
    const synth::Pan snarePan{-0.05f};
    const synth::Pan hatPan{0.3f};
    int sr;
    // Has to stay declared above dry and send, since members are built in declaration order and
    // both are sized from it.
    size_t step;
    synth::LoopBuffer dry;
    synth::LoopBuffer send;
};

}  // namespace

std::shared_ptr<const SoundClip> MusicSynth::DemoTune(int sampleRate) {
    return Song(synth::RateOr(sampleRate)).Render();
}

}  // namespace sortie
