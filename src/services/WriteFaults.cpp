/*
 * Counts a shared budget down as file operations ask for permission, and cuts the operation that
 * exceeds it. The state comes from Arm, or from the environment at the first AllowBytes or
 * AllowStep call if neither Arm nor Disarm ran before. The public calls take one mutex, and the
 * helpers above them rely on it being held already.
 */
#include "services/WriteFaults.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace sortie {

namespace {

struct FaultState {
    bool Armed = false;
    WriteFaults::Mode Mode = WriteFaults::Mode::Kill;
    size_t Budget = 0;
    bool Tripped = false;
    // Armed from the environment: the cut kills the process for real.
    bool KillProcess = false;
};

FaultState state;
// Arm and Disarm set this too, so that a later write cannot replace their choice with the one from
// the environment.
bool environmentRead = false;

// "kill:N" arms a real kill at step N; anything else is ignored, as the game must start anyway.
void ReadEnvironment() {
    if (environmentRead)
        return;
    environmentRead = true;
    const char* value = std::getenv(WriteFaults::kEnvironment);
    if (value == nullptr)
        return;
    std::string_view text(value);
    constexpr std::string_view kKill = "kill:";
    if (text.substr(0, kKill.size()) != kKill)
        return;
    size_t budget = 0;
    const char* first = text.data() + kKill.size();
    const char* last = text.data() + text.size();
    const auto [end, failure] = std::from_chars(first, last, budget);
    // The whole rest must be a number that fits: "kill:12" passes, while "kill:", "kill:12x" and
    // an overflowing value are ignored.
    if (failure != std::errc{} || end != last || first == last)
        return;
    state = {true, WriteFaults::Mode::Kill, budget, false, true};
}

void KillIfAsked() {
    if (state.KillProcess)
        std::raise(SIGKILL);
}

// The errno a cut step reports: a killed process reports nothing, but its caller must see a failure.
int CutError(WriteFaults::Mode mode) {
    return mode == WriteFaults::Mode::DiskFull ? ENOSPC : EINTR;
}

}  // namespace

std::mutex& WriteFaults::Lock() {
    static std::mutex lock;
    return lock;
}

void WriteFaults::Arm(Mode mode, size_t budget) {
    std::lock_guard guard(Lock());
    environmentRead = true;
    state = {true, mode, budget, false, false};
}

void WriteFaults::Disarm() {
    std::lock_guard guard(Lock());
    environmentRead = true;
    state = {};
}

// AllowBytes cannot raise the signal itself, because the bytes it allowed are not written yet. The
// writer calls this once they are out; after Arm, which leaves KillProcess false, it does nothing.
void WriteFaults::AfterCut() {
    std::lock_guard guard(Lock());
    if (state.Tripped && state.Mode == Mode::Kill)
        KillIfAsked();
}

bool WriteFaults::Tripped() {
    std::lock_guard guard(Lock());
    return state.Tripped;
}

bool WriteFaults::Dead() {
    std::lock_guard guard(Lock());
    return state.Tripped && state.Mode == Mode::Kill;
}

size_t WriteFaults::AllowBytes(size_t wanted, int& error) {
    std::lock_guard guard(Lock());
    ReadEnvironment();
    error = 0;
    if (!state.Armed)
        return wanted;
    if (state.Tripped) {
        error = CutError(state.Mode);
        return 0;
    }
    // With a budget of 10, a write of 4 leaves 6, and a following write of 8 gets 6 bytes and an
    // error. A write that uses the budget up exactly is not cut; the next non-empty one is.
    if (wanted <= state.Budget) {
        state.Budget -= wanted;
        return wanted;
    }
    const size_t allowed = state.Budget;
    state.Budget = 0;
    state.Tripped = true;
    error = CutError(state.Mode);
    return allowed;
}

bool WriteFaults::AllowStep(int& error) {
    std::lock_guard guard(Lock());
    ReadEnvironment();
    error = 0;
    if (!state.Armed)
        return true;
    if (state.Tripped) {
        if (state.Mode == Mode::DiskFull)
            return true;
        error = CutError(state.Mode);
        return false;
    }
    if (state.Budget == 0) {
        state.Tripped = true;
        // A full disk still allows renames and removals, so the step passes, but the trip makes
        // later writes fail.
        if (state.Mode == Mode::DiskFull)
            return true;
        // Nothing of this step has been done yet, so the process can die here. When armed by Arm
        // the call returns, and the step reports failure instead.
        KillIfAsked();
        error = CutError(state.Mode);
        return false;
    }
    --state.Budget;
    return true;
}

}  // namespace sortie
