#include "content/audio/SoundVariation.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Mixer.h"

namespace sortie {

SoundVariation::SoundVariation(int32_t seed, float pitch, float volume)
    : random(seed), pitchSpread(std::clamp(pitch, 0.0f, 0.5f)), volumeSpread(std::clamp(volume, 0.0f, 0.9f)) {}

float SoundVariation::Step(float last) {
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

std::shared_ptr<const engine::SoundClip> SoundVariation::Varied(std::shared_ptr<const engine::SoundClip> clip,
                                                                int32_t seed, float pitchSpread,
                                                                float volumeSpread) {
    if (!clip) {
        return clip;
    }
    auto varied = std::make_shared<engine::SoundClip>(*clip);
    varied->Variation = std::make_shared<SoundVariation>(seed, pitchSpread, volumeSpread);
    return varied;
}

}  // namespace sortie
