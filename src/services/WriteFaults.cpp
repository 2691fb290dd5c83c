#include "services/WriteFaults.h"

#include <cerrno>

namespace sortie {

namespace {

struct FaultState {
    bool Armed = false;
    WriteFaults::Mode Mode = WriteFaults::Mode::Kill;
    size_t Budget = 0;
    bool Tripped = false;
};

FaultState state;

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
    state = {true, mode, budget, false};
}

void WriteFaults::Disarm() {
    std::lock_guard guard(Lock());
    state = {};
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
    error = 0;
    if (!state.Armed)
        return wanted;
    if (state.Tripped) {
        error = CutError(state.Mode);
        return 0;
    }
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
        if (state.Mode == Mode::DiskFull)
            return true;
        error = CutError(state.Mode);
        return false;
    }
    --state.Budget;
    return true;
}

}  // namespace sortie
