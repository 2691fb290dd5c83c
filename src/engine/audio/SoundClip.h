#pragma once
// PCM sound data: float samples in [-1, 1], interleaved when there is more than one channel.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/PlayVariation.h"

namespace sortie::engine {

// A decoded or synthesised sound. The mixer plays mono and stereo clips at any sample rate.
struct SoundClip {
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<float> Samples;
    // Varies each play of the clip; none plays it exactly as asked.
    std::shared_ptr<PlayVariation> Variation;

    size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0; }
    double Seconds() const {
        return SampleRate > 0 ? static_cast<double>(Frames()) / static_cast<double>(SampleRate) : 0.0;
    }
};

}  // namespace sortie::engine
