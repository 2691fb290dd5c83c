#include "content/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "content/audio/SoundSynth.h"
#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"
#include "engine/audio/SoundEmitter.h"
#include "game/core/GameCore.h"
#include "game/persistence/PersistantState.h"

namespace sortie {

using engine::SoundClip;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

std::shared_ptr<const SoundClip> Make(int rate, Samples samples) {
    auto clip = std::make_shared<SoundClip>();
    clip->SampleRate = rate;
    clip->Channels = 1;
    clip->Samples = std::move(samples);
    return clip;
}

Samples Silence(int rate, double seconds) {
    return Samples(static_cast<size_t>(std::ceil(seconds * rate)), 0.0f);
}

double Time(size_t i, int rate) {
    return static_cast<double>(i) / rate;
}

// A struck metal bar or bell: inharmonic partials, each with its own decay.
struct Partial {
    double Ratio;
    float Gain;
    double Tau;
};

void AddBell(Samples& out, int rate, double start, double hz, float gain,
             const std::vector<Partial>& partials) {
    const size_t from = static_cast<size_t>(start * rate);
    for (const Partial& p : partials) {
        synth::Decay decay(p.Tau, rate);
        const double step = hz * p.Ratio / rate;
        double cycles = 0.0;
        for (size_t i = from; i < out.size(); ++i) {
            const float env = decay.Next();
            if (env < 1e-4f)
                break;
            const float onset =
                std::min(1.0f, static_cast<float>(i - from) / (0.001f * static_cast<float>(rate)));
            out[i] += gain * p.Gain * onset * env * synth::SineCycle(cycles);
            cycles += step;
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
    const size_t count = static_cast<size_t>((length + 0.12) * rate);
    const size_t gate = static_cast<size_t>(length * rate);
    synth::Decay release(0.03, rate);
    synth::Decay body(0.25, rate);
    double a = 0.0;
    double b = 0.0;
    for (size_t k = 0; k < count && from + k < out.size(); ++k) {
        float env = std::min(1.0f, static_cast<float>(k) / (0.004f * static_cast<float>(rate)));
        env *= 0.6f + 0.4f * body.Next();
        if (k >= gate)
            env *= release.Next();
        const float s = synth::SineCycle(a) + 0.3f * synth::SineCycle(3.0 * a) +
                        0.15f * synth::SineCycle(5.0 * a) + 0.5f * synth::SineCycle(b);
        a += hz / rate;
        b += hz * 2.003 / rate;
        out[from + k] += gain * env * s;
    }
}

Samples Cannon(int rate) {
    Samples out = Silence(rate, 0.32);
    SynthNoise noise(61);
    SynthFilter crack(1800.0, 0.7, rate);
    SynthFilter body(320.0, 1.3, rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i, rate);
        const float n = noise.Next();
        phase += (42.0 + 120.0 * std::exp(-t / 0.025)) / rate;
        const float thump =
            synth::Saturate(2.0f * synth::SineCycle(phase)) * synth::AttackDecay(t, 0.001, 0.07);
        const float snap = crack.High(n) * synth::AttackDecay(t, 0.0003, 0.006);
        const float boom = body.Band(n) * synth::AttackDecay(t, 0.002, 0.06);
        out[i] = synth::Saturate(1.4f * (thump + 0.7f * snap + 2.2f * boom));
    }
    synth::Finish(out, 0.9f, static_cast<int>(0.02 * rate));
    return out;
}

Samples Impact(int rate) {
    Samples out = Silence(rate, 1.0);
    SynthNoise noise(71);
    SynthFilter low(900.0, 0.8, rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i, rate);
        if ((i & 63) == 0)
            low.Set(200.0 + 1600.0 * std::exp(-t / 0.12), 0.8, rate);
        phase += (50.0 + 90.0 * std::exp(-t / 0.05)) / rate;
        const float thump = synth::SineCycle(phase) * synth::AttackDecay(t, 0.002, 0.2);
        const float blast = low.Low(noise.Next()) * synth::AttackDecay(t, 0.003, 0.3);
        out[i] = thump + 1.6f * blast;
    }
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
        const float b = k + 1 < clip.Samples.size() ? clip.Samples[k + 1] : 0.0f;
        out[i] = a + (b - a) * f;
    }
    return out;
}

Samples AircraftBlast(int rate, const SoundClip& explosion) {
    Samples out = Slowed(explosion, 0.72);
    SynthNoise noise(81);
    SynthNoise sparks(82);
    SynthFilter metal(3500.0, 3.0, rate);
    float crunch = 0.0f;
    const float crunchDecay = static_cast<float>(std::exp(-1.0 / (0.01 * rate)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i, rate);
        // Torn metal: dense rattles early, thinning out.
        if (sparks.At(static_cast<uint32_t>(i)) > 0.996f - 0.01f * static_cast<float>(std::exp(-t / 0.3))) {
            crunch = 1.0f;
        }
        crunch *= crunchDecay;
        out[i] += 0.5f * metal.Band(noise.Next()) * crunch * synth::AttackDecay(t, 0.01, 0.6);
    }
    AddBell(out, rate, 0.02, 180.0, 0.25f, kClang);
    for (float& s : out) s = synth::Saturate(1.2f * s);
    synth::Finish(out, 0.95f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Nuke(int rate) {
    Samples out = Silence(rate, 4.5);
    SynthNoise noise(91);
    SynthFilter roar(600.0, 0.7, rate);
    SynthFilter deep(70.0, 0.9, rate);
    SynthFilter swell(3.0, 0.5, rate);
    SynthFilter flash(2500.0, 0.7, rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i, rate);
        const float n = noise.Next();
        if ((i & 63) == 0)
            roar.Set(120.0 + 2000.0 * std::exp(-t / 0.4), 0.7, rate);
        phase += (28.0 + 60.0 * std::exp(-t / 0.3)) / rate;
        const float body = synth::Saturate(2.0f * synth::SineCycle(phase)) * synth::AttackDecay(t, 0.01, 1.2);
        const float rumble =
            roar.Low(n) * synth::AttackDecay(t, 0.05, 1.4) * (0.6f + 8.0f * std::fabs(swell.Low(n)));
        const float sub = deep.Low(n) * synth::AttackDecay(t, 0.3, 1.6);
        const float bang = flash.High(n) * synth::AttackDecay(t, 0.0005, 0.05);
        out[i] = synth::Saturate(1.4f * (body + 1.2f * rumble + 4.0f * sub + 0.6f * bang));
    }
    synth::Finish(out, 0.95f, static_cast<int>(0.4 * rate));
    return out;
}

Samples Splash(int rate) {
    Samples out = Silence(rate, 1.3);
    SynthNoise noise(101);
    SynthNoise drops(102);
    SynthFilter wash(2000.0, 1.0, rate);
    double bubble = 0.0;
    double bubbleHz = 0.0;
    double bubbleAge = 1.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i, rate);
        if ((i & 63) == 0)
            wash.Set(400.0 + 3000.0 * std::exp(-t / 0.18), 1.0, rate);
        float s = wash.Band(noise.Next()) * synth::AttackDecay(t, 0.004, 0.28) * 2.5f;
        // Bubbles: short rising blips, more of them right after the impact.
        if (t > 0.08 &&
            drops.At(static_cast<uint32_t>(i)) > 1.0f - 0.0009f * static_cast<float>(std::exp(-t / 0.5))) {
            bubbleHz = 350.0 + 500.0 * (0.5 + 0.5 * drops.At(static_cast<uint32_t>(i) + 7u));
            bubbleAge = 0.0;
        }
        if (bubbleAge < 0.06) {
            bubble += bubbleHz * (1.0 + 6.0 * bubbleAge) / rate;
            s += 0.35f * synth::SineCycle(bubble) * static_cast<float>(std::exp(-bubbleAge / 0.015));
            bubbleAge += 1.0 / rate;
        }
        out[i] = s;
    }
    synth::Finish(out, 0.85f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Launch(int rate) {
    Samples out = Silence(rate, 1.1);
    SynthNoise noise(111);
    SynthFilter hiss(500.0, 2.0, rate);
    SynthFilter pop(800.0, 0.8, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i, rate);
        const float n = noise.Next();
        if ((i & 31) == 0)
            hiss.Set(500.0 + 3500.0 * std::min(1.0, t / 0.7), 2.0, rate);
        const float env =
            static_cast<float>(std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.25) / 0.35));
        const float ignition = pop.Low(n) * synth::AttackDecay(t, 0.001, 0.03);
        out[i] = 1.8f * hiss.Band(n) * env + 1.5f * ignition;
    }
    synth::Finish(out, 0.8f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Sparkle(int rate) {
    Samples out = Silence(rate, 0.6);
    const int notes[] = {79, 83, 86, 91};
    for (int k = 0; k < 4; ++k) {
        AddBell(out, rate, 0.055 * k, synth::NoteHz(notes[k]), 0.5f, kChime);
    }
    synth::Finish(out, 0.7f, static_cast<int>(0.05 * rate));
    return out;
}

Samples StarChord(int rate, int stars) {
    Samples out = Silence(rate, 0.9 + 0.25 * stars);
    const int notes[] = {84, 88, 91, 96};
    for (int k = 0; k < stars; ++k) {
        AddBell(out, rate, 0.16 * k, synth::NoteHz(notes[k]), 0.6f, kChime);
    }
    if (stars == 3)
        AddBell(out, rate, 0.5, synth::NoteHz(notes[3]), 0.5f, kChime);
    // A soft low chord under the bells, fuller with more stars.
    for (int k = 0; k < stars; ++k)
        AddTone(out, rate, 0.0, 0.35 + 0.2 * stars, synth::NoteHz(60 + 4 * k - (k == 2)), 0.12f);
    synth::Finish(out, 0.75f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Fanfare(int rate) {
    Samples out = Silence(rate, 1.4);
    struct N {
        double At;
        double Len;
        int Midi;
    };
    const N notes[] = {{0.0, 0.12, 67}, {0.13, 0.12, 72}, {0.26, 0.12, 76}, {0.39, 0.7, 79},
                       {0.39, 0.7, 72}, {0.39, 0.7, 76},  {0.39, 0.7, 60}};
    for (const N& n : notes) AddTone(out, rate, n.At, n.Len, synth::NoteHz(n.Midi), 0.3f);
    AddBell(out, rate, 0.39, synth::NoteHz(91), 0.3f, kChime);
    synth::Finish(out, 0.8f, static_cast<int>(0.1 * rate));
    return out;
}

Samples Coin(int rate) {
    Samples out = Silence(rate, 0.55);
    AddBell(out, rate, 0.0, synth::NoteHz(83), 0.6f, kChime);
    AddBell(out, rate, 0.07, synth::NoteHz(88), 0.7f, kChime);
    SynthNoise noise(121);
    SynthFilter shh(6000.0, 1.0, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += 0.4f * shh.High(noise.Next()) * synth::AttackDecay(Time(i, rate), 0.001, 0.02);
    }
    synth::Finish(out, 0.7f, static_cast<int>(0.05 * rate));
    return out;
}

// Eight ticks that loop seamlessly: each dies out well before the next, and the last before the
// loop point.
Samples Ticks(int rate) {
    const size_t spacing = static_cast<size_t>(0.06 * rate);
    Samples out(8 * spacing, 0.0f);
    for (size_t k = 0; k < 8; ++k) {
        const double hz = k % 2 == 0 ? 2600.0 : 2200.0;
        double cycles = 0.0;
        synth::Decay decay(0.004, rate);
        const size_t length = static_cast<size_t>(0.03 * rate);
        for (size_t i = 0; i < length; ++i) {
            const float onset = std::min(1.0f, static_cast<float>(i) / 20.0f);
            out[k * spacing + i] = onset * decay.Next() * synth::SineCycle(cycles);
            cycles += hz / rate;
        }
    }
    synth::Normalize(out, 0.45f);
    return out;
}

}  // namespace

GameSounds::GameSounds(int sampleRate) {
    const int rate = sampleRate >= 8000 ? sampleRate : SoundSynth::kSampleRate;
    MgFire = SoundSynth::MachineGunShot(rate);
    Fire30mmSound = Make(rate, Cannon(rate));
    BombHit = Make(rate, Impact(rate));
    BombDestroyed = SoundSynth::Explosion(rate);
    PowerupPickup = Make(rate, Sparkle(rate));
    MissileClip = Make(rate, Launch(rate));
    NukeSound = Make(rate, Nuke(rate));
    PlaneExplosion = Make(rate, AircraftBlast(rate, *BombDestroyed));
    PlaneHitWater = Make(rate, Splash(rate));
    Stars1 = Make(rate, StarChord(rate, 1));
    Stars2 = Make(rate, StarChord(rate, 2));
    Stars3 = Make(rate, StarChord(rate, 3));
    LevelUpSound = Make(rate, Fanfare(rate));
    BuySound = Make(rate, Coin(rate));
    TransferSound = Make(rate, Ticks(rate));
    Click = SoundSynth::UiClick(rate);
    Blip = SoundSynth::Blip(rate);
    EngineNote = SoundSynth::EngineLoop(rate);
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

void GameSounds::ApplySettings(const PersistantState& state, engine::Mixer& mixer) {
    mixer.SetBusMuted(engine::Bus::Effects, !state.SoundFxEnabled);
    mixer.SetBusMuted(engine::Bus::Music, !state.MusicEnabled);
}

engine::VoiceId GameSounds::PlayEffect(const Clip& clip, float volume, engine::Mixer* mixer) {
    if (!GameCore::PersistantState.SoundFxEnabled || !clip)
        return {};
    return engine::SoundEmitter::PlayClip(clip, volume, mixer);
}

}  // namespace sortie
