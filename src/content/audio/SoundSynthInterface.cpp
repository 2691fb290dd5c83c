/*
 * Builds the interface clips sample by sample from sines, a saw and noise with fixed seeds. The
 * pickup, star and purchase sounds are only note lists handed to Chimes, which mixes Bell voices
 * into one buffer; the click, the chirp, the fanfare and the counter loop run their own sample
 * loops. Each path settles the rate with RateOr first, sizes its buffer from that rate, then
 * levels the result and moves it into a clip.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/audio/SoundSynth.h"
#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"

// The interface's sounds: clicks, chimes and fanfares, brighter and purer than the world's.

namespace sortie {

using engine::SoundClip;

namespace {

using synth::kTwoPi;

// A struck bell: a sine modulated by an inharmonic partner, so it shimmers instead of beeping.
class Bell {
public:
    Bell(double hz, double tau, int sampleRate)
        : hz(hz), ring(tau, sampleRate), bright(0.5 * tau, sampleRate) {}
    // Call it once per sample with t advancing in step: t sets the phase, but both decays move on
    // by one sample per call.
    float Next(double t) {
        // Dividing by kTwoPi turns a depth of 1.2 radians into cycles, the unit SineCycle takes.
        // The depth fades twice as fast as the loudness, so the strike is bright and the tail
        // nears a pure sine.
        const double index = 1.2 / kTwoPi * bright.Next();
        return synth::SineCycle(hz * t + index * synth::SineCycle(3.5 * hz * t)) * ring.Next();
    }

private:
    double hz;
    synth::Decay ring;
    synth::Decay bright;
};

struct Chime {
    double Start;  // seconds
    int Midi;
    // Time constant of the ring in seconds, not the note's length: a note sounds until the clip
    // ends.
    double Tau;
    // Counts only against the other notes and the sparkle, since Finish rescales the whole mix.
    float Level;
};

std::shared_ptr<const SoundClip> Chimes(int sampleRate, double seconds, const std::vector<Chime>& notes,
                                        float sparkle) {
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, seconds));
    SynthNoise noise(83);
    SynthFilter air(9000.0, 0.7, sr);
    for (const Chime& c : notes) {
        const double hz = synth::NoteHz(c.Midi);
        // Start must not be negative, because it becomes an unsigned index; a start past the end
        // simply adds nothing.
        const size_t first = static_cast<size_t>(c.Start * sr);
        Bell fundamental(hz, c.Tau, sr);
        Bell octave(2.0 * hz, 0.5 * c.Tau, sr);
        for (size_t i = first; i < out.size(); ++i) {
            const double t = static_cast<double>(i - first) / sr;
            // A 2 ms ramp, about 88 samples at 44100, eases each strike in over the notes still
            // ringing.
            const double onset = std::min(1.0, t / 0.002);
            out[i] += c.Level * static_cast<float>(onset * (fundamental.Next(t) + 0.25 * octave.Next(t)));
        }
    }
    // The sparkle is one burst of high-passed noise at the top of the clip, not one per note.
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        out[i] += sparkle * air.High(noise.Next()) * synth::AttackDecay(t, 0.01, 0.25);
    }
    // The fade matters because a bell can still be audible here: with a tau of 0.45 s, about 7% is
    // left after 1.2 s.
    synth::Finish(out, 0.6f, static_cast<int>(synth::Frames(sr, 0.05)));
    return synth::MonoClip(sr, std::move(out));
}

}  // namespace

std::shared_ptr<const SoundClip> SoundSynth::UiClick(int sampleRate) {
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, 0.035));
    SynthNoise noise(11);
    SynthFilter air(4500.0, 1.2, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // At 2400 Hz and a 2.5 ms decay only about six cycles pass before the level falls to 1/e,
        // so it is heard as a tick rather than a note.
        const float tick = static_cast<float>(std::sin(kTwoPi * 2400.0 * t) * std::exp(-t / 0.0025));
        const float body = static_cast<float>(std::sin(kTwoPi * 1100.0 * t) * std::exp(-t / 0.007));
        const float rasp = air.Band(noise.Next()) * static_cast<float>(std::exp(-t / 0.0015));
        // The noise layer can begin at any value, so this 0.3 ms ramp forces the first sample to
        // zero.
        const float onset = static_cast<float>(std::min(1.0, t / 0.0003));
        out[i] = onset * (tick + 0.5f * body + 1.6f * rasp);
    }
    synth::Finish(out, 0.5f, static_cast<int>(synth::Frames(sr, 0.003)));
    return synth::MonoClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::Blip(int sampleRate) {
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, 0.17));
    const double low = synth::NoteHz(84);   // C6
    const double high = synth::NoteHz(91);  // G6
    double p1 = 0.0;
    double p1b = 0.0;
    double p2 = 0.0;
    double p2b = 0.0;
    auto tone = [](double ph) {
        return std::sin(ph) + 0.35 * std::sin(2.0 * ph) + 0.12 * std::sin(3.0 * ph);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        // The first note slides up into pitch, which makes it chirp rather than beep.
        const double f1 = low * (1.0 - 0.06 * std::exp(-t / 0.008));
        // Phases are summed step by step because f1 moves; computing them as f1 * t would bend the
        // pitch wrongly during the slide.
        p1 += kTwoPi * f1 / sr;
        p1b += kTwoPi * f1 * 1.004 / sr;
        p2 += kTwoPi * high / sr;
        p2b += kTwoPi * high * 2.0 / sr;
        double e1 = synth::AttackDecay(t, 0.002, 0.03);
        // From 55 ms an extra 6 ms decay damps the first note, just after the second has entered
        // at 50 ms.
        if (t > 0.055) {
            e1 *= std::exp(-(t - 0.055) / 0.006);
        }
        // AttackDecay gives 0 for negative time, which holds the second note back until 50 ms. Its
        // phase has been running since the start, so the 2 ms attack also covers an entry in
        // mid-cycle.
        const double e2 = synth::AttackDecay(t - 0.05, 0.002, 0.045);
        const double a = e1 * (tone(p1) + 0.5 * std::sin(p1b));
        const double b = e2 * (tone(p2) + 0.15 * std::sin(p2b));
        out[i] = static_cast<float>(0.8 * a + b);
    }
    synth::Finish(out, 0.5f, static_cast<int>(synth::Frames(sr, 0.01)));
    return synth::MonoClip(sr, std::move(out));
}

// Starts are 50 ms apart, well inside each decay, so the notes pile up into a chord.
std::shared_ptr<const SoundClip> SoundSynth::PowerupPickup(int sampleRate) {
    // A quick rising arpeggio: C, E, G, C.
    return Chimes(
        sampleRate, 0.6,
        {{0.0, 84, 0.12, 0.7f}, {0.05, 88, 0.12, 0.7f}, {0.1, 91, 0.14, 0.8f}, {0.15, 96, 0.25, 1.0f}},
        0.05f);
}

std::shared_ptr<const SoundClip> SoundSynth::Stars(int count, int sampleRate) {
    // One chime per star, each a step higher, the last one ringing longest.
    static constexpr int kNotes[] = {79, 84, 88};
    // The clamp also keeps k inside kNotes.
    const int n = std::clamp(count, 1, 3);
    std::vector<Chime> notes;
    for (int k = 0; k < n; ++k) {
        const bool last = k == n - 1;
        notes.push_back({0.12 * k, kNotes[k], last ? 0.45 : 0.2, last ? 1.0f : 0.8f});
    }
    // The last chime gets 1.2 s whatever the count, so three stars last 0.24 + 1.2 = 1.44 s; the
    // sparkle grows with the count too.
    return Chimes(sampleRate, 0.12 * (n - 1) + 1.2, notes, 0.04f * static_cast<float>(n));
}

std::shared_ptr<const SoundClip> SoundSynth::Buy(int sampleRate) {
    // The till: two bright strikes and a spill of coins.
    return Chimes(sampleRate, 0.7, {{0.0, 100, 0.09, 0.8f}, {0.07, 105, 0.25, 1.0f}}, 0.12f);
}

std::shared_ptr<const SoundClip> SoundSynth::LevelUp(int sampleRate) {
    // A short brass-like fanfare: G, C, E, then a held G with vibrato.
    const int sr = synth::RateOr(sampleRate);
    // The held note starts at 0.36 s, lasts 0.6 s and releases for 0.2 s, ending at 1.16 s, so it
    // fits.
    std::vector<float> out(synth::Frames(sr, 1.2));
    struct Step {
        double Start;
        double Length;
        int Midi;
    };
    static constexpr Step kSteps[] = {{0.0, 0.11, 67}, {0.12, 0.11, 72}, {0.24, 0.11, 76}, {0.36, 0.6, 79}};
    for (const Step& s : kSteps) {
        const double hz = synth::NoteHz(s.Midi);
        SynthFilter lp(1000.0, 0.9, sr);
        const size_t first = static_cast<size_t>(s.Start * sr);
        // The subtraction is unsigned, so every Start must lie inside the clip. The extra 0.2 s is
        // the release, which is down to e^-4, about 2%, when cut.
        const size_t count = std::min(out.size() - first, synth::Frames(sr, s.Length + 0.2));
        double ph = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / sr;
            // Vibrato waits 0.15 s and then deepens over 0.2 s; the 0.11 s notes are already
            // releasing by then.
            const double vib =
                1.0 + 0.005 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0) * std::sin(kTwoPi * 6.0 * t);
            ph = synth::Wrap(ph + hz * vib / sr);
            double env = std::min(1.0, t / 0.015) * (0.75 + 0.25 * std::exp(-t / 0.08));
            if (t > s.Length) {
                env *= std::exp(-(t - s.Length) / 0.05);
            }
            // Loudness steers the cutoff, from 900 Hz at silence to 3900 Hz at full level. Set
            // computes a tangent, so it runs once in 16 samples.
            if ((i & 15) == 0) {
                lp.Set(900.0 + 3000.0 * env, 0.9, sr);
            }
            const float saw = static_cast<float>(2.0 * ph - 1.0);
            out[first + i] += static_cast<float>(env) * lp.Low(saw);
        }
    }
    synth::Finish(out, 0.6f, static_cast<int>(synth::Frames(sr, 0.05)));
    return synth::MonoClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::TransferTick(int sampleRate) {
    // Counter ticks, four to the loop, alternating in pitch; silent at both ends so it loops.
    const int sr = synth::RateOr(sampleRate);
    const size_t tick = synth::Frames(sr, 0.06);
    // Whole ticks only, so the spacing across the loop point matches the spacing inside it.
    std::vector<float> out(4 * tick);
    for (size_t k = 0; k < 4; ++k) {
        const double hz = k % 2 == 0 ? 2600.0 : 3100.0;
        for (size_t i = 0; i < tick; ++i) {
            const double t = static_cast<double>(i) / sr;
            const double env = std::min(1.0, t / 0.0005) * std::exp(-t / 0.006);
            out[k * tick + i] =
                static_cast<float>(env * (std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * 2.0 * hz * t)));
        }
    }
    // No end fade is needed: each tick starts at zero and has decayed by e^-10 after 60 ms.
    synth::Normalize(out, 0.35f);
    return synth::MonoClip(sr, std::move(out));
}

}  // namespace sortie
