#pragma once
// PCM sound data: float or 16-bit samples in [-1, 1], interleaved when there is more than one
// channel.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/PlayVariation.h"

namespace sortie::engine {

struct SoundClip;

// Where a clip made on demand comes from (music synthesised on a worker or read back from a
// cache): asked on the game's thread when the clip starts to play, it may wait while the sound
// is being made. The sound it gives is kept alive by the voices playing it, so the source may
// let go of it once it is no longer wanted.
class ClipSource {
public:
    virtual ~ClipSource() = default;
    // The sound itself; null when it cannot be had.
    virtual std::shared_ptr<const SoundClip> Get() = 0;
};

// A decoded or synthesised sound. The mixer plays mono and stereo clips at any sample rate.
struct SoundClip {
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<float> Samples;
    // Half the memory of Samples, for long sounds; used when Samples is empty. 32767 is 1.
    std::vector<int16_t> Pcm16;
    // Varies each play of the clip; none plays it exactly as asked.
    std::shared_ptr<PlayVariation> Variation;
    // A clip that stands for a sound made on demand: playing it plays what the source gives.
    // Such a clip holds no samples of its own.
    std::shared_ptr<ClipSource> Source;

    static constexpr float kPcm16Scale = 1.0f / 32767.0f;

    size_t SampleCount() const { return Samples.empty() ? Pcm16.size() : Samples.size(); }
    size_t Frames() const { return Channels > 0 ? SampleCount() / static_cast<size_t>(Channels) : 0; }
    double Seconds() const {
        return SampleRate > 0 ? static_cast<double>(Frames()) / static_cast<double>(SampleRate) : 0.0;
    }
    // Sample i of the interleaved data, whichever way it is stored.
    float Sample(size_t i) const {
        return Samples.empty() ? static_cast<float>(Pcm16[i]) * kPcm16Scale : Samples[i];
    }
    // Float samples as 16-bit ones, rounded and clamped to [-1, 1]; NaN is silence.
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
};

}  // namespace sortie::engine
