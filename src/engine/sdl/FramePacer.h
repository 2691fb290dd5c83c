#pragma once
// How the window loop keeps to the display: one drawn frame per refresh, never more.

#include <cstddef>
#include <vector>

namespace sortie::sdl {

// With a renderer that waits for the display's refresh (vsync) presenting paces the loop; without
// one the loop sleeps out the rest of each refresh. A renderer may say it waits and not do it
// (a virtual display has no refresh to wait for): when its frames come well faster than the
// refresh, the pacer sleeps from then on. Times are seconds on a monotonic clock.
class FramePacer {
public:
    enum class Mode { VSync, Sleep };

    // Assumed when the display does not say its refresh rate.
    static constexpr int kFallbackRefresh = 60;
    // Frames looked at before vsync is judged, and the share of the refresh below which their
    // median says it does not wait.
    static constexpr size_t kJudgedFrames = 30;
    static constexpr double kTooFast = 0.7;

    // The rate frames are drawn at: the display's refresh (the fallback when 0 or less), lower
    // still when the game asks for less (`targetFps` > 0).
    static int FrameRate(int refreshHz, int targetFps);
    // The mode a renderer starts in.
    static Mode Choose(bool vsync) { return vsync ? Mode::VSync : Mode::Sleep; }

    FramePacer(int refreshHz, bool vsync, int targetFps);

    // A new refresh or target rate (a window moved to another display); the mode stays.
    void SetRate(int refreshHz, int targetFps);
    // After a frame has been presented at `now`: how long to sleep before the next one starts.
    double AfterPresent(double now);

    Mode CurrentMode() const { return mode; }
    double Interval() const { return interval; }
    // True once vsync was found not to wait.
    bool VSyncIgnored() const { return ignored; }

private:
    Mode mode;
    double interval;
    bool ignored = false;
    bool started = false;
    double last = 0.0;
    double deadline = 0.0;
    std::vector<double> gaps;
};

}  // namespace sortie::sdl
