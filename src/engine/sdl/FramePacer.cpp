#include "engine/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace sortie::sdl {

int FramePacer::FrameRate(int refreshHz, int targetFps) {
    const int refresh = refreshHz > 0 ? refreshHz : kFallbackRefresh;
    return targetFps > 0 ? std::min(refresh, targetFps) : refresh;
}

FramePacer::FramePacer(int refreshHz, bool vsync, int targetFps)
    : mode(Choose(vsync)), interval(1.0 / FrameRate(refreshHz, targetFps)) {
    gaps.reserve(kJudgedFrames);
}

void FramePacer::SetRate(int refreshHz, int targetFps) {
    interval = 1.0 / FrameRate(refreshHz, targetFps);
}

double FramePacer::AfterPresent(double now) {
    if (!std::isfinite(now))
        return 0.0;
    const bool first = !started;
    const double gap = now - last;
    started = true;
    last = now;
    if (mode == Mode::VSync) {
        if (first)
            return 0.0;
        gaps.push_back(gap);
        if (gaps.size() < kJudgedFrames)
            return 0.0;
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        const double median = gaps[gaps.size() / 2];
        gaps.clear();
        if (median >= kTooFast * interval)
            return 0.0;
        mode = Mode::Sleep;
        ignored = true;
        deadline = now;
    }
    // Each frame starts one interval after the one before; a loop that fell behind by more than
    // a frame starts again from now rather than rushing to catch up.
    deadline = first ? now + interval : deadline + interval;
    if (deadline < now - interval)
        deadline = now;
    return std::max(0.0, deadline - now);
}

}  // namespace sortie::sdl
