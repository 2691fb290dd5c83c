#pragma once
// Measures how loud a clip is, so sounds and music can be balanced against each other.

#include "engine/audio/SoundClip.h"

namespace sortie {

// Levels of a clip's samples as played at volume 1, over both sides of a stereo clip.
struct SoundLevels {
    float Peak = 0.0f;  // the largest magnitude of a sample
    float Rms = 0.0f;   // over the whole clip
    // The loudest 50 ms stretch: how loud the sound seems while it sounds, whatever its tail.
    float LoudestRms = 0.0f;

    static SoundLevels Measure(const engine::SoundClip& clip);
    // 20 log10(level), or -120 for silence.
    static float Decibels(float level);
};

}  // namespace sortie
