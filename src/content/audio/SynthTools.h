#pragma once
// Small shared pieces of the synthesisers: oscillators, envelopes, pitch, stereo placement and the
// final clean-up of a clip.

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace sortie::synth {

// One turn in radians, for phases kept in radians.
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A phase in cycles brought back into [0, 1).
inline double Wrap(double t) {
    return t - std::floor(t);
}
// Band-limited step correction at phase `t` with increment `dt`, so saws and pulses do not alias.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}
// A band-limited saw in [-1, 1] at phase `t` in [0, 1).
inline double Saw(double t, double dt) {
    return 2.0 * t - 1.0 - PolyBlep(t, dt);
}
// A band-limited pulse from two saws `duty` apart; floor-wrapped so any duty works.
inline double Pulse(double t, double dt, double duty) {
    return Saw(t, dt) - Saw(Wrap(t + duty), dt);
}
// sin(2π × cycles) from a 4096-entry table with linear interpolation. Kept beside the more exact
// SineCycle because the game's tracks and effects were voiced with it.
float TableSine(double cycles);
// A sine of fixed frequency by the two-term recurrence (one multiply a sample), from phase `cycles`.
class Oscillator {
public:
    Oscillator() = default;
    Oscillator(double hz, int sampleRate, double cycles = 0.0);
    float Next() {
        const double y = coeff * y1 - y2;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

private:
    double coeff = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

// Left and right gains of a position in [-1, 1] in the stereo field; the middle keeps full level.
struct Pan {
    float L;
    float R;
    explicit Pan(float position);
};
// A stereo loop: whatever is written past the end wraps to the start, so notes that ring over the
// loop point are heard at the top of the next pass.
class LoopBuffer {
public:
    explicit LoopBuffer(size_t length) : left(length), right(length) {}

    size_t Length() const { return left.size(); }
    void Add(size_t index, float value, Pan pan) { AddStereo(index, value * pan.L, value * pan.R); }
    void AddStereo(size_t index, float l, float r) {
        const size_t n = left.size();
        const size_t i = index < n ? index : index % n;
        left[i] += l;
        right[i] += r;
    }

    std::vector<float> left;
    std::vector<float> right;
};

// A bar's harmony in the songs: the bass note and three tones voiced around the middle of the keyboard.
struct Chord {
    int Root;
    std::array<int, 3> Tones;
};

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
// Interleaves a loop into a stereo clip, each side through Saturate(drive × x), peak scaled to `peak`.
std::shared_ptr<const engine::SoundClip> StereoClip(int sampleRate, const LoopBuffer& loop, float drive,
                                                    float peak);
// Scales so the largest magnitude is `peak` (leaves silence alone).
void Normalize(std::vector<float>& samples, float peak);

}  // namespace sortie::synth
