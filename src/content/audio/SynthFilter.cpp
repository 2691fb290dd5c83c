/*
 * Turns a cutoff and q into the coefficients Process uses, leaving ic1 and ic2 alone so a sounding
 * filter can be retuned.
 */
#include "content/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sortie {

void SynthFilter::Set(double cutoffHz, double q, int sampleRate) {
    const double rate = sampleRate > 0 ? sampleRate : 44100;
    // Staying below half the rate keeps the tangent finite.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * rate);
    const double g = std::tan(std::numbers::pi * fc / rate);
    const double kk = 1.0 / std::max(q, 0.05);
    const double aa1 = 1.0 / (1.0 + g * (g + kk));
    k = static_cast<float>(kk);
    a1 = static_cast<float>(aa1);
    a2 = static_cast<float>(g * aa1);
    a3 = static_cast<float>(g * g * aa1);
}

}  // namespace sortie
