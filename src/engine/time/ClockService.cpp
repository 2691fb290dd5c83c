/*
 * Hands out the time, the zone offset and a seed, from the system or from a step counter. The
 * public readings fetch a raw value and pass it through Tapped, where a tap may replace it and the
 * answer is clamped to its kind's bounds. The raw methods call one another and never the public
 * ones, so one request does not show up at the tap as several.
 */
#include "engine/time/ClockService.h"

#include <ctime>

#include "engine/time/DateTime.h"

namespace sortie::engine {

namespace {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

int64_t SystemUtcTicks() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<TickDuration>(since).count() + kUnixEpochTicks;
}

// Ticks of `steps` steps, exact for every count: whole seconds first, then the remainder.
int64_t StepTicks(int64_t steps) {
    // Only the remainder, below 300, is multiplied before dividing, which keeps that product
    // small. 301 steps give 10,000,000 + 10,000,000 / 300 = 10,033,333 ticks.
    const int64_t perSecond = ClockService::kStepsPerSecond;
    return steps / perSecond * kTicksPerSecond + steps % perSecond * kTicksPerSecond / perSecond;
}

// Keeps the low 32 bits: 3,000,000,000 becomes -1,294,967,296.
int32_t WrapToInt32(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The first tick of the year 10000.
constexpr int64_t kEndOfTimeTicks = 3'652'059 * kTicksPerDay;

struct Bounds {
    int64_t Low;
    int64_t High;
};

Bounds BoundsOf(ClockReading kind) {
    switch (kind) {
        case ClockReading::UtcNow:
            // Both bounds are inclusive, hence the last tick before the year 10000.
            return {0, kEndOfTimeTicks - 1};
        case ClockReading::UtcOffset:
            return {-kTicksPerDay, kTicksPerDay};
        default:
            return {INT32_MIN, INT32_MAX};
    }
}

}  // namespace

bool ClockService::IsSaneReading(ClockReading kind, int64_t value) {
    const Bounds b = BoundsOf(kind);
    return value >= b.Low && value <= b.High;
}

int64_t ClockService::ClampReading(ClockReading kind, int64_t value) {
    const Bounds b = BoundsOf(kind);
    return value < b.Low ? b.Low : value > b.High ? b.High : value;
}

ClockService ClockService::Real() {
    ClockService c;
    c.created = std::chrono::steady_clock::now();
    return c;
}

ClockService ClockService::Stepped(int64_t startUtcTicks, int64_t utcOffsetTicks) {
    ClockService c;
    c.stepped = true;
    c.startUtcTicks = startUtcTicks;
    c.steppedOffsetTicks = utcOffsetTicks;
    return c;
}

int64_t ClockService::UtcNowTicks() const { return Tapped(ClockReading::UtcNow, RawUtcNowTicks()); }

int64_t ClockService::UtcOffsetTicks() const { return Tapped(ClockReading::UtcOffset, RawUtcOffsetTicks()); }

int64_t ClockService::LocalNowTicks() const {
    // One reading of each kind, so that a played-back clock gives the same local time.
    return UtcNowTicks() + UtcOffsetTicks();
}

int32_t ClockService::ClockSeed() const {
    return static_cast<int32_t>(Tapped(ClockReading::Seed, RawClockSeed()));
}

int64_t ClockService::RawUtcNowTicks() const {
    if (stepped) return startUtcTicks + StepTicks(steps);
    return SystemUtcTicks();
}

int64_t ClockService::RawUtcOffsetTicks() const {
    if (stepped) return steppedOffsetTicks;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time the offset falls back to zero, making local time equal UTC.
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int32_t ClockService::RawClockSeed() const {
    // The override wins in both modes, yet ClockSeed still passes it through the tap.
    if (seedOverride) return *seedOverride;
    if (stepped) return WrapToInt32(static_cast<uint64_t>(RawUtcNowTicks() / kTicksPerMillisecond));
    const auto sinceCreated = std::chrono::steady_clock::now() - created;
    const int64_t uptimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(sinceCreated).count();
    const int64_t wallMs = SystemUtcTicks() / kTicksPerMillisecond;
    // Added as unsigned, where overflow wraps by definition.
    return WrapToInt32(static_cast<uint64_t>(uptimeMs) + static_cast<uint64_t>(wallMs));
}

// Counts as a UtcNow reading for the tap.
int64_t ClockService::WallSecond() const { return UnixSecondsFromTicks(UtcNowTicks()); }

void ClockService::AdvanceSteps(int64_t stepCount) {
    // Time never runs backwards.
    if (!stepped || stepCount <= 0) return;
    steps += stepCount;
}

}  // namespace sortie::engine
