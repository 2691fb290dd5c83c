#include "content/audio/SynthTools.h"

#include <algorithm>
#include <cmath>

namespace sortie::synth {

float AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float Saturate(float x) { return std::tanh(x); }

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
        const float y = s - x1 + 0.995f * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
    const size_t fade = std::min(samples.size(), static_cast<size_t>(std::max(0, fadeSamples)));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[samples.size() - 1 - i] *= g * g;
    }
    Normalize(samples, peak);
}

}  // namespace sortie::synth
