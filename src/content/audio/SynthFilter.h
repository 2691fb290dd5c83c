#pragma once
// A resonant state-variable filter for the synthesisers: low, band and high pass at once.

namespace sortie {

// Trapezoidal-integrated, so it stays stable and smooth while its cutoff is swept per sample.
class SynthFilter {
public:
    struct Output {
        float Low;
        float Band;
        float High;
    };

    SynthFilter() { Set(1000.0, 0.707, 44100); }
    SynthFilter(double cutoffHz, double q, int sampleRate) { Set(cutoffHz, q, sampleRate); }

    // Cutoff is kept inside (10 Hz, 0.45 × rate); q above 0.05.
    void Set(double cutoffHz, double q, int sampleRate);
    Output Process(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
    float Low(float x) { return Process(x).Low; }
    float Band(float x) { return Process(x).Band; }
    float High(float x) { return Process(x).High; }
    void Reset() { ic1 = ic2 = 0.0f; }

private:
    float k = 1.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float ic1 = 0.0f;
    float ic2 = 0.0f;
};

}  // namespace sortie
