#pragma once
// Music sequenced in code: short looping tunes rendered to stereo clips at start-up.

#include <memory>

#include "engine/audio/SoundClip.h"

namespace sortie {

class MusicSynth {
public:
    static constexpr int kSampleRate = 44100;

    // An upbeat 16-second tune that loops without a seam, for the test scene and the menus.
    static std::shared_ptr<const engine::SoundClip> DemoTune(int sampleRate = kSampleRate);
};

}  // namespace sortie
