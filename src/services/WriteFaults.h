#pragma once
// Cuts the game's file writes short, as a killed process or a full disk would, so tests can stop
// a save at every byte and every step between its files. Off unless a test arms it.

#include <cstddef>
#include <mutex>

namespace sortie {

// Every write, flush, rename, link and removal of the file primitives asks it first. Armed with a
// budget of steps (one per byte written and one per other operation), it lets that many through;
// the step that runs out of budget is cut, and what follows depends on the mode.
class WriteFaults {
public:
    enum class Mode {
        // The process dies: the cut step does only what fitted in the budget and every later step
        // does nothing, so the files stay exactly as a kill would leave them.
        Kill,
        // The disk is full: the cut write and every later one fail with ENOSPC; renames, links and
        // removals still work.
        DiskFull,
    };

    // The whole-program tests arm it through the environment: SORTIE_WRITE_FAULT=kill:N makes
    // the game kill itself with SIGKILL at step N, so the files are left exactly as a kill there
    // leaves them. Read once, at the first write.
    static constexpr const char* kEnvironment = "SORTIE_WRITE_FAULT";

    static void Arm(Mode mode, size_t budget);
    static void Disarm();
    // Whether an armed budget has run out since Arm.
    static bool Tripped();
    // Whether a Kill cut has happened: from then on nothing cleans up after itself.
    static bool Dead();

    // For the file primitives. How many of `wanted` bytes may be written now; fewer means the
    // write was cut, and `error` is the errno to report (0 when it may go on).
    static size_t AllowBytes(size_t wanted, int& error);
    // Whether one other step may run; false with `error` set when it is cut.
    static bool AllowStep(int& error);
    // Told by a write that was cut after its allowed bytes went out.
    static void AfterCut();

private:
    static std::mutex& Lock();
};

// Arms the seam for one scope and disarms it when the scope ends.
class ScopedWriteFaults {
public:
    ScopedWriteFaults(WriteFaults::Mode mode, size_t budget) { WriteFaults::Arm(mode, budget); }
    ~ScopedWriteFaults() { WriteFaults::Disarm(); }
    ScopedWriteFaults(const ScopedWriteFaults&) = delete;
    ScopedWriteFaults& operator=(const ScopedWriteFaults&) = delete;
};

}  // namespace sortie
