#pragma once
// The program's only source of wall-clock time: real time in play, step-driven time in
// headless runs, tests and replays so those runs are reproducible.

#include <chrono>
#include <cstdint>
#include <optional>

namespace sortie::engine {

// Local and UTC date and time, the wall-clock second and the seed of unseeded generators.
class ClockService {
public:
    static constexpr int kStepsPerSecond = 300;

    // The system clock; local time through the C library's time-zone rules.
    static ClockService Real();
    // Starts at `startUtcTicks` and moves only by AdvanceSteps; local = UTC + utcOffsetTicks.
    static ClockService Stepped(int64_t startUtcTicks, int64_t utcOffsetTicks = 0);

    int64_t UtcNowTicks() const;
    int64_t LocalNowTicks() const;
    // Local minus UTC at the current instant.
    int64_t UtcOffsetTicks() const;

    // A millisecond count, what an unseeded generator is seeded with; the override when set.
    int32_t ClockSeed() const;
    // Whole seconds since the Unix epoch, UTC.
    int64_t WallSecond() const;

    // Stepped mode: time moves by steps / 300 s (exactly, no drift). No-op in real mode.
    void AdvanceSteps(int64_t steps);
    // Steps advanced so far (stepped mode).
    int64_t StepsAdvanced() const { return steps; }

    void SetSeedOverride(std::optional<int32_t> seed) { seedOverride = seed; }
    std::optional<int32_t> SeedOverride() const { return seedOverride; }

    bool IsStepped() const { return stepped; }

private:
    ClockService() = default;

    bool stepped = false;
    int64_t startUtcTicks = 0;
    int64_t steppedOffsetTicks = 0;
    int64_t steps = 0;
    std::chrono::steady_clock::time_point created{};
    std::optional<int32_t> seedOverride;
};

}  // namespace sortie::engine
