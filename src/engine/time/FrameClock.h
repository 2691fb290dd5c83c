#pragma once
// Fixed-rate game clock: turns real elapsed time into a whole number of 1/300 s steps.

#include <cstdint>

namespace sortie::engine {

// Counts steps and game time; a hitch slows the game instead of making huge steps.
class FrameClock {
public:
    static constexpr int kStepsPerSecond = 300;
    static constexpr int kMaxStepsPerDraw = 30;

    // Adds real seconds and returns the steps due now (0..kMaxStepsPerDraw). Time beyond
    // the cap is dropped; negative or non-finite input counts as no time.
    int StepsFor(double realSeconds);

    // Called once per simulated step.
    void OnStep();

    int64_t FrameCount() const { return frameCount; }
    // Game seconds: steps run / 300.
    double Time() const { return static_cast<double>(frameCount) / kStepsPerSecond; }
    // Smoothed seconds of one step.
    float DeltaTime() const { return 1.0f / static_cast<float>(kStepsPerSecond); }
    // Accumulated real time not yet turned into steps, in steps (0..1).
    double PendingSteps() const { return pending; }

    // The rate the game asks the display for; stored for the backend.
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    int TargetFrameRate() const { return targetFrameRate; }

private:
    int64_t frameCount = 0;
    double pending = 0.0;
    int targetFrameRate = 60;
};

}  // namespace sortie::engine
