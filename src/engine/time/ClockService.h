#pragma once
// The program's only source of wall-clock time: real time in play, step-driven time in
// headless runs, tests and replays so those runs are reproducible.

#include <chrono>
#include <cstdint>
#include <optional>

namespace sortie::engine {

// The kinds of clock reading, each with its own sequence in a recording.
enum class ClockReading : uint8_t { UtcNow, UtcOffset, Seed, Count };

// Sees every reading the clock hands out and may replace it (recording and playing back runs).
class IClockTap {
public:
    virtual ~IClockTap() = default;
    virtual int64_t OnReading(ClockReading kind, int64_t value) = 0;
};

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

    // Every reading from now on goes through `tap` (none: readings as they are).
    void SetTap(IClockTap* clockTap) { tap = clockTap; }

    // Whether a clock could give `value` as a reading of `kind`: UTC from the year 1 to the end
    // of the year 9999, an offset of at most a day, a seed that fits 32 bits. Sums and
    // differences of such readings never overflow.
    static bool IsSaneReading(ClockReading kind, int64_t value);
    // The nearest sane reading.
    static int64_t ClampReading(ClockReading kind, int64_t value);

private:
    ClockService() = default;

    // A tap's answer (a played-back recording) is held to what a clock could give.
    int64_t Tapped(ClockReading kind, int64_t value) const {
        return tap != nullptr ? ClampReading(kind, tap->OnReading(kind, value)) : value;
    }
    int64_t RawUtcNowTicks() const;
    int64_t RawUtcOffsetTicks() const;
    int32_t RawClockSeed() const;

    bool stepped = false;
    int64_t startUtcTicks = 0;
    int64_t steppedOffsetTicks = 0;
    int64_t steps = 0;
    std::chrono::steady_clock::time_point created{};
    std::optional<int32_t> seedOverride;
    IClockTap* tap = nullptr;
};

}  // namespace sortie::engine
