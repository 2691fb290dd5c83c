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

bool HeapTrim::LimitArenas(int arenas) {
#if defined(__GLIBC__)
    return arenas > 0 && mallopt(M_ARENA_MAX, arenas) == 1;
#else
    (void)arenas;
    return false;
#endif
}

}  // namespace sortie::engine
