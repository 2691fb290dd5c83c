/*
 * Nudges each play's pitch and volume by two offsets that move separately round the range from -1
 * to 1.
 */
#include "content/audio/SoundVariation.h"

#include <algorithm>

#include "engine/audio/Mixer.h"

namespace sortie {

SoundVariation::SoundVariation(int32_t seed, float pitch, float volume)
    : random(seed),
      pitchSpread(std::clamp(pitch, 0.0f, 0.5f)),
      volumeSpread(std::clamp(volume, 0.0f, 0.9f)) {}

float SoundVariation::Step(float last) {
    // For draws in [0, 1) the advance is 0.25 to 1.75 round a circle of length 2: from 0.5, adding
    // 1.0 wraps to -0.5.
    float next = last + 0.25f + 1.5f * static_cast<float>(random.NextDouble());
    if (next >= 1.0f) {
        next -= 2.0f;
    }
    return std::clamp(next, -1.0f, 1.0f);
}

void SoundVariation::Apply(engine::PlayParams& params) {
    pitchOffset = Step(pitchOffset);
    volumeOffset = Step(volumeOffset);
    params.Pitch *= 1.0f + pitchSpread * pitchOffset;
    // Offset -1 is full volume, +1 the quietest: a play is never louder than asked.
    params.Volume *= 1.0f - volumeSpread * 0.5f * (volumeOffset + 1.0f);
}

}  // namespace sortie
