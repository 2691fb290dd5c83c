#pragma once
// Hands the memory the allocator keeps free back to the system, now and then.

#include <cstdint>

namespace sortie::engine {

// Start-up, a level's preparation and the renderer's first draws free much more than they keep
// (rasters, samples, the workers' scratch, the driver's shader builds); the allocator keeps those
// pages, spread over the main heap and the worker threads' arenas, unless asked to give them back.
// The runner ticks this once per frame (or per step headless): a trim soon after the start, then
// one every `every` ticks, for pages freed later. A trim takes well under a millisecond.
class HeapTrim {
public:
    HeapTrim(int64_t first, int64_t every) : first(first), every(every) {}
    // True on the ticks that trimmed.
    bool Tick();
    // Trims now; does nothing where the C library has no way to.
    static void Now();

private:
    int64_t first;
    int64_t every;
    int64_t ticks = 0;
};

}  // namespace sortie::engine
