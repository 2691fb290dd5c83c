#include "content/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie {

void SynthFilter::Set(double cutoffHz, double q, int sampleRate) {
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * rate);
    const double g = std::tan(std::numbers::pi * fc / rate);
    const double kk = 1.0 / std::max(q, 0.05);
    const double aa1 = 1.0 / (1.0 + g * (g + kk));
    k = static_cast<float>(kk);
    a1 = static_cast<float>(aa1);
    a2 = static_cast<float>(g * aa1);
    a3 = static_cast<float>(g * g * aa1);
}

SynthFilter::Output SynthFilter::Process(float x) {
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
}

}  // namespace sortie
