#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/persistence/LevelState.h"

namespace sortie {

// One campaign's unlocked levels keyed by level number, enumerated in the order they were added
// (the order they are written in).
class LevelStateMap {
public:
    // The entry for the level, or nullptr. Its Stars may be changed in place; its Level is the key
    // and must stay as it is.
    LevelState* Find(int32_t level);
    const LevelState* Find(int32_t level) const;
    bool Contains(int32_t level) const { return _index.contains(level); }

    // Adds the entry under its Level; false, and nothing changes, when that level is already present.
    bool Add(LevelState entry);
    void Clear();

    // The largest level number, or 0 when the map is empty.
    int32_t MaxLevel() const;

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<LevelState>::const_iterator begin() const { return _entries.begin(); }
    std::vector<LevelState>::const_iterator end() const { return _entries.end(); }

    bool operator==(const LevelStateMap& other) const { return _entries == other._entries; }

private:
    std::vector<LevelState> _entries;
    std::unordered_map<int32_t, size_t> _index;
};

}  // namespace sortie
