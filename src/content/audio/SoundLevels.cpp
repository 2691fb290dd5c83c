/*
 * Finds a clip's peak, overall RMS and loudest 50 ms in one pass, sliding a running sum of frame
 * energies along the samples.
 */
#include "content/audio/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sortie {

SoundLevels SoundLevels::Measure(const engine::SoundClip& clip) {
    SoundLevels out;
    const size_t frames = clip.Frames();
    if (frames == 0 || clip.SampleRate <= 0) {
        return out;
    }
    const size_t channels = static_cast<size_t>(clip.Channels);
    // Energy of each frame, summed in double so long tracks do not lose the quiet parts.
    const size_t window = std::clamp<size_t>(static_cast<size_t>(clip.SampleRate) / 20, 1, frames);
    double total = 0.0;
    double inWindow = 0.0;
    double loudest = 0.0;
    for (size_t f = 0; f < frames; ++f) {
        double e = 0.0;
        for (size_t c = 0; c < channels; ++c) {
            const float x = clip.Sample(f * channels + c);
            out.Peak = std::max(out.Peak, std::fabs(x));
            e += static_cast<double>(x) * x;
        }
        // Averaging over channels gives a stereo clip with equal sides the same level as its mono
        // version.
        e /= static_cast<double>(channels);
        total += e;
        inWindow += e;
        if (f >= window) {
            double gone = 0.0;
            for (size_t c = 0; c < channels; ++c) {
                const float x = clip.Sample((f - window) * channels + c);
                gone += static_cast<double>(x) * x;
            }
            inWindow -= gone / static_cast<double>(channels);
        }
        // The first full window ends at index 2204 for 44100 Hz. A clip shorter than 50 ms is one
        // window, so its LoudestRms matches Rms.
        if (f + 1 >= window) {
            loudest = std::max(loudest, inWindow);
        }
    }
    out.Rms = static_cast<float>(std::sqrt(total / static_cast<double>(frames)));
    out.LoudestRms = static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
    return out;
}

float SoundLevels::Decibels(float level) {
    // The cutoff meets the curve, as 20 log10(1e-6) is -120; a level of 0.1 gives -20.
    return level > 1e-6f ? 20.0f * std::log10(level) : -120.0f;
}

}  // namespace sortie
