/*
 * Counts its calls and trims when due: with `first` 3 and `every` 10, that is at ticks 3, 13 and
 * 23.
 */
#include "engine/app/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sortie::engine {

bool HeapTrim::Tick() {
    ++ticks;
    const bool due = ticks == first || (every > 0 && ticks > first && (ticks - first) % every == 0);
    if (due)
        Now();
    return due;
}

void HeapTrim::Now() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace sortie::engine
