#include "content/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/audio/SoundSynth.h"
#include "content/audio/SoundVariation.h"
#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"
#include "engine/app/MadeAhead.h"
#include "engine/app/WorkerThread.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/PlaneEngineSoundController.h"
#include "game/persistence/PersistantState.h"

namespace sortie {

using engine::SoundClip;

namespace {

using Samples = std::vector<float>;

// A linear attack then an exponential decay, stepped once per sample (no exp per sample). Kept
// apart from synth::AttackDecayEnvelope because its ramp starts one step up and lands on 1 before
// the decay begins, and these effects were voiced with that shape.
class Env {
public:
    // An attack of 0 gives a step of 1, so the first sample is already at full level. With 0.001 s
    // at 44100 Hz the step is 1/44.1, and the level reaches 1 on the 45th call.
    Env(double attack, double tau, int rate)
        : rise(attack > 0.0 ? static_cast<float>(1.0 / (attack * rate)) : 1.0f), decay(tau, rate) {}
    // Must be called exactly once per output sample, since time is counted in calls. The decay is
    // not stepped during the attack, so it starts from its beginning whatever the attack length.
    float Next() {
        if (level < 1.0f) {
            level = std::min(1.0f, level + rise);
            return level;
        }
        return decay.Next();
    }

private:
    float rise;
    float level = 0.0f;
    synth::Decay decay;
};

// A struck metal bar or bell: inharmonic partials, each with its own decay.
struct Partial {
    // Multiplies the bell's base frequency; values off the whole numbers are what make it sound
    // like metal.
    double Ratio;
    float Gain;
    // Decay time constant in seconds; the higher partials in both tables have shorter ones, so the
    // tone darkens as it rings.
    double Tau;
};

// Mixes into what the buffer already holds and never lengthens it: a ring that reaches the end is
// cut there, and a start past the end adds nothing. Callers that fill the buffer by assignment
// must therefore do so first.
void AddBell(Samples& out, int rate, double start, double hz, float gain,
             const std::vector<Partial>& partials) {
    const size_t from = static_cast<size_t>(start * rate);
    for (const Partial& p : partials) {
        synth::Decay decay(p.Tau, rate);
        synth::Oscillator osc(hz * p.Ratio, rate);
        const float rise = 1.0f / (0.001f * static_cast<float>(rate));
        for (size_t i = from; i < out.size(); ++i) {
            const float env = decay.Next();
            // A partial is dropped once it falls below a thousandth, about 6.9 time constants in.
            // For a Tau of 0.06 that is some 0.41 s, which saves running silent oscillators to the
            // end of the buffer. The test uses the decay alone, because the onset is 0 on the
            // first sample and would end the loop at once.
            if (env < 1e-3f) {
                break;
            }
            // A 1 ms ramp from zero, so the strike does not begin with a click.
            const float onset = std::min(1.0f, static_cast<float>(i - from) * rise);
            out[i] += gain * p.Gain * onset * env * osc.Next();
        }
    }
}

const std::vector<Partial> kChime = {
    {1.0, 1.0f, 0.45}, {2.0, 0.35f, 0.25}, {3.01, 0.18f, 0.12}, {4.2, 0.1f, 0.06}};
const std::vector<Partial> kClang = {
    {1.0, 1.0f, 0.18}, {2.76, 0.7f, 0.1}, {5.4, 0.45f, 0.05}, {8.93, 0.3f, 0.03}};

// A bright, slightly detuned square-ish tone for the jingles.
void AddTone(Samples& out, int rate, double start, double length, double hz, float gain) {
    const size_t from = static_cast<size_t>(start * rate);
    // The extra 0.12 s leaves room for the release after the gate closes. At a 0.03 s time
    // constant that is four of them, down to about 2% of the level before the tone is cut.
    const size_t count = static_cast<size_t>((length + 0.12) * rate);
    const size_t gate = static_cast<size_t>(length * rate);
    synth::Decay release(0.03, rate);
    synth::Decay body(0.25, rate);
    synth::Oscillator a1(hz, rate);
    synth::Oscillator a3(3.0 * hz, rate);
    synth::Oscillator a5(5.0 * hz, rate);
    // An octave above the root but slightly sharp, so it drifts against the odd harmonics instead
    // of locking to them.
    synth::Oscillator b(2.003 * hz, rate);
    for (size_t k = 0; k < count && from + k < out.size(); ++k) {
        float env = std::min(1.0f, static_cast<float>(k) / (0.004f * static_cast<float>(rate)));
        // The body falls from full level towards 60% and holds there, which gives a plucked start
        // without the note dying away.
        env *= 0.6f + 0.4f * body.Next();
        // The release is stepped only after the gate, so it starts from the level the note has
        // reached then.
        if (k >= gate)
            env *= release.Next();
        const float s = a1.Next() + 0.3f * a3.Next() + 0.15f * a5.Next() + 0.5f * b.Next();
        out[from + k] += gain * env * s;
    }
}

// One noise stream feeds both the crack and the body filter, while the thump is a sine whose pitch
// drops.
Samples Cannon(int rate) {
    Samples out(synth::Frames(rate, 0.32));
    SynthNoise noise(61);
    SynthFilter crack(1800.0, 0.7, rate);
    SynthFilter body(320.0, 1.3, rate);
    double phase = 0.0;
    synth::Decay drop(0.025, rate);
    Env thumpEnv(0.001, 0.07, rate);
    Env snapEnv(0.0003, 0.006, rate);
    Env boomEnv(0.002, 0.06, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();
        // Phase is counted in cycles, so each sample adds frequency over rate. The pitch falls
        // from about 162 Hz towards 42 Hz; accumulating the phase keeps the wave continuous while
        // it does.
        phase += (42.0 + 120.0 * drop.Next()) / rate;
        const float thump = synth::Saturate(2.0f * synth::TableSine(phase)) * thumpEnv.Next();
        const float snap = crack.High(n) * snapEnv.Next();
        const float boom = body.Band(n) * boomEnv.Next();
        out[i] = synth::Saturate(1.4f * (thump + 0.7f * snap + 2.2f * boom));
    }
    synth::Finish(out, 0.9f, static_cast<int>(0.02 * rate));
    return out;
}

Samples Impact(int rate) {
    Samples out(synth::Frames(rate, 1.0));
    SynthNoise noise(71);
    SynthFilter low(900.0, 0.8, rate);
    double phase = 0.0;
    synth::Decay drop(0.05, rate);
    synth::Decay close(0.12, rate);
    Env thumpEnv(0.002, 0.2, rate);
    Env blastEnv(0.003, 0.3, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        // Stepped on every sample although it is read only on every 64th, so the closing keeps its
        // time constant in real time.
        const float shut = close.Next();
        // Retuning the filter every 64 samples, about 1.5 ms at 44100 Hz, follows the sweep from
        // 1800 Hz down to 200 Hz without the cost of doing it per sample.
        if ((i & 63) == 0) {
            low.Set(200.0 + 1600.0 * shut, 0.8, rate);
        }
        phase += (50.0 + 90.0 * drop.Next()) / rate;
        const float thump = synth::TableSine(phase) * thumpEnv.Next();
        const float blast = low.Low(noise.Next()) * blastEnv.Next();
        out[i] = thump + 1.6f * blast;
    }
    // Comes after the loop, which assigns each sample and would wipe out a bell added earlier. The
    // saturation follows so that clang and blast are squeezed together.
    AddBell(out, rate, 0.0, 310.0, 0.45f, kClang);
    for (float& s : out) s = synth::Saturate(1.5f * s);
    synth::Finish(out, 0.95f, static_cast<int>(0.05 * rate));
    return out;
}

// Reads a clip slower (deeper and longer), by linear interpolation.
Samples Slowed(const SoundClip& clip, double rate) {
    const size_t n = static_cast<size_t>(static_cast<double>(clip.Samples.size()) / rate);
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        const double pos = static_cast<double>(i) * rate;
        const size_t k = static_cast<size_t>(pos);
        const float f = static_cast<float>(pos - static_cast<double>(k));
        const float a = clip.Samples[k];
        // The last source sample has no successor, so it is blended towards silence instead of
        // reading past the end.
        const float b = k + 1 < clip.Samples.size() ? clip.Samples[k + 1] : 0.0f;
        out[i] = a + (b - a) * f;
    }
    return out;
}

// The explosion must already be at this sample rate, as it is read sample by sample with no
// conversion.
Samples AircraftBlast(int rate, const SoundClip& explosion) {
    Samples out = Slowed(explosion, 0.72);
    SynthNoise noise(81);
    SynthNoise sparks(82);
    SynthFilter metal(3500.0, 3.0, rate);
    float crunch = 0.0f;
    const float crunchDecay = static_cast<float>(std::exp(-1.0 / (0.01 * rate)));
    synth::Decay thinning(0.3, rate);
    Env env(0.01, 0.6, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        // Torn metal: dense rattles early, thinning out.
        if (sparks.At(static_cast<uint32_t>(i)) > 0.996f - 0.01f * thinning.Next()) {
            // Set to 1 rather than added to, so rattles that fall close together restart the burst
            // and never pile up.
            crunch = 1.0f;
        }
        crunch *= crunchDecay;
        out[i] += 0.5f * metal.Band(noise.Next()) * crunch * env.Next();
    }
    AddBell(out, rate, 0.02, 180.0, 0.25f, kClang);
    for (float& s : out) s = synth::Saturate(1.2f * s);
    synth::Finish(out, 0.95f, static_cast<int>(0.1 * rate));
    return out;
}

// Four layers with staggered attacks: the bang peaks within a millisecond, the body after 10 ms,
// the rumble after 50 ms and the sub only after 0.3 s, so the weight arrives behind the blast.
Samples Nuke(int rate) {
    Samples out(synth::Frames(rate, 4.5));
    SynthNoise noise(91);
    SynthFilter roar(600.0, 0.7, rate);
    SynthFilter deep(70.0, 0.9, rate);
    SynthFilter swell(3.0, 0.5, rate);
    SynthFilter flash(2500.0, 0.7, rate);
    double phase = 0.0;
    synth::Decay drop(0.3, rate);
    synth::Decay close(0.4, rate);
    Env bodyEnv(0.01, 1.2, rate);
    Env rumbleEnv(0.05, 1.4, rate);
    Env subEnv(0.3, 1.6, rate);
    Env bangEnv(0.0005, 0.05, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();
        const float shut = close.Next();
        if ((i & 63) == 0) {
            roar.Set(120.0 + 2000.0 * shut, 0.7, rate);
        }
        phase += (28.0 + 60.0 * drop.Next()) / rate;
        const float body = synth::Saturate(2.0f * synth::TableSine(phase)) * bodyEnv.Next();
        // The 3 Hz low-pass turns noise into a slow random drift; its absolute value makes the
        // rumble heave unevenly, while the 0.6 keeps it from dropping out between swells.
        const float rumble = roar.Low(n) * rumbleEnv.Next() * (0.6f + 8.0f * std::fabs(swell.Low(n)));
        const float sub = deep.Low(n) * subEnv.Next();
        const float bang = flash.High(n) * bangEnv.Next();
        out[i] = synth::Saturate(1.4f * (body + 1.2f * rumble + 4.0f * sub + 0.6f * bang));
    }
    synth::Finish(out, 0.95f, static_cast<int>(0.4 * rate));
    return out;
}

Samples Splash(int rate) {
    Samples out(synth::Frames(rate, 1.3));
    SynthNoise noise(101);
    SynthNoise drops(102);
    SynthFilter wash(2000.0, 1.0, rate);
    Env washEnv(0.004, 0.28, rate);
    synth::Decay close(0.18, rate);
    synth::Decay thinning(0.5, rate);
    synth::Decay pop(0.015, rate);
    double bubble = 0.0;
    double bubbleHz = 0.0;
    // Starts beyond the 0.06 s life of a bubble, so none sounds until the first one is triggered.
    double bubbleAge = 1.0;
    const size_t settle = static_cast<size_t>(0.08 * rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float shut = close.Next();
        if ((i & 63) == 0) {
            wash.Set(400.0 + 3000.0 * shut, 1.0, rate);
        }
        float s = wash.Band(noise.Next()) * washEnv.Next() * 2.5f;
        // Bubbles: short rising blips, more of them right after the impact.
        const float often = thinning.Next();
        // No bubbles in the first 80 ms, which belong to the impact. After that the threshold
        // creeps towards 1 and they grow rarer.
        if (i > settle && drops.At(static_cast<uint32_t>(i)) > 1.0f - 0.0009f * often) {
            // The pitch is taken from a different noise index because the value at `i` has just
            // passed a threshold close to 1 and would give nearly the same pitch each time. Noise
            // from -1 to 1 maps to 350 to 850 Hz.
            bubbleHz = 350.0 + 500.0 * (0.5 + 0.5 * drops.At(static_cast<uint32_t>(i) + 7u));
            bubbleAge = 0.0;
            // A fresh decay restarts the blip at full level; a bubble triggered while another
            // sounds replaces it.
            pop = synth::Decay(0.015, rate);
        }
        if (bubbleAge < 0.06) {
            // The pitch climbs by up to 36% over the bubble's life, since 6.0 times 0.06 is 0.36.
            bubble += bubbleHz * (1.0 + 6.0 * bubbleAge) / rate;
            s += 0.35f * synth::TableSine(bubble) * pop.Next();
            bubbleAge += 1.0 / rate;
        }
        out[i] = s;
    }
    synth::Finish(out, 0.85f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Launch(int rate) {
    Samples out(synth::Frames(rate, 1.1));
    SynthNoise noise(111);
    SynthFilter hiss(500.0, 2.0, rate);
    SynthFilter pop(800.0, 0.8, rate);
    Env ignitionEnv(0.001, 0.03, rate);
    synth::Decay fade(0.35, rate);
    const size_t rise = static_cast<size_t>(0.06 * rate);
    const size_t hold = static_cast<size_t>(0.25 * rate);
    const size_t sweep = static_cast<size_t>(0.7 * rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();
        if ((i & 31) == 0) {
            // The hiss sweeps from 500 Hz to 4000 Hz in 0.7 s; clamping the index holds it there
            // for the rest of the clip.
            hiss.Set(500.0 + 3500.0 * static_cast<double>(std::min(i, sweep)) / static_cast<double>(sweep),
                     2.0, rate);
        }
        // Rises over 60 ms, stays full until 0.25 s, then fades. The fade is stepped only past the
        // hold, so it begins at full level.
        float env = i < rise ? static_cast<float>(i) / static_cast<float>(rise) : 1.0f;
        if (i > hold)
            env *= fade.Next();
        const float ignition = pop.Low(n) * ignitionEnv.Next();
        out[i] = 1.8f * hiss.Band(n) * env + 1.5f * ignition;
    }
    synth::Finish(out, 0.8f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Sparkle(int rate) {
    Samples out(synth::Frames(rate, 0.6));
    // MIDI note numbers of a rising G major chord, struck 55 ms apart and left to ring over each
    // other.
    const int notes[] = {79, 83, 86, 91};
    for (int k = 0; k < 4; ++k) {
        AddBell(out, rate, 0.055 * k, synth::NoteHz(notes[k]), 0.5f, kChime);
    }
    synth::Finish(out, 0.7f, static_cast<int>(0.05 * rate));
    return out;
}

// Meant for one to three stars: each adds a bell and a chord note and lengthens the clip. The
// chord notes work out as 60, 64 and 67, a C major triad, where the `k == 2` term lowers 68 to 67.
Samples StarChord(int rate, int stars) {
    Samples out(synth::Frames(rate, 0.9 + 0.25 * stars));
    const int notes[] = {84, 88, 91, 96};
    for (int k = 0; k < stars; ++k) {
        AddBell(out, rate, 0.16 * k, synth::NoteHz(notes[k]), 0.6f, kChime);
    }
    // Three stars earn a fourth, closing bell on the top note, 0.18 s after the third.
    if (stars == 3)
        AddBell(out, rate, 0.5, synth::NoteHz(notes[3]), 0.5f, kChime);
    // A soft low chord under the bells, fuller with more stars.
    for (int k = 0; k < stars; ++k)
        AddTone(out, rate, 0.0, 0.35 + 0.2 * stars, synth::NoteHz(60 + 4 * k - (k == 2)), 0.12f);
    synth::Finish(out, 0.75f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Fanfare(int rate) {
    Samples out(synth::Frames(rate, 1.4));
    struct N {
        double At;
        double Len;
        int Midi;
    };
    // Three short rising notes lead into a C major chord at 0.39 s. The chord ends with its
    // release at 1.21 s, inside the 1.4 s buffer.
    const N notes[] = {{0.0, 0.12, 67}, {0.13, 0.12, 72}, {0.26, 0.12, 76}, {0.39, 0.7, 79},
                       {0.39, 0.7, 72}, {0.39, 0.7, 76},  {0.39, 0.7, 60}};
    for (const N& n : notes) AddTone(out, rate, n.At, n.Len, synth::NoteHz(n.Midi), 0.3f);
    AddBell(out, rate, 0.39, synth::NoteHz(91), 0.3f, kChime);
    synth::Finish(out, 0.8f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Coin(int rate) {
    Samples out(synth::Frames(rate, 0.55));
    AddBell(out, rate, 0.0, synth::NoteHz(83), 0.6f, kChime);
    AddBell(out, rate, 0.07, synth::NoteHz(88), 0.7f, kChime);
    SynthNoise noise(121);
    SynthFilter shh(6000.0, 1.0, rate);
    Env env(0.001, 0.02, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        // Added on top of the two bells already in the buffer; assignment here would erase them.
        out[i] += 0.4f * shh.High(noise.Next()) * env.Next();
    }
    synth::Finish(out, 0.7f, static_cast<int>(0.05 * rate));
    return out;
}

// Eight ticks that loop seamlessly: each dies out well before the next, and the last before the
// loop point.
Samples Ticks(int rate) {
    // At 44100 Hz this is 2646 samples, making a loop of 21168. A tick fills only the first 1323
    // of its slot, so writes stay inside the buffer and the loop ends in silence. The even count
    // also keeps the two pitches alternating across the loop point.
    const size_t spacing = static_cast<size_t>(0.06 * rate);
    Samples out(8 * spacing, 0.0f);
    for (size_t k = 0; k < 8; ++k) {
        const double hz = k % 2 == 0 ? 2600.0 : 2200.0;
        double cycles = 0.0;
        synth::Decay decay(0.004, rate);
        const size_t length = static_cast<size_t>(0.03 * rate);
        for (size_t i = 0; i < length; ++i) {
            const float onset = std::min(1.0f, static_cast<float>(i) / 20.0f);
            out[k * spacing + i] = onset * decay.Next() * synth::TableSine(cycles);
            cycles += hz / rate;
        }
    }
    synth::Normalize(out, 0.45f);
    return out;
}

// How a clip sits in the mix: a gain on its synthesised level, and how much each play varies.
// Explosions stay loudest, guns sit under the music so a long burst never drowns it, and the
// interface is soft. Repeated sounds (guns, hits, blasts) vary so a burst is not one sample
// over and over; each has its own generator seed.
struct Voicing {
    // The constructor fills this struct by position, so the order of the fields matters.
    float GainDb = 0.0f;
    // With this and VolumeSpread both at 0 the clip gets no new variation and the seed goes
    // unused.
    float PitchSpread = 0.0f;
    float VolumeSpread = 0.0f;
    int32_t Seed = 0;
    // When above 0, the ring after the first 8 ms dies away with this time constant: a gun fires
    // dozens of shots a second, and long overlapping tails would build into a roar.
    float TailSeconds = 0.0f;
};

// Works on a copy, because clips are shared and const; the clip passed in keeps its level. A null
// clip is handed back as it is.
GameSounds::Clip Voiced(const GameSounds::Clip& clip, const Voicing& v) {
    if (!clip)
        return clip;
    auto out = std::make_shared<SoundClip>(*clip);
    // Decibels to amplitude: -9 dB gives about 0.35 and 0 dB leaves the level alone. The clamp
    // matters for positive gains.
    const float gain = std::pow(10.0f, v.GainDb / 20.0f);
    for (float& x : out->Samples) x = std::clamp(x * gain, -1.0f, 1.0f);
    if (v.TailSeconds > 0.0f) {
        // At 44100 Hz the first 352 samples keep their full punch. A clip shorter than that is
        // left untouched by the tail.
        const size_t attack = static_cast<size_t>(0.008 * out->SampleRate);
        synth::Decay tail(v.TailSeconds, out->SampleRate);
        for (size_t i = attack; i < out->Samples.size(); ++i) out->Samples[i] *= tail.Next();
    }
    if (v.PitchSpread > 0.0f || v.VolumeSpread > 0.0f)
        out->Variation = std::make_shared<SoundVariation>(v.Seed, v.PitchSpread, v.VolumeSpread);
    return out;
}

}  // namespace

// Order matters twice. BombDestroyed has to exist before PlaneExplosion, which is built from its
// samples, and the voicing comes after all synthesis, so that blast is made from the unvoiced
// explosion. NukeSound, TransferSound and EngineNote are not voiced and keep their synthesised
// levels.
GameSounds::GameSounds(int sampleRate) {
    const int rate = synth::RateOr(sampleRate);
    MgFire = SoundSynth::MachineGunShot(rate);
    Fire30mmSound = synth::MonoClip(rate, Cannon(rate));
    BombHit = synth::MonoClip(rate, Impact(rate));
    BombDestroyed = SoundSynth::Explosion(rate);
    PowerupPickup = synth::MonoClip(rate, Sparkle(rate));
    MissileClip = synth::MonoClip(rate, Launch(rate));
    NukeSound = synth::MonoClip(rate, Nuke(rate));
    PlaneExplosion = synth::MonoClip(rate, AircraftBlast(rate, *BombDestroyed));
    PlaneHitWater = synth::MonoClip(rate, Splash(rate));
    Stars1 = synth::MonoClip(rate, StarChord(rate, 1));
    Stars2 = synth::MonoClip(rate, StarChord(rate, 2));
    Stars3 = synth::MonoClip(rate, StarChord(rate, 3));
    LevelUpSound = synth::MonoClip(rate, Fanfare(rate));
    BuySound = synth::MonoClip(rate, Coin(rate));
    TransferSound = synth::MonoClip(rate, Ticks(rate));
    Click = SoundSynth::UiClick(rate);
    Blip = SoundSynth::Blip(rate);
    EngineNote = SoundSynth::EngineLoop(rate);

    MgFire = Voiced(MgFire, {-9.0f, 0.06f, 0.25f, 1101, 0.012f});
    Fire30mmSound = Voiced(Fire30mmSound, {-6.5f, 0.05f, 0.2f, 1102, 0.05f});
    BombHit = Voiced(BombHit, {0.0f, 0.06f, 0.2f, 1103});
    BombDestroyed = Voiced(BombDestroyed, {0.0f, 0.07f, 0.2f, 1104});
    MissileClip = Voiced(MissileClip, {-1.0f, 0.05f, 0.15f, 1105});
    PlaneExplosion = Voiced(PlaneExplosion, {0.0f, 0.04f, 0.1f, 1106});
    PlaneHitWater = Voiced(PlaneHitWater, {0.0f, 0.05f, 0.15f, 1107});
    PowerupPickup = Voiced(PowerupPickup, {-1.0f, 0.03f, 0.0f, 1108});
    // Only the gain is given, so these play identically every time, at about 0.79 of their level.
    for (Clip* jingle : {&Stars1, &Stars2, &Stars3, &LevelUpSound, &BuySound})
        *jingle = Voiced(*jingle, {-2.0f});
    Click = Voiced(Click, {-3.0f});
    Blip = Voiced(Blip, {-4.0f});
}

namespace {

// MadeAhead walks this table to fill a set, so a clip member left out of it would stay null there.
// A new clip needs an entry here and in All.
constexpr GameSounds::Clip GameSounds::*kClips[] = {
    &GameSounds::MgFire,        &GameSounds::Fire30mmSound,  &GameSounds::BombHit,
    &GameSounds::BombDestroyed, &GameSounds::PowerupPickup,  &GameSounds::MissileClip,
    &GameSounds::NukeSound,     &GameSounds::PlaneExplosion, &GameSounds::PlaneHitWater,
    &GameSounds::Stars1,        &GameSounds::Stars2,         &GameSounds::Stars3,
    &GameSounds::LevelUpSound,  &GameSounds::BuySound,       &GameSounds::TransferSound,
    &GameSounds::Click,         &GameSounds::Blip,           &GameSounds::EngineNote,
};

// The whole set, synthesised on a worker; the worker goes before the set.
struct SoundsAhead {
    // The flag passed to the lambda is ignored, so a set once begun is synthesised to its end.
    explicit SoundsAhead(int rate)
        : sounds([rate](const std::atomic<bool>&) { return std::make_shared<const GameSounds>(rate); }) {
        // Both members are constructed by the time this body runs, so the worker is ready to take
        // the job.
        sounds.Prepare(worker);
    }
    engine::MadeAhead<std::shared_ptr<const GameSounds>> sounds;
    // Declared last so that it is destroyed first, while the `sounds` it works on still exist.
    engine::WorkerThread worker;
};

// Plays one clip of the set on behalf of its stand-in.
class SoundAhead : public engine::ClipSource {
public:
    SoundAhead(std::shared_ptr<SoundsAhead> all, GameSounds::Clip GameSounds::*clip)
        : all(std::move(all)), clip(clip) {}
    // Returns null if there is no set. The clip is returned as a shared pointer of its own, so it
    // stays valid after the local hold on the set is gone.
    GameSounds::Clip Get() override {
        const std::shared_ptr<const GameSounds> set = all->sounds.Get();
        return set != nullptr ? (*set).*clip : nullptr;
    }

private:
    std::shared_ptr<SoundsAhead> all;
    GameSounds::Clip GameSounds::*clip;
};

}  // namespace

std::unique_ptr<GameSounds> GameSounds::MadeAhead(int sampleRate) {
    const int rate = synth::RateOr(sampleRate);
    auto all = std::make_shared<SoundsAhead>(rate);
    // The constructor taking StandIns is private, which std::make_unique could not reach. It
    // synthesises nothing and leaves every clip null for the loop below to fill.
    std::unique_ptr<GameSounds> out(new GameSounds(StandIns{}));
    for (Clip GameSounds::*clip : kClips) {
        auto standIn = std::make_shared<SoundClip>();
        standIn->SampleRate = rate;
        standIn->Source = std::make_shared<SoundAhead>(all, clip);
        (*out).*clip = std::move(standIn);
    }
    return out;
}

std::vector<GameSounds::Entry> GameSounds::All() const {
    return {
        {"MgFire", MgFire, false},
        {"Fire30mmSound", Fire30mmSound, false},
        {"BombHit", BombHit, false},
        {"BombDestroyed", BombDestroyed, false},
        {"PowerupPickup", PowerupPickup, false},
        {"MissileClip", MissileClip, false},
        {"NukeSound", NukeSound, false},
        {"PlaneExplosion", PlaneExplosion, false},
        {"PlaneHitWater", PlaneHitWater, false},
        {"Stars1", Stars1, false},
        {"Stars2", Stars2, false},
        {"Stars3", Stars3, false},
        {"LevelUpSound", LevelUpSound, false},
        {"BuySound", BuySound, false},
        {"TransferSound", TransferSound, true},
        {"Click", Click, false},
        {"Blip", Blip, false},
        {"EngineNote", EngineNote, true},
    };
}

// Reads the settings as they are at the call, so a later change takes effect only when this is
// called again.
void GameSounds::ApplySettings(const PersistantState& state, engine::Mixer& mixer) {
    mixer.SetBusMuted(engine::Bus::Effects, !state.SoundFxEnabled);
    mixer.SetBusMuted(engine::Bus::Music, !state.MusicEnabled);
}

// Checks the game's global state rather than relying on the muted bus, so no voice is started
// while effects are off. In that case, and for a null clip, the result is a default VoiceId.
engine::VoiceId GameSounds::PlayEffect(const Clip& clip, float volume, engine::Mixer* mixer) {
    if (!GameCore::PersistantState.SoundFxEnabled || !clip)
        return {};
    return engine::SoundEmitter::PlayClip(clip, volume, mixer);
}

PlaneEngineSoundController& GameSounds::AddEngineSound(engine::SceneObject& object, engine::Mixer* mixer,
                                                       float volume) const {
    // The emitter is fully set up before the controller is added, so the controller joins an
    // object that already has its sound.
    auto& emitter = object.AddComponent<engine::SoundEmitter>(mixer);
    emitter.Clip = EngineNote;
    emitter.Loop = true;
    emitter.Target = kEngineBus;
    emitter.Volume = volume;
    return object.AddComponent<PlaneEngineSoundController>();
}

}  // namespace sortie
