/*
 * Builds one-shot effects and a looping engine note as mono clips, computing every sample from
 * sines, filtered noise and envelopes. Four explosions share one generator and two gun reports
 * another, each driven by a small set of numbers; the remaining sounds have loops of their own. A
 * one-shot fills a buffer, goes through a finishing step and is moved into its clip. The engine
 * note takes a different path, because its end has to meet its start. Noise seeds are fixed, so
 * the same sample rate gives the same clip each time.
 */
#include "content/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/audio/SynthFilter.h"
#include "content/audio/SynthNoise.h"
#include "content/audio/SynthTools.h"

namespace sortie {

using engine::SoundClip;

namespace {

using synth::kTwoPi;

// The shape of a blast: a falling sine for the body, a crack, filtered-noise rumble and debris.
struct BlastShape {
    double Seconds;
    double BodyFromHz;
    double BodyToHz;
    double BodyTau;     // how long the body rings
    double RumbleTau;   // how long the rumble lasts
    double DeepTau;     // the sub-bass tail
    double Brightness;  // rumble cutoff at the start, Hz
    float DebrisRate;   // chance of a debris tick per sample
    float Crack;
    uint32_t Seed;
};

// One noise value per sample feeds the crack, rumble, swell, sub-bass and debris tone, each
// through its own filter and envelope. Only the timing of the debris ticks comes from a second
// generator, seeded one higher, so the ticks do not follow the sound they shape.
std::shared_ptr<const SoundClip> Blast(int sampleRate, const BlastShape& b) {
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, b.Seconds));
    SynthNoise noise(b.Seed);
    SynthNoise debrisNoise(b.Seed + 1);
    SynthFilter crackHp(1500.0, 0.7, sr);
    SynthFilter rumbleLp(b.Brightness, 0.9, sr);
    SynthFilter deepLp(90.0, 0.7, sr);
    SynthFilter swellLp(12.0, 0.5, sr);
    SynthFilter debrisBp(2800.0, 2.0, sr);
    synth::AttackDecayEnvelope bodyEnv(0.003, b.BodyTau, sr);
    synth::AttackDecayEnvelope crackEnv(0.0005, 0.02, sr);
    synth::AttackDecayEnvelope rumbleEnv(0.01, b.RumbleTau, sr);
    synth::AttackDecayEnvelope deepEnv(0.02, b.DeepTau, sr);
    synth::Decay drop(0.08, sr);
    synth::Decay darken(0.3 * b.RumbleTau, sr);
    synth::Decay debrisFade(0.8 * b.RumbleTau, sr);
    // Counts cycles, as SineCycle expects; the phases summed in the functions below are in radians
    // for std::sin.
    double phase = 0.0;
    float debrisEnv = 0.0f;
    const float debrisDecay = static_cast<float>(std::exp(-1.0 / (0.004 * sr)));
    // For noise spread evenly from -1 to 1, the share above 1 - 2r is r. A rate of 0.00075 gives a
    // threshold of 0.9985, about 33 ticks a second at 44100. The rate is per sample, so the
    // density of ticks changes with the sample rate.
    const float debrisThreshold = 1.0f - 2.0f * b.DebrisRate;
    const size_t debrisStart = synth::Frames(sr, 0.05);
    for (size_t i = 0; i < out.size(); ++i) {
        const float n = noise.Next();

        // The body: a sine falling in pitch, pushed into saturation for weight.
        phase += (b.BodyToHz + (b.BodyFromHz - b.BodyToHz) * drop.Next()) / sr;
        const float thump = synth::Saturate(1.5f * synth::SineCycle(phase)) * bodyEnv.Next();

        const float crack = crackHp.High(n) * crackEnv.Next();

        const float brightness = darken.Next();
        if ((i & 63) == 0) {
            // The cutoff falls from 150 Hz plus the full brightness towards 150 Hz, so the rumble
            // grows duller as it dies. With a brightness of 1800 it starts near 1950 Hz.
            rumbleLp.Set(150.0 + b.Brightness * brightness, 0.9, sr);
        }
        // Noise below about 12 Hz is a slow random drift; its magnitude makes the rumble surge
        // unevenly, and the 0.7 keeps it from dropping out.
        const float swell = 0.7f + 6.0f * std::fabs(swellLp.Low(n));
        const float rumble = rumbleLp.Low(n) * rumbleEnv.Next() * swell;
        const float deep = deepLp.Low(n) * deepEnv.Next();

        // Falling debris: sparse short ticks that thin out as the blast dies.
        if (i > debrisStart && debrisNoise.At(static_cast<uint32_t>(i)) > debrisThreshold) {
            // Set and not added to, so ticks that fall close together cannot pile up in level.
            debrisEnv = 1.0f;
        }
        debrisEnv *= debrisDecay;
        const float debris = debrisBp.Band(n) * debrisEnv * debrisFade.Next();

        const float mix = thump + b.Crack * crack + 0.9f * rumble + 2.5f * deep + 0.6f * debris;
        out[i] = synth::Saturate(1.3f * mix);
    }
    synth::Finish(out, 0.95f, static_cast<int>(synth::Frames(sr, 0.08)));
    return synth::MonoClip(sr, std::move(out));
}

// A gun report: crack, a band of noise for the barrel, a falling thump and a short room tail.
struct ShotShape {
    double Seconds;
    double BodyHz;
    double ThumpFromHz;
    double ThumpToHz;
    double BodyTau;
    double ThumpTau;
    uint32_t Seed;
};

// The envelopes here are worked out from the time t and hold no state, unlike those in Blast. The
// tail decays with twice BodyTau, so lengthening the barrel sound lengthens the room with it.
std::shared_ptr<const SoundClip> Shot(int sampleRate, const ShotShape& g) {
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, g.Seconds));
    SynthNoise noise(g.Seed);
    SynthFilter crackHp(1200.0, 0.7, sr);
    SynthFilter bodyBp(g.BodyHz, 1.5, sr);
    SynthFilter tailLp(2000.0, 0.7, sr);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float n = noise.Next();
        // The thump's pitch glides with a 20 ms time constant: from 160 towards 55 Hz it has
        // reached about 94 Hz after 20 ms. Summing the phase keeps the wave continuous while the
        // pitch moves.
        phase += kTwoPi * (g.ThumpToHz + (g.ThumpFromHz - g.ThumpToHz) * std::exp(-t / 0.02)) / sr;
        const float crack = crackHp.High(n) * synth::AttackDecay(t, 0.0003, 0.004);
        const float body = bodyBp.Band(n) * synth::AttackDecay(t, 0.001, g.BodyTau);
        const float thump = static_cast<float>(std::sin(phase)) * synth::AttackDecay(t, 0.001, g.ThumpTau);
        const float tail = tailLp.Low(n) * synth::AttackDecay(t, 0.002, 2.0 * g.BodyTau);
        out[i] = synth::Saturate(1.6f * (0.8f * crack + 2.0f * body + 0.9f * thump + 0.25f * tail));
    }
    synth::Finish(out, 0.9f, static_cast<int>(synth::Frames(sr, 0.015)));
    return synth::MonoClip(sr, std::move(out));
}

}  // namespace

// The values are matched to the BlastShape fields by position: 1.8 s long, the body falling from
// 145 to 35 Hz, and so on to seed 23. Swapping two fields of the same type in the struct would
// still compile and change all four blasts.
std::shared_ptr<const SoundClip> SoundSynth::Explosion(int sampleRate) {
    return Blast(sampleRate, {1.8, 145.0, 35.0, 0.28, 0.5, 0.8, 2500.0, 0.00075f, 0.5f, 23});
}

std::shared_ptr<const SoundClip> SoundSynth::BombHit(int sampleRate) {
    return Blast(sampleRate, {1.1, 170.0, 45.0, 0.16, 0.28, 0.45, 3200.0, 0.0006f, 0.8f, 61});
}

std::shared_ptr<const SoundClip> SoundSynth::PlaneExplosion(int sampleRate) {
    return Blast(sampleRate, {2.4, 130.0, 32.0, 0.35, 0.7, 1.0, 2800.0, 0.0015f, 0.6f, 67});
}

std::shared_ptr<const SoundClip> SoundSynth::Nuke(int sampleRate) {
    return Blast(sampleRate, {4.5, 90.0, 22.0, 0.9, 1.4, 1.8, 1800.0, 0.0004f, 0.4f, 71});
}

std::shared_ptr<const SoundClip> SoundSynth::MachineGunShot(int sampleRate) {
    return Shot(sampleRate, {0.16, 550.0, 160.0, 55.0, 0.03, 0.035, 37});
}

std::shared_ptr<const SoundClip> SoundSynth::Cannon30mm(int sampleRate) {
    return Shot(sampleRate, {0.3, 320.0, 120.0, 42.0, 0.05, 0.07, 41});
}

std::shared_ptr<const SoundClip> SoundSynth::BombDestroyed(int sampleRate) {
    // A bomb shot apart in the air: a sharp pop and the ring of torn metal.
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, 0.5));
    SynthNoise noise(43);
    SynthFilter popBp(1800.0, 0.8, sr);
    static constexpr double kPartials[] = {612.0, 1033.0, 1571.0, 2287.0, 3120.0};
    constexpr size_t kCount = std::size(kPartials);
    std::vector<synth::Decay> rings;
    for (size_t k = 0; k < kCount; ++k) {
        // Higher partials die sooner: 0.18 for the first, about 0.129 for the second and 0.069 for
        // the fifth. The frequencies are not whole multiples of each other, which makes the ring
        // metallic.
        rings.emplace_back(0.18 / (1.0 + 0.4 * static_cast<double>(k)), sr);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float pop = popBp.Band(noise.Next()) * synth::AttackDecay(t, 0.0005, 0.012);
        float ring = 0.0f;
        for (size_t k = 0; k < kCount; ++k) {
            const double offset = static_cast<double>(k) / kTwoPi;
            ring += synth::SineCycle(kPartials[k] * t + offset) * rings[k].Next() /
                    (1.0f + static_cast<float>(k));
        }
        // The partials start at different phases, k radians in, so their sum is not zero at t = 0.
        // The 1 ms ramp on the ring keeps that from being a click.
        out[i] = 2.5f * pop + 0.35f * ring * static_cast<float>(std::min(1.0, t / 0.001));
    }
    synth::Finish(out, 0.7f, static_cast<int>(synth::Frames(sr, 0.03)));
    return synth::MonoClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::MissileLaunch(int sampleRate) {
    // Ignition thump, then a rushing jet whose band climbs as the missile leaves.
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, 1.3));
    SynthNoise noise(47);
    SynthFilter jet(400.0, 1.4, sr);
    SynthFilter hiss(6000.0, 0.7, sr);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float n = noise.Next();
        if ((i & 31) == 0) {
            jet.Set(400.0 + 2200.0 * (1.0 - std::exp(-t / 0.35)), 1.4, sr);
        }
        // Rises over 60 ms, holds at full level until 0.35 s, then falls with a time constant of
        // 0.3 s, so at 0.65 s it is down to about 0.37.
        const double envelope = std::min(1.0, t / 0.06) * std::exp(-std::max(0.0, t - 0.35) / 0.3);
        const float rush = jet.Band(n) * static_cast<float>(envelope);
        const float fizz = hiss.High(n) * static_cast<float>(0.3 * envelope);
        phase += kTwoPi * (40.0 + 80.0 * std::exp(-t / 0.05)) / sr;
        const float thump = static_cast<float>(std::sin(phase)) * synth::AttackDecay(t, 0.002, 0.06);
        out[i] = synth::Saturate(2.2f * rush + fizz + 0.8f * thump);
    }
    synth::Finish(out, 0.8f, static_cast<int>(synth::Frames(sr, 0.1)));
    return synth::MonoClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::WaterHit(int sampleRate) {
    // A heavy splash: the slap, a falling "bloop" of the cavity and a fizz of spray and bubbles.
    const int sr = synth::RateOr(sampleRate);
    std::vector<float> out(synth::Frames(sr, 1.4));
    SynthNoise noise(53);
    SynthNoise bubbles(54);
    SynthFilter slap(1400.0, 0.9, sr);
    SynthFilter spray(3500.0, 0.6, sr);
    SynthFilter bubble(900.0, 6.0, sr);
    double phase = 0.0;
    float bubbleEnv = 0.0f;
    const float bubbleDecay = static_cast<float>(std::exp(-1.0 / (0.012 * sr)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float n = noise.Next();
        const float hit = slap.Band(n) * synth::AttackDecay(t, 0.002, 0.09);
        const float wash = spray.High(n) * synth::AttackDecay(t, 0.03, 0.35);
        phase += kTwoPi * (70.0 + 180.0 * std::exp(-t / 0.07)) / sr;
        const float bloop = static_cast<float>(std::sin(phase)) * synth::AttackDecay(t, 0.004, 0.12);
        if ((i & 255) == 0 && t > 0.08) {
            // One draw is made every 256 samples; for evenly spread noise a fifth of them pass,
            // about 34 bubbles a second at 44100. The next index sets the pitch, between 700 and
            // 1600 Hz, and as i is a multiple of 256 that index is never used for a draw.
            if (bubbles.At(static_cast<uint32_t>(i)) > 0.6f) {
                bubbleEnv = 1.0f;
                bubble.Set(700.0 + 900.0 * (0.5 + 0.5 * bubbles.At(static_cast<uint32_t>(i) + 1u)), 6.0, sr);
            }
        }
        bubbleEnv *= bubbleDecay;
        const float gurgle = bubble.Band(n) * bubbleEnv * synth::AttackDecay(t, 0.1, 0.45);
        out[i] = synth::Saturate(2.0f * hit + 0.6f * wash + 0.9f * bloop + 3.0f * gurgle);
    }
    synth::Finish(out, 0.85f, static_cast<int>(synth::Frames(sr, 0.1)));
    return synth::MonoClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::EngineLoop(int sampleRate) {
    const int sr = synth::RateOr(sampleRate);
    // A whole number of samples per firing and an even number of firings (the lope alternates),
    // so the last sample runs straight into the first.
    const size_t period = static_cast<size_t>(std::lround(sr / kEngineHz));
    constexpr size_t kFirings = 30;
    const size_t length = period * kFirings;
    std::vector<float> out(length);
    SynthNoise noise(51);
    SynthFilter tone(2000.0, 0.7, sr);
    SynthFilter body(300.0, 2.0, sr);
    // The first pass only settles the filters, so the kept pass starts in the state it ends in.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < length; ++i) {
            const size_t firing = i / period;
            const double ph = static_cast<double>(i % period) / static_cast<double>(period);
            // Odd firings are weaker, at 0.82, and a swing of 6 % makes three whole turns over the
            // 30 firings. Both are back where they began at firing 30; a swing with a fractional
            // number of turns would leave a step at the join.
            const double lope =
                (firing % 2 == 0 ? 1.0 : 0.82) *
                (1.0 + 0.06 * std::sin(kTwoPi * 3.0 * static_cast<double>(firing) / kFirings));
            const double pulse = (1.0 - std::exp(-ph * 60.0)) * std::exp(-ph * 7.0) * lope;
            const double pop = 0.5 * std::sin(kTwoPi * 3.0 * ph) * std::exp(-ph * 4.0) * lope;
            // Noise is looked up by position and not drawn in sequence, so both passes get the
            // same values and the filters settle on the very signal that is kept.
            const double rasp = 0.5 * noise.At(static_cast<uint32_t>(i)) * std::exp(-ph * 5.0) * lope;
            const double hum = 0.25 * std::sin(kTwoPi * ph) + 0.12 * std::sin(kTwoPi * 2.0 * ph + 0.3);
            const float x = static_cast<float>(pulse + pop + rasp + hum);
            const float y = tone.Low(x) + 0.5f * body.Band(x);
            if (pass == 1) {
                out[i] = y;
            }
        }
    }
    double sum = 0.0;
    for (float s : out) {
        sum += s;
    }
    // The firing pulse is never negative and so lifts the average above zero. Taking one constant
    // off every sample centres the wave and leaves the join as it was.
    const float mean = static_cast<float>(sum / static_cast<double>(length));
    for (float& s : out) {
        s -= mean;
    }
    synth::Normalize(out, 0.7f);
    return synth::MonoClip(sr, std::move(out));
}

}  // namespace sortie
