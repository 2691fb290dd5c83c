#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace sortie::engine {

void MasterLimiter::Process(float* out, int frames, int sampleRate) {
    if (out == nullptr || frames <= 0) {
        return;
    }
    const double rate = std::max(1, sampleRate);
    const float attack = static_cast<float>(std::exp(-1.0 / (static_cast<double>(kAttackSeconds) * rate)));
    const float release = static_cast<float>(std::exp(-1.0 / (static_cast<double>(kReleaseSeconds) * rate)));
    float env = envelope;
    for (int f = 0; f < frames; ++f) {
        float& l = out[2 * f];
        float& r = out[2 * f + 1];
        float peak = std::max(std::fabs(l), std::fabs(r));
        if (!std::isfinite(peak)) {
            peak = 0.0f;  // a broken sample must not hold the gain down for good
        }
        env = peak + (env - peak) * (peak > env ? attack : release);
        if (env > kCeiling) {
            const float gain = kCeiling / env;
            l *= gain;
            r *= gain;
        }
    }
    // Denormals would slow the audio thread once everything has gone quiet.
    envelope = env < 1e-12f ? 0.0f : env;
}

float MasterLimiter::Gain() const {
    return envelope > kCeiling ? kCeiling / envelope : 1.0f;
}

}  // namespace sortie::engine
