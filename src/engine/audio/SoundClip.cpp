/*
 * Packs float samples into 16-bit integers, one for one.
 */
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace sortie::engine {

std::vector<int16_t> SoundClip::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float x = std::clamp(samples[i], -1.0f, 1.0f);
        // NaN passes through clamp but fails x == x; -1 gives -32767, never -32768.
        out[i] = x == x ? static_cast<int16_t>(std::lround(x * 32767.0f)) : int16_t{0};
    }
    return out;
}

}  // namespace sortie::engine
