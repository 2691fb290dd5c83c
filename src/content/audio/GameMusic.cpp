/*
 * Renders looping stereo songs from note tables and hands them out as clips that fetch their
 * samples on demand. A clip from Track holds no samples: its Source asks the shared Sounds, which
 * releases the other tracks and gets this one from its MadeAhead item. Making a track means
 * reading it from the cache, or rendering a Song, converting it to 16 bits and writing it back;
 * Prepare hands that work to a worker thread early. Within a Song the voices add to a dry mix and
 * an echo send, and the echo has to come after the last note.
 */
#include "content/audio/GameMusic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"
#include "engine/app/MadeAhead.h"
#include "engine/app/WorkerThread.h"

namespace sortie {

using engine::SoundClip;

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kBars = 8;
constexpr int kSteps = kStepsPerBar * kBars;

using synth::Chord;

// A note of a two-bar phrase; Degree picks a tone of the bar's chord, three up is an octave up.
struct MotifNote {
    // Counted in sixteenths from the start of the two bars, so it has to stay within 0 to 31; 16
    // is the first step of the second bar.
    int Step;
    int Length;
    int Degree;
};

enum class LeadVoice { Pulse, Saw, Soft };

// One song: tempo, harmony, the drum and bass grooves as step masks (bit i = sixteenth i), and
// a melody built from its phrases over the chords, so every tune stays in key by construction.
struct Plan {
    double Bpm;
    std::array<Chord, kBars> Chords;
    uint16_t Kick;
    uint16_t Snare;
    uint16_t Hat;
    uint16_t OpenHat;
    uint16_t Bass;
    // Semitones above the chord's root for each step; an entry is read only where the Bass mask
    // has its bit set.
    std::array<int, kStepsPerBar> BassOffsets;
    int BassLength;  // sixteenths
    float BassDrive;
    uint16_t Arp;
    int ArpOctave;  // semitones added to the chord tones
    float PadGain;
    bool PadSaw;
    std::vector<MotifNote> Phrase;  // bars 1-2, 3-4 and 5-6
    std::vector<MotifNote> Ending;  // bars 7-8, leading back to the top
    int LeadShift;
    LeadVoice Lead;
    float LeadGain;
    float EchoGain;
    float DrumGain;
};

// Steps 4 and 12 give 0x1010. A step has to lie within 0 to 15, since the cast drops any higher
// bit.
constexpr uint16_t Steps(std::initializer_list<int> steps) {
    uint16_t mask = 0;
    for (int s : steps) mask = static_cast<uint16_t>(mask | (1u << s));
    return mask;
}

bool Has(uint16_t mask, int step) {
    return ((mask >> step) & 1u) != 0;
}

// The songs read best as tables.
// clang-format off
std::vector<Plan> Plans() {
    // Render indexes this list with the MusicTrack value, so the order must match the enumeration.
    // Each Plan is filled by position: moving a field in the struct moves the meaning of the
    // numbers here.
    std::vector<Plan> plans(GameMusic::kTrackCount);
    // Menu: unhurried and warm, major sevenths over a slow walk down.
    plans[0] = Plan{92.0,
        {{{41, {60, 64, 69}}, {40, {59, 62, 67}}, {38, {57, 60, 65}}, {36, {55, 60, 64}},
          {34, {58, 62, 65}}, {33, {57, 60, 64}}, {31, {58, 62, 65}}, {36, {55, 60, 64}}}},
        Steps({0, 10}), Steps({8}), Steps({2, 6, 10, 14}), 0,
        Steps({0, 6, 10}), {0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 7, 0, 0, 0, 0, 0}, 5, 0.8f,
        Steps({0, 2, 4, 6, 8, 10, 12, 14}), 12, 0.09f, false,
        {{0, 6, 2}, {6, 2, 1}, {8, 8, 0}, {16, 4, 3}, {20, 4, 2}, {24, 8, 1}},
        {{0, 6, 2}, {6, 2, 3}, {8, 8, 4}, {16, 8, 2}, {24, 4, 1}, {28, 4, 0}},
        12, LeadVoice::Soft, 0.16f, 0.35f, 0.45f};
    // First level track: bright and driving, minor with a lift.
    plans[1] = Plan{132.0,
        {{{45, {60, 64, 69}}, {41, {60, 65, 69}}, {48, {60, 64, 67}}, {43, {59, 62, 67}},
          {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}, {40, {59, 64, 68}}}},
        Steps({0, 6, 8, 11}), Steps({4, 12}), Steps({0, 2, 4, 6, 8, 10, 12, 14}), Steps({14}),
        Steps({0, 2, 4, 6, 8, 10, 12, 14}), {0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 7, 0, 12, 0}, 2, 1.6f,
        0, 12, 0.06f, false,
        {{0, 2, 2}, {2, 2, 3}, {4, 4, 4}, {8, 2, 3}, {10, 2, 2}, {12, 4, 1}, {16, 2, 2}, {18, 2, 1},
         {20, 6, 0}, {28, 2, 1}, {30, 2, 2}},
        {{0, 2, 4}, {2, 2, 3}, {4, 4, 2}, {8, 4, 3}, {12, 4, 4}, {16, 8, 5}, {24, 4, 4}, {28, 4, 2}},
        12, LeadVoice::Pulse, 0.2f, 0.25f, 1.0f};
    // Second level track: tense and restless, minor, a half-time snare under running hats and
    // a syncopated bass, the lead low and growling.
    plans[2] = Plan{120.0,
        {{{38, {57, 62, 65}}, {34, {58, 62, 65}}, {36, {55, 60, 64}}, {33, {57, 60, 64}},
          {38, {57, 62, 65}}, {34, {58, 62, 65}}, {31, {58, 62, 67}}, {33, {57, 61, 64}}}},
        Steps({0, 3, 10}), Steps({8}), static_cast<uint16_t>(0xFFFF), Steps({14}),
        Steps({0, 3, 6, 10, 12, 14}), {0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 7, 0, 10, 0}, 2, 2.0f,
        static_cast<uint16_t>(0xFFFF), 12, 0.05f, false,
        {{0, 3, 0}, {3, 3, 1}, {6, 2, 2}, {8, 8, 3}, {16, 3, 2}, {19, 3, 1}, {22, 2, 0}, {24, 8, 1}},
        {{0, 3, 2}, {3, 3, 3}, {6, 2, 4}, {8, 8, 5}, {16, 4, 4}, {20, 4, 3}, {24, 4, 2}, {28, 4, 1}},
        0, LeadVoice::Saw, 0.14f, 0.3f, 0.9f};
    // Third level track: upbeat and bouncy, a bright major loop on four-on-the-floor with
    // off-beat hats, a hopping bass and sparkling plucks.
    plans[3] = Plan{126.0,
        {{{43, {59, 62, 67}}, {38, {57, 62, 66}}, {40, {59, 64, 67}}, {36, {60, 64, 67}},
          {43, {59, 62, 67}}, {38, {57, 62, 66}}, {45, {60, 64, 69}}, {38, {57, 62, 66}}}},
        Steps({0, 4, 8, 12}), Steps({4, 12}), Steps({2, 6, 10, 14}), Steps({6, 14}),
        Steps({0, 3, 6, 8, 11, 14}), {0, 0, 0, 12, 0, 0, 7, 0, 0, 0, 0, 12, 0, 0, 7, 0}, 2, 1.3f,
        Steps({0, 2, 4, 6, 8, 10, 12, 14}), 24, 0.06f, false,
        {{0, 2, 2}, {2, 2, 3}, {4, 2, 4}, {6, 2, 3}, {8, 4, 2}, {12, 2, 3}, {14, 2, 4}, {16, 2, 5},
         {18, 2, 4}, {20, 4, 3}, {24, 2, 2}, {26, 2, 3}, {28, 4, 4}},
        {{0, 2, 5}, {2, 2, 4}, {4, 2, 3}, {6, 2, 4}, {8, 4, 5}, {12, 4, 3}, {16, 4, 4}, {20, 4, 2},
         {24, 8, 3}},
        12, LeadVoice::Pulse, 0.15f, 0.2f, 0.9f};
    // Boss: dark and fast, a half-step that will not resolve and a pounding floor.
    plans[4] = Plan{152.0,
        {{{40, {59, 64, 67}}, {41, {60, 65, 69}}, {40, {59, 64, 67}}, {38, {57, 62, 66}},
          {40, {59, 64, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}}},
        Steps({0, 4, 8, 12, 14}), Steps({4, 12}), static_cast<uint16_t>(0xFFFF), Steps({2, 10}),
        static_cast<uint16_t>(0xFFFF), {0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 0, 1, 12, 0}, 1, 3.0f,
        Steps({0, 3, 6, 8, 11, 14}), 24, 0.07f, true,
        {{0, 4, 3}, {4, 4, 4}, {8, 2, 3}, {10, 6, 2}, {16, 4, 3}, {20, 4, 5}, {24, 8, 4}},
        {{0, 2, 5}, {2, 2, 4}, {4, 2, 3}, {6, 2, 4}, {8, 8, 5}, {16, 4, 4}, {20, 4, 3}, {24, 8, 2}},
        12, LeadVoice::Pulse, 0.13f, 0.25f, 1.0f};
    return plans;
}
// clang-format on

class Song {
public:
    // A sixteenth is rounded to whole samples first and the loop is 128 of those, so each bar
    // starts exactly on a step. At 48000 Hz and 120 BPM a step is 6000 samples and the loop
    // 768000, or 16 seconds. `length` is computed from `step`, and the buffers from `length`, so
    // the members must keep their order of declaration.
    Song(const Plan& plan, int sampleRate)
        : plan(plan),
          sr(sampleRate),
          step(static_cast<size_t>(std::lround(sampleRate * 60.0 / plan.Bpm / 4.0))),
          length(step * kSteps),
          mix(length),
          send(length) {}

    // Drums, bass, plucks and pad go in bar by bar, then the melody in pairs of bars, then the
    // echo. The voices add to buffers that nothing here clears, so a Song is good for one call.
    // Returns null when stopped.
    std::shared_ptr<const SoundClip> Render(const std::atomic<bool>* stop) {
        // Checked between bars and phrases, so a stop takes effect once the current one is
        // finished. Relaxed order is enough because the flag announces no other data; a null
        // pointer means the render runs to its end.
        auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
        for (int bar = 0; bar < kBars; ++bar) {
            if (stopped())
                return nullptr;
            const Chord& c = plan.Chords[static_cast<size_t>(bar)];
            if (plan.PadGain > 0.0f)
                Pad(bar, c);
            for (int s = 0; s < kStepsPerBar; ++s) {
                const size_t at = At(bar * kStepsPerBar + s);
                // Steps 0, 4, 8 and 12 are the beats; the closed hat, bass and plucks play at
                // three quarters strength between them.
                const float accent = s % 4 == 0 ? 1.0f : 0.75f;
                if (Has(plan.Kick, s))
                    Kick(at, plan.DrumGain);
                if (Has(plan.Snare, s))
                    Snare(at, plan.DrumGain * (s % 4 == 0 ? 1.0f : 0.55f));
                // An open hat replaces the closed one on the same step. The first level track has
                // step 14 in both masks and sounds only the open hat there.
                if (Has(plan.OpenHat, s)) {
                    HiHat(at, plan.DrumGain * 0.6f, 0.12);
                } else if (Has(plan.Hat, s)) {
                    HiHat(at, plan.DrumGain * 0.5f * accent, 0.025);
                }
                if (Has(plan.Bass, s)) {
                    Bass(at, step * static_cast<size_t>(plan.BassLength),
                         synth::NoteHz(c.Root + plan.BassOffsets[static_cast<size_t>(s)]), accent);
                }
                if (Has(plan.Arp, s)) {
                    const int tone = c.Tones[static_cast<size_t>((s / 2 + s) % 3)] + plan.ArpOctave;
                    Pluck(at, synth::NoteHz(tone), accent, s % 2 == 0 ? -0.35f : 0.35f);
                }
            }
        }
        for (int pair = 0; pair < kBars / 2; ++pair) {
            if (stopped())
                return nullptr;
            // Pairs 0 to 2 repeat the phrase over changing chords; pair 3 plays the ending.
            const std::vector<MotifNote>& notes = pair == kBars / 2 - 1 ? plan.Ending : plan.Phrase;
            for (const MotifNote& n : notes) {
                // The chord comes from the bar in which the note starts: step 20 in pair 1 gives
                // bar 2 + 1 = 3. A note held over the bar line keeps its first pitch.
                const int bar = pair * 2 + n.Step / kStepsPerBar;
                const Chord& c = plan.Chords[static_cast<size_t>(bar)];
                // A negative degree would give a negative remainder and index outside the chord,
                // so it counts as 0.
                const int degree = std::max(0, n.Degree);
                // With tones 60, 64, 69 and a shift of 12, degree 4 picks tone 1 and one octave:
                // 64 + 12 + 12 = 88.
                const int midi =
                    c.Tones[static_cast<size_t>(degree % 3)] + 12 * (degree / 3) + plan.LeadShift;
                LeadNote(At(pair * 2 * kStepsPerBar + n.Step), step * static_cast<size_t>(n.Length),
                         synth::NoteHz(midi));
            }
        }
        // Reads the finished send buffer, so a note added after this call would have no repeats.
        Echo();
        // Peaks well under full scale: below the explosions, with room for the effects on top.
        return synth::StereoClip(sr, mix, 1.1f, 0.56f);
    }

private:
    // Also serves as a duration: At(kStepsPerBar) is the length of one bar in samples.
    size_t At(int stepIndex) const { return static_cast<size_t>(stepIndex) * step; }
    // The index goes on unwrapped and can lie past the loop's end: the last bar's pad rings 0.3
    // seconds beyond it. Taking care of such an index is left to the LoopBuffer.
    void Add(size_t i, float l, float r) { mix.AddStereo(i, l, r); }
    void Send(size_t i, float l, float r) { send.AddStereo(i, l, r); }

    void Kick(size_t at, float gain) {
        const size_t count = static_cast<size_t>(0.3 * sr);
        synth::Decay env(0.11, sr);
        synth::Decay drop(0.03, sr);
        double phase = 0.0;
        for (size_t i = 0; i < count; ++i) {
            // The pitch drops from about 155 Hz toward 45 Hz. Adding up the phase, rather than
            // multiplying time by the current pitch, keeps the wave continuous while the pitch
            // moves.
            phase += (45.0 + 110.0 * drop.Next()) / sr;
            // A ramp over the first 40 samples avoids a click at the start.
            const float onset = std::min(1.0f, static_cast<float>(i) / 40.0f);
            const float v =
                0.55f * gain * onset * env.Next() * synth::Saturate(1.8f * synth::TableSine(phase));
            Add(at + i, v, v);
        }
    }

    void Snare(size_t at, float gain) {
        const size_t count = static_cast<size_t>(0.2 * sr);
        // The seed is the hit's position, so hits at different places get different seeds while
        // rendering the song again gives the same ones.
        SynthNoise noise(static_cast<uint32_t>(at));
        SynthFilter band(3200.0, 0.8, sr);
        synth::Decay rattle(0.05, sr);
        synth::Decay body(0.04, sr);
        double phase = 0.0;
        for (size_t i = 0; i < count; ++i) {
            phase += 190.0 / sr;
            // Filtered noise makes the rattle and a 190 Hz sine the body, each with its own decay.
            // A small share also goes to the echo.
            const float v = gain * (0.35f * band.Band(noise.Next()) * rattle.Next() * 2.5f +
                                    0.2f * synth::TableSine(phase) * body.Next());
            Add(at + i, v * 0.9f, v);
            Send(at + i, 0.15f * v, 0.15f * v);
        }
    }

    void HiHat(size_t at, float gain, double tau) {
        // The length follows the decay time: 0.15 seconds for a closed hat and 0.72 for an open
        // one, which rings on under the steps after it.
        const size_t count = static_cast<size_t>(tau * 6.0 * sr);
        // The offset keeps the seed apart from that of a snare on the same step.
        SynthNoise noise(static_cast<uint32_t>(at) + 99u);
        SynthFilter high(7000.0, 0.7, sr);
        synth::Decay env(tau, sr);
        const synth::Pan pan(0.3f);
        for (size_t i = 0; i < count; ++i) {
            const float v = 0.12f * gain * high.High(noise.Next()) * env.Next();
            Add(at + i, v * pan.L, v * pan.R);
        }
    }

    void Bass(size_t at, size_t gate, double hz, float accent) {
        // The note sounds for `gate` samples and then fades over another 0.03 seconds, overlapping
        // whatever follows.
        const size_t count = gate + static_cast<size_t>(0.03 * sr);
        SynthFilter low(600.0, 1.1, sr);
        synth::Decay sweep(0.06, sr);
        synth::Decay release(0.008, sr);
        double t = 0.0;
        const double dt = hz / sr;
        const float drive = plan.BassDrive;
        for (size_t i = 0; i < count; ++i) {
            // Taken for each sample, although the filter uses it only every 32nd; moving it inside
            // the condition would make the sweep 32 times slower.
            const float open = sweep.Next();
            // Recomputing the cutoff every 32 samples saves work. Sample 0 is included, so the
            // constructor's setting is replaced before it is heard. With drive 1.6 and full accent
            // the cutoff starts near 150 + 980 = 1130 Hz.
            if ((i & 31) == 0)
                low.Set(150.0 + (500.0 + 300.0 * drive) * open * accent, 1.2, sr);
            float env = std::min(1.0f, static_cast<float>(i) / (0.003f * static_cast<float>(sr)));
            // The release advances only from here on, so it starts at its full level however long
            // the note was held.
            if (i >= gate)
                env *= release.Next();
            const float raw = static_cast<float>(0.6 * synth::Saw(t, dt)) + 0.7f * synth::TableSine(t);
            t = synth::Wrap(t + dt);
            // Drive thickens the tone, and the divisor holds back the level it adds: drive 3.0
            // divides by 1.8, while 0.8 would give 0.48 and is held at 1.
            const float v = 0.3f * env * synth::Saturate(drive * low.Low(raw)) / std::max(1.0f, 0.6f * drive);
            Add(at + i, v, v);
        }
    }

    void Pluck(size_t at, double hz, float accent, float position) {
        const size_t count = static_cast<size_t>(0.25 * sr);
        SynthFilter low(3000.0, 0.9, sr);
        synth::Decay env(0.07, sr);
        const synth::Pan pan(position);
        double t = 0.0;
        const double dt = hz / sr;
        for (size_t i = 0; i < count; ++i) {
            // One envelope sets both loudness and cutoff, so the pluck gets duller as it fades.
            // Calling Next twice in a sample would double the decay's speed.
            const float e = env.Next();
            if ((i & 31) == 0)
                low.Set(500.0 + 3500.0 * e, 0.9, sr);
            const float onset = std::min(1.0f, static_cast<float>(i) / 60.0f);
            const float v =
                0.09f * accent * onset * e * low.Low(static_cast<float>(synth::Pulse(t, dt, 0.3)));
            t = synth::Wrap(t + dt);
            Add(at + i, v * pan.L, v * pan.R);
            // The sides are crossed on the way to the send. Echo crosses them back on its first
            // tap, so the first repeat has the pluck's own balance and the second the opposite
            // one.
            Send(at + i, 0.4f * v * pan.R, 0.4f * v * pan.L);
        }
    }

    void Pad(int bar, const Chord& c) {
        const size_t hold = At(kStepsPerBar);
        // Each chord fades for 0.3 seconds into the next bar, so the pads overlap and leave no gap
        // at the change.
        const size_t count = hold + static_cast<size_t>(0.3 * sr);
        const float attack = 1.0f / (0.2f * static_cast<float>(sr));
        synth::Decay release(0.12, sr);
        SynthFilter low(plan.PadSaw ? 1400.0 : 2500.0, 0.7, sr);
        // Different starting phases keep the three tones from peaking together on the first
        // sample.
        std::array<double, 3> t{0.0, 0.33, 0.66};
        std::array<double, 3> dt{};
        std::array<synth::Oscillator, 3> fundamental;
        std::array<synth::Oscillator, 3> octave;
        const std::array<synth::Pan, 3> pans{synth::Pan(-0.5f), synth::Pan(0.0f), synth::Pan(0.5f)};
        for (size_t k = 0; k < 3; ++k) {
            // An octave below the written chord, with the middle tone 0.15% flat and the outer two
            // as much sharp, which gives the pad a slow movement.
            const double hz = synth::NoteHz(c.Tones[k] - 12) * (1.0 + 0.0015 * (k == 1 ? -1.0 : 1.0));
            dt[k] = hz / sr;
            fundamental[k] = synth::Oscillator(hz, sr, t[k]);
            // Starting at twice the fundamental's phase keeps the octave in step with it.
            octave[k] = synth::Oscillator(2.0 * hz, sr, 2.0 * t[k]);
        }
        const size_t from = At(bar * kStepsPerBar);
        for (size_t i = 0; i < count; ++i) {
            float env = std::min(1.0f, static_cast<float>(i) * attack);
            if (i >= hold) {
                env *= release.Next();
            }
            float l = 0.0f;
            float r = 0.0f;
            for (size_t k = 0; k < 3; ++k) {
                float v;
                if (plan.PadSaw) {
                    v = static_cast<float>(synth::Saw(t[k], dt[k]));
                    t[k] = synth::Wrap(t[k] + dt[k]);
                } else {
                    v = fundamental[k].Next() + 0.25f * octave[k].Next();
                }
                l += v * pans[k].L;
                r += v * pans[k].R;
            }
            const float g = plan.PadGain * env;
            // The filter carries state for a single signal, so it is fed the sum of both sides.
            // Half of each output is this common filtered sound and half the unfiltered side,
            // which keeps the width.
            const float lo = low.Low(l + r);
            Add(from + i, g * (0.5f * lo + 0.5f * l), g * (0.5f * lo + 0.5f * r));
        }
    }

    void LeadNote(size_t at, size_t length, double hz) {
        // Ending 0.02 seconds early lets repeated notes be told apart. A note no longer than that
        // keeps its full length, since the unsigned subtraction would otherwise wrap around.
        const size_t gate =
            length > static_cast<size_t>(0.02 * sr) ? length - static_cast<size_t>(0.02 * sr) : length;
        const size_t count = gate + static_cast<size_t>(0.15 * sr);
        SynthFilter low(plan.Lead == LeadVoice::Soft ? 1800.0 : 3500.0, 0.8, sr);
        synth::Decay release(0.04, sr);
        synth::Decay bloom(0.2, sr);
        double t = 0.0;
        double dt = hz / sr;
        for (size_t i = 0; i < count; ++i) {
            if ((i & 31) == 0) {
                const double sec = static_cast<double>(i) / sr;
                // Vibrato stays out for 0.15 seconds, then grows to 0.5% of the pitch at 0.35
                // seconds, so short notes remain nearly straight. At full depth a 440 Hz note
                // swings by 2.2 Hz either way.
                const double depth = 0.005 * std::clamp((sec - 0.15) / 0.2, 0.0, 1.0);
                dt = hz * (1.0 + depth * synth::TableSine(5.5 * sec)) / sr;
            }
            float env = std::min(1.0f, static_cast<float>(i) / (0.01f * static_cast<float>(sr)));
            env *= 0.75f + 0.25f * bloom.Next();
            if (i >= gate)
                env *= release.Next();
            double raw = 0.0;
            switch (plan.Lead) {
                case LeadVoice::Pulse:
                    raw = 0.7 * synth::Pulse(t, dt, 0.25);
                    break;
                case LeadVoice::Saw:
                    raw = 0.6 * synth::Saw(t, dt);
                    break;
                case LeadVoice::Soft:
                    // The overtones are whole multiples of t, so wrapping t by one full cycle
                    // causes no jump in them.
                    raw = synth::TableSine(t) + 0.2 * synth::TableSine(2.0 * t) +
                          0.1 * synth::TableSine(3.0 * t);
                    break;
            }
            t = synth::Wrap(t + dt);
            const float v = plan.LeadGain * env * low.Low(static_cast<float>(raw));
            Add(at + i, v, v);
            // The lead is sent at full level; the plan's EchoGain sets how loud its repeats are.
            Send(at + i, v, v);
        }
    }

    // A ping-pong echo of a dotted eighth, read around the loop so it stays seamless.
    void Echo() {
        const size_t delay = 3 * step;
        float gain = plan.EchoGain;
        // The taps fall 3, 6 and 9 sixteenths after the note. With an EchoGain of 0.25 their gains
        // are 0.25, 0.1375 and about 0.076. They read only `send` and write only `mix`, so no tap
        // repeats another.
        for (int tap = 1; tap <= 3; ++tap) {
            const size_t shift = (static_cast<size_t>(tap) * delay) % length;
            // Odd taps exchange left and right and even taps do not, which makes the repeats
            // change sides.
            const bool swap = tap % 2 == 1;
            const float* fromL = swap ? send.right.data() : send.left.data();
            const float* fromR = swap ? send.left.data() : send.right.data();
            // The first `shift` samples hear the end of the loop.
            for (size_t i = 0; i < length; ++i) {
                // Chosen so the unsigned index never goes below zero: with a shift of 18000 in a
                // loop of 768000, sample 0 reads 750000.
                const size_t src = i >= shift ? i - shift : i + length - shift;
                mix.left[i] += gain * fromL[src];
                mix.right[i] += gain * fromR[src];
            }
            gain *= 0.55f;
        }
    }

    // A reference, so the plan has to outlive the song.
    const Plan& plan;
    int sr;
    size_t step;
    size_t length;
    synth::LoopBuffer mix;
    // What the echo repeats; it is never heard directly.
    synth::LoopBuffer send;
};

}  // namespace

class GameMusic::Sounds {
public:
    Sounds(int rate, engine::CacheFolder cache) : rate(rate), cache(std::move(cache)) {
        for (int i = 0; i < kTrackCount; ++i) {
            const auto track = static_cast<MusicTrack>(i);
            // The maker captures `this`, so a Sounds must stay at one address for as long as its
            // items live.
            items[static_cast<size_t>(i)] = std::make_unique<engine::MadeAhead<Clip>>(
                [this, track](const std::atomic<bool>& stop) { return Make(track, stop); });
        }
    }

    void Prepare(size_t index) { items[index]->Prepare(worker); }
    // Only the track played last is kept; a voice still fading another out keeps that one.
    Clip Sound(size_t index) {
        // The others are released before this track is fetched, including one that was prepared
        // but not yet played.
        for (size_t i = 0; i < items.size(); ++i) {
            if (i != index)
                items[i]->Release();
        }
        return items[index]->Get();
    }
    bool Holds(size_t index) const { return items[index]->Held(); }
    bool MadeAhead(size_t index) const { return items[index]->MadeByWorker(); }

private:
    // Tries the cache first and renders only on a miss. An empty key turns off both reading and
    // writing.
    Clip Make(MusicTrack track, const std::atomic<bool>& stop) const {
        const std::string key = EntryKey(track, rate);
        const std::string name = EntryName(track, rate);
        if (!key.empty()) {
            // A stereo frame of 16-bit samples takes four bytes, so an entry that is empty or ends
            // inside a frame is ignored and the track rendered again.
            if (std::optional<std::vector<uint8_t>> kept = cache.Read(name, key);
                kept && !kept->empty() && kept->size() % 4 == 0) {
                auto clip = std::make_shared<SoundClip>();
                clip->SampleRate = rate;
                clip->Channels = 2;
                clip->Pcm16.resize(kept->size() / 2);
                std::memcpy(clip->Pcm16.data(), kept->data(), kept->size());
                return clip;
            }
        }
        Clip rendered = Render(track, rate, &stop);
        // A stopped render leaves before the write, so no partial song reaches the cache.
        if (rendered == nullptr)
            return nullptr;
        auto clip = std::make_shared<SoundClip>();
        clip->SampleRate = rendered->SampleRate;
        clip->Channels = rendered->Channels;
        clip->Pcm16 = SoundClip::ToPcm16(rendered->Samples);
        // Drops the float samples, twice the size of the 16-bit ones, before the cache is written.
        rendered.reset();
        if (!key.empty()) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(clip->Pcm16.data());
            cache.Write(name, key, {bytes, clip->Pcm16.size() * sizeof(int16_t)});
        }
        return clip;
    }

    int rate;
    engine::CacheFolder cache;
    std::array<std::unique_ptr<engine::MadeAhead<Clip>>, kTrackCount> items;
    // Goes first, so no job outlives what it makes.
    engine::WorkerThread worker;
};

// Plays a track's sound on behalf of its clip.
class GameMusic::Source : public engine::ClipSource {
public:
    Source(std::shared_ptr<Sounds> sounds, size_t index) : sounds(std::move(sounds)), index(index) {}
    std::shared_ptr<const SoundClip> Get() override { return sounds->Sound(index); }

private:
    // Shared ownership lets a clip handed out by Track go on fetching its sound after the
    // GameMusic is gone.
    std::shared_ptr<Sounds> sounds;
    size_t index;
};

namespace {

// The track's index, or the count for an unknown one.
size_t IndexOf(MusicTrack track) {
    const int index = static_cast<int>(track);
    return index >= 0 && index < GameMusic::kTrackCount ? static_cast<size_t>(index)
                                                        : static_cast<size_t>(GameMusic::kTrackCount);
}

}  // namespace

GameMusic::GameMusic(int sampleRate, engine::CacheFolder cache)
    : rate(synth::RateOr(sampleRate)), sounds(std::make_shared<Sounds>(rate, std::move(cache))) {
    for (size_t i = 0; i < handles.size(); ++i) {
        auto handle = std::make_shared<SoundClip>();
        handle->SampleRate = rate;
        handle->Channels = 2;
        handle->Source = std::make_shared<Source>(sounds, i);
        handles[i] = std::move(handle);
    }
}

GameMusic::~GameMusic() = default;

// Gives the same handle on each call, without making any sound; an unknown track gives null.
GameMusic::Clip GameMusic::Track(MusicTrack track) {
    const size_t index = IndexOf(track);
    return index < handles.size() ? handles[index] : nullptr;
}

void GameMusic::Prepare(MusicTrack track) {
    if (const size_t index = IndexOf(track); index < handles.size())
        sounds->Prepare(index);
}

// Unlike Track, this fetches the samples at once, and releases the other tracks as playing does.
GameMusic::Clip GameMusic::Sound(MusicTrack track) {
    const size_t index = IndexOf(track);
    return index < handles.size() ? sounds->Sound(index) : nullptr;
}

bool GameMusic::Holds(MusicTrack track) const {
    const size_t index = IndexOf(track);
    return index < handles.size() && sounds->Holds(index);
}

bool GameMusic::MadeAhead(MusicTrack track) const {
    const size_t index = IndexOf(track);
    return index < handles.size() && sounds->MadeAhead(index);
}

// These names are part of the cache's entry names and keys, so renaming a track means its stored
// sound is no longer found.
const char* GameMusic::Name(MusicTrack track) {
    static constexpr const char* kNames[kTrackCount] = {"MenuMusic", "GameMusic1", "GameMusic2", "GameMusic3",
                                                        "BossMusic"};
    const int index = static_cast<int>(track);
    return index >= 0 && index < kTrackCount ? kNames[index] : "?";
}

std::string GameMusic::EntryName(MusicTrack track, int sampleRate) {
    return std::string("music-") + Name(track) + "-" + std::to_string(synth::RateOr(sampleRate)) + ".pcm";
}

std::string GameMusic::EntryKey(MusicTrack track, int sampleRate) {
    // The key begins with the program's stamp, so an entry stored under a different stamp has a
    // different key. Without a stamp the key is empty and Make skips the cache.
    const std::string& program = engine::CacheFolder::ProgramStamp();
    if (program.empty())
        return {};
    return program + " music " + Name(track) + " " + std::to_string(synth::RateOr(sampleRate)) +
           " Hz, 16-bit stereo";
}

GameMusic::Clip GameMusic::Render(MusicTrack track, int sampleRate, const std::atomic<bool>* stop) {
    const int index = static_cast<int>(track);
    if (index < 0 || index >= kTrackCount)
        return nullptr;
    // Built on the first call and kept for the program's life, as Song holds a reference into it.
    // The language makes this first construction safe when several threads arrive together.
    static const std::vector<Plan> plans = Plans();
    return Song(plans[static_cast<size_t>(index)], synth::RateOr(sampleRate)).Render(stop);
}

}  // namespace sortie
