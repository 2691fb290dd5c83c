#pragma once
// Small shared pieces of the synthesisers: envelopes, pitch, and the final clean-up of a clip.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace sortie::synth {

// Linear attack to 1, then exponential decay with time constant `tau` (seconds).
float AttackDecay(double t, double attack, double tau);
// sin(2π × cycles) by a polynomial: within 4e-6 of std::sin and several times faster.
float SineCycle(double cycles);
// Exponential decay stepped once per sample: 1, k, k², ... with k = e^(-1 / (tau × rate)).
class Decay {
public:
    Decay(double tau, int sampleRate);
    float Next() {
        const float v = value;
        value *= k;
        return v;
    }

private:
    float value = 1.0f;
    float k;
};
// Linear attack to 1, then exponential decay: AttackDecay stepped once per sample.
class AttackDecayEnvelope {
public:
    AttackDecayEnvelope(double attack, double tau, int sampleRate);
    float Next() {
        if (rising < 1.0f) {
            const float v = rising;
            rising += step;
            return v;
        }
        return decay.Next();
    }

private:
    float rising = 0.0f;
    float step;
    Decay decay;
};
// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(double midi);
// Gentle saturation, close to tanh: small signals stay linear, and |x| >= 3 gives exactly +-1.
float Saturate(float x);
// Blocks DC, scales the peak to `peak` and fades the last `fadeSamples` to silence.
void Finish(std::vector<float>& samples, float peak, int fadeSamples);
// The rate to synthesise at: the one asked for, or the default when it is implausible.
int RateOr(int sampleRate);
// Samples needed for `seconds` at `sampleRate`, rounded up.
size_t Frames(int sampleRate, double seconds);
// Wraps finished mono samples as a clip.
std::shared_ptr<const engine::SoundClip> MonoClip(int sampleRate, std::vector<float> samples);
// Scales so the largest magnitude is `peak` (leaves silence alone).
void Normalize(std::vector<float>& samples, float peak);

}  // namespace sortie::synth
