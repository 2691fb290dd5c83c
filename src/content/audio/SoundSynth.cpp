#include "content/audio/SoundSynth.h"

#include <algorithm>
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

std::shared_ptr<const SoundClip> MakeClip(int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<SoundClip>();
    clip->SampleRate = sampleRate;
    clip->Channels = 1;
    clip->Samples = std::move(samples);
    return clip;
}

int RateOr(int sampleRate) { return sampleRate >= 8000 ? sampleRate : SoundSynth::kSampleRate; }

size_t Length(int sampleRate, double seconds) {
    return static_cast<size_t>(std::ceil(seconds * static_cast<double>(sampleRate)));
}

}  // namespace

std::shared_ptr<const SoundClip> SoundSynth::UiClick(int sampleRate) {
    const int sr = RateOr(sampleRate);
    std::vector<float> out(Length(sr, 0.035));
    SynthNoise noise(11);
    SynthFilter air(4500.0, 1.2, sr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float tick = static_cast<float>(std::sin(kTwoPi * 2400.0 * t) * std::exp(-t / 0.0025));
        const float body = static_cast<float>(std::sin(kTwoPi * 1100.0 * t) * std::exp(-t / 0.007));
        const float rasp = air.Band(noise.Next()) * static_cast<float>(std::exp(-t / 0.0015));
        const float onset = static_cast<float>(std::min(1.0, t / 0.0003));
        out[i] = onset * (tick + 0.5f * body + 1.6f * rasp);
    }
    synth::Finish(out, 0.5f, static_cast<int>(Length(sr, 0.003)));
    return MakeClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::Blip(int sampleRate) {
    const int sr = RateOr(sampleRate);
    std::vector<float> out(Length(sr, 0.17));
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
        p1 += kTwoPi * f1 / sr;
        p1b += kTwoPi * f1 * 1.004 / sr;
        p2 += kTwoPi * high / sr;
        p2b += kTwoPi * high * 2.0 / sr;
        double e1 = synth::AttackDecay(t, 0.002, 0.03);
        if (t > 0.055) {
            e1 *= std::exp(-(t - 0.055) / 0.006);
        }
        const double e2 = synth::AttackDecay(t - 0.05, 0.002, 0.045);
        const double a = e1 * (tone(p1) + 0.5 * std::sin(p1b));
        const double b = e2 * (tone(p2) + 0.15 * std::sin(p2b));
        out[i] = static_cast<float>(0.8 * a + b);
    }
    synth::Finish(out, 0.5f, static_cast<int>(Length(sr, 0.01)));
    return MakeClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::Explosion(int sampleRate) {
    const int sr = RateOr(sampleRate);
    std::vector<float> out(Length(sr, 1.8));
    SynthNoise noise(23);
    SynthNoise debrisNoise(24);
    SynthFilter crackHp(1500.0, 0.7, sr);
    SynthFilter rumbleLp(2500.0, 0.9, sr);
    SynthFilter deepLp(90.0, 0.7, sr);
    SynthFilter swellLp(12.0, 0.5, sr);
    SynthFilter debrisBp(2800.0, 2.0, sr);
    double phase = 0.0;
    float debrisEnv = 0.0f;
    const float debrisDecay = static_cast<float>(std::exp(-1.0 / (0.004 * sr)));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float n = noise.Next();

        // The body: a sine that drops from 145 Hz to 35 Hz, pushed into saturation for weight.
        phase += kTwoPi * (35.0 + 110.0 * std::exp(-t / 0.08)) / sr;
        const float thump = synth::Saturate(1.5f * static_cast<float>(std::sin(phase))) *
                            synth::AttackDecay(t, 0.003, 0.28);

        const float crack = crackHp.High(n) * synth::AttackDecay(t, 0.0005, 0.02);

        if ((i & 63) == 0) {
            rumbleLp.Set(150.0 + 2500.0 * std::exp(-t / 0.15), 0.9, sr);
        }
        const float swell = 0.7f + 6.0f * std::fabs(swellLp.Low(n));
        const float rumble = rumbleLp.Low(n) * synth::AttackDecay(t, 0.01, 0.5) * swell;
        const float deep = deepLp.Low(n) * synth::AttackDecay(t, 0.02, 0.8);

        // Falling debris: sparse short ticks that thin out as the blast dies.
        if (t > 0.05 && debrisNoise.At(static_cast<uint32_t>(i)) > 0.9985f) {
            debrisEnv = 1.0f;
        }
        debrisEnv *= debrisDecay;
        const float debris = debrisBp.Band(n) * debrisEnv * synth::AttackDecay(t, 0.05, 0.4);

        const float mix = thump + 0.5f * crack + 0.9f * rumble + 2.5f * deep + 0.6f * debris;
        out[i] = synth::Saturate(1.3f * mix);
    }
    synth::Finish(out, 0.95f, static_cast<int>(Length(sr, 0.08)));
    return MakeClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::MachineGunShot(int sampleRate) {
    const int sr = RateOr(sampleRate);
    std::vector<float> out(Length(sr, 0.16));
    SynthNoise noise(37);
    SynthFilter crackHp(1200.0, 0.7, sr);
    SynthFilter bodyBp(550.0, 1.5, sr);
    SynthFilter tailLp(2000.0, 0.7, sr);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sr;
        const float n = noise.Next();
        phase += kTwoPi * (55.0 + 105.0 * std::exp(-t / 0.02)) / sr;
        const float crack = crackHp.High(n) * synth::AttackDecay(t, 0.0003, 0.004);
        const float body = bodyBp.Band(n) * synth::AttackDecay(t, 0.001, 0.03);
        const float thump = static_cast<float>(std::sin(phase)) * synth::AttackDecay(t, 0.001, 0.035);
        const float tail = tailLp.Low(n) * synth::AttackDecay(t, 0.002, 0.06);
        out[i] = synth::Saturate(1.6f * (0.8f * crack + 2.0f * body + 0.9f * thump + 0.25f * tail));
    }
    synth::Finish(out, 0.9f, static_cast<int>(Length(sr, 0.015)));
    return MakeClip(sr, std::move(out));
}

std::shared_ptr<const SoundClip> SoundSynth::EngineLoop(int sampleRate) {
    const int sr = RateOr(sampleRate);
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
            const double lope = (firing % 2 == 0 ? 1.0 : 0.82) *
                                (1.0 + 0.06 * std::sin(kTwoPi * 3.0 * static_cast<double>(firing) / kFirings));
            const double pulse = (1.0 - std::exp(-ph * 60.0)) * std::exp(-ph * 7.0) * lope;
            const double pop = 0.5 * std::sin(kTwoPi * 3.0 * ph) * std::exp(-ph * 4.0) * lope;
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
    const float mean = static_cast<float>(sum / static_cast<double>(length));
    for (float& s : out) {
        s -= mean;
    }
    synth::Normalize(out, 0.7f);
    return MakeClip(sr, std::move(out));
}

}  // namespace sortie
