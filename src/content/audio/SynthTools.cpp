/*
 * Holds the shared arithmetic of the synthesisers: envelopes, sines, panning, saturation and the
 * steps that turn a buffer into a clip. A mono recipe takes its rate from RateOr and its length
 * from Frames, fills the buffer, then levels it with Finish or Normalize before MonoClip takes it
 * over. StereoClip does its own levelling.
 */
#include "content/audio/SynthTools.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sortie::synth {

float AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0f;
    }
    // An attack of 0 never reaches the division, as negative times have already returned.
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

int RateOr(int sampleRate) {
    return sampleRate >= 8000 && sampleRate <= 384000 ? sampleRate : 44100;
}

size_t Frames(int sampleRate, double seconds) {
    return static_cast<size_t>(std::ceil(seconds * static_cast<double>(sampleRate)));
}

std::shared_ptr<const engine::SoundClip> MonoClip(int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->SampleRate = sampleRate;
    clip->Channels = 1;
    clip->Samples = std::move(samples);
    return clip;
}

std::shared_ptr<const engine::SoundClip> StereoClip(int sampleRate, const LoopBuffer& loop, float drive,
                                                    float peak) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->SampleRate = sampleRate;
    clip->Channels = 2;
    const size_t length = loop.Length();
    clip->Samples.resize(2 * length);
    for (size_t i = 0; i < length; ++i) {
        // Drive sets how hard the curve bends the signal; the Normalize below then sets the
        // loudness separately.
        clip->Samples[2 * i] = Saturate(drive * loop.left[i]);
        clip->Samples[2 * i + 1] = Saturate(drive * loop.right[i]);
    }
    Normalize(clip->Samples, peak);
    return clip;
}

float TableSine(double cycles) {
    static constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        // The extra entry lets the interpolation read i + 1 when i is 4095.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) {
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        }
        return t;
    }();
    const double pos = (cycles - std::floor(cycles)) * kSize;
    const int i = static_cast<int>(pos);
    const float f = static_cast<float>(pos - i);
    const float a = table[static_cast<size_t>(i)];
    return a + (table[static_cast<size_t>(i) + 1] - a) * f;
}

Oscillator::Oscillator(double hz, int sampleRate, double cycles) {
    const double w = kTwoPi * hz / sampleRate;
    const double p = kTwoPi * cycles;
    coeff = 2.0 * std::cos(w);
    // These are the values one and two samples before the start, so the first Next returns sin(p).
    y1 = std::sin(p - w);
    y2 = std::sin(p - 2.0 * w);
}

Pan::Pan(float position) {
    // Maps -1..1 to a quarter turn, so L² + R² stays 2: the middle gives 1 and 1, a hard side
    // about 1.41 and 0.
    const double angle = (static_cast<double>(position) + 1.0) * std::numbers::pi / 4.0;
    L = static_cast<float>(std::numbers::sqrt2 * std::cos(angle));
    R = static_cast<float>(std::numbers::sqrt2 * std::sin(angle));
}

float SineCycle(double cycles) {
    double y = cycles - std::floor(cycles + 0.5);  // [-0.5, 0.5)
    // Folds onto the quarter turn either side of zero, where the short series is accurate: 0.4
    // cycles becomes 0.1, which has the same sine.
    if (y > 0.25) {
        y = 0.5 - y;
    } else if (y < -0.25) {
        y = -0.5 - y;
    }
    const double z = 2.0 * std::numbers::pi * y;
    const double z2 = z * z;
    return static_cast<float>(
        z * (1.0 + z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 * (1.0 / 362880))))));
}

Decay::Decay(double tau, int sampleRate)
    : k(static_cast<float>(
          std::exp(-1.0 / (tau * static_cast<double>(sampleRate > 0 ? sampleRate : 44100))))) {}

double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Saturate(float x) {
    if (x >= 3.0f) {
        return 1.0f;
    }
    if (x <= -3.0f) {
        return -1.0f;
    }
    // At x = 3 this gives 3 * 36 / 108 = 1, so it meets the limits above without a step.
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

AttackDecayEnvelope::AttackDecayEnvelope(double attack, double tau, int sampleRate)
    : step(static_cast<float>(
          1.0 / std::max(1.0, attack * static_cast<double>(sampleRate > 0 ? sampleRate : 44100)))),
      decay(tau, sampleRate) {}

void Normalize(std::vector<float>& samples, float peak) {
    float maxAbs = 0.0f;
    for (float s : samples) {
        maxAbs = std::max(maxAbs, std::fabs(s));
    }
    if (maxAbs <= 0.0f) {
        return;
    }
    const float scale = peak / maxAbs;
    for (float& s : samples) {
        s = std::clamp(s * scale, -1.0f, 1.0f);
    }
}

void Finish(std::vector<float>& samples, float peak, int fadeSamples) {
    // A DC blocker rather than subtracting the mean, so the clip still starts from silence.
    float x1 = 0.0f;
    float y1 = 0.0f;
    for (float& s : samples) {
        // The fixed 0.995 puts the corner near 35 Hz at 44100, and it moves in proportion to the
        // rate.
        const float y = s - x1 + 0.995f * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
    const size_t fade = std::min(samples.size(), static_cast<size_t>(std::max(0, fadeSamples)));
    for (size_t i = 0; i < fade; ++i) {
        // Counts back from the end: i = 0 is the last sample and becomes exactly 0.
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[samples.size() - 1 - i] *= g * g;
    }
    // Comes last because both the blocker and the fade can change the peak.
    Normalize(samples, peak);
}

}  // namespace sortie::synth
