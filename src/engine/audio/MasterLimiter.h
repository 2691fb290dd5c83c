#pragma once
// The mixer's last gain stage: pulls the summed output down while it would pass its ceiling.

namespace sortie::engine {

// A peak limiter with a fast attack and a smooth release, linked across both sides so a loud
// blast on one side does not shift the stereo image. The few peaks that outrun the attack are
// caught by the mixer's soft clip after it. Below the ceiling it multiplies by exactly 1, so a
// single sound of ordinary loudness leaves it untouched.
class MasterLimiter {
public:
    static constexpr float kCeiling = 0.75f;
    static constexpr float kAttackSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.25f;

    // Limits `frames` interleaved stereo frames in place; `sampleRate` sets the envelope speeds.
    void Process(float* interleavedStereo, int frames, int sampleRate);
    // The gain now applied: 1 when nothing is being held down.
    float Gain() const;
    void Reset() { envelope = 0.0f; }

private:
    // The recent peak: rises within the attack time, falls back over the release time.
    float envelope = 0.0f;
};

}  // namespace sortie::engine
