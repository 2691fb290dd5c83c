/*
 * Keeps entries in a vector in the order added, with an index from level number to vector
 * position. Add and Clear change both together, and no entry is removed singly, so the positions
 * stay right.
 */
#include "game/persistence/LevelStateMap.h"

#include <algorithm>

namespace sortie {

// The pointer goes into the vector, so a later Add may invalidate it.
LevelState* LevelStateMap::Find(int32_t level) {
    const auto it = _index.find(level);
    return it == _index.end() ? nullptr : &_entries[it->second];
}

const LevelState* LevelStateMap::Find(int32_t level) const {
    const auto it = _index.find(level);
    return it == _index.end() ? nullptr : &_entries[it->second];
}

bool LevelStateMap::Add(LevelState entry) {
    // The size before push_back is the new entry's position.
    if (!_index.emplace(entry.Level, _entries.size()).second) {
        return false;
    }
    _entries.push_back(entry);
    return true;
}

void LevelStateMap::Clear() {
    _entries.clear();
    _index.clear();
}

int32_t LevelStateMap::MaxLevel() const {
    if (_entries.empty()) {
        return 0;
    }
    return std::max_element(_entries.begin(), _entries.end(),
                            [](const LevelState& a, const LevelState& b) { return a.Level < b.Level; })
        ->Level;
}

}  // namespace sortie
