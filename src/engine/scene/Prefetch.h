#pragma once
// Walks over every component of a crowded scene wait mostly on memory: the components lie
// scattered over the heap. Asking for them a few entries ahead hides some of it.
#include <cstddef>
#include <vector>

namespace sortie::engine {

// Before entry `i` of `list` is handled: asks for an entry some places ahead. Changes nothing
// observable.
template <class C>
inline void PrefetchAhead(const std::vector<C*>& list, size_t i) {
    constexpr size_t kAhead = 8;
    if (i + kAhead < list.size())
        __builtin_prefetch(list[i + kAhead]);
}

}  // namespace sortie::engine
