#pragma once
// Pitch and volume that change a little from one play of a sound to the next.

#include <cstdint>

#include "engine/audio/PlayVariation.h"
#include "game/core/Random.h"

namespace sortie {

// Each play gets its pitch scaled within 1 +- PitchSpread and its volume within
// [1 - VolumeSpread, 1]. Two plays in a row always differ by at least an eighth of either range,
// so a burst of shots never repeats one sample exactly. The generator is this object's own:
// sounds never draw from the generators that shape levels and replays.
class SoundVariation : public engine::PlayVariation {
public:
    SoundVariation(int32_t seed, float pitchSpread, float volumeSpread);

    void Apply(engine::PlayParams& params) override;

    float PitchSpread() const { return pitchSpread; }
    float VolumeSpread() const { return volumeSpread; }

private:
    // Steps an offset in [-1, 1) to another at least 1/4 away, wrapping around the range.
    float Step(float last);

    Random random;
    float pitchSpread;
    float volumeSpread;
    float pitchOffset = 0.0f;
    float volumeOffset = 1.0f;
};

}  // namespace sortie
