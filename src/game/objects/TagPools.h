#pragma once
// The switched-off copies of each pooled tag, so handing one out again does not walk the pool.

#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace sortie {

// Keeps, per tag, the copies in the order they were pooled and which of them may be switched
// off; it watches each copy, so a copy switched off anywhere (the object manager, an effect that
// finished, a test) is known at once. Free() gives exactly what walking the pool in order for the
// first switched-off, not destroyed copy of the tag would give.
class TagPools final : public engine::ActiveWatcher {
public:
    struct Pool;

    TagPools() = default;
    TagPools(const TagPools&) = delete;
    TagPools& operator=(const TagPools&) = delete;
    ~TagPools();

    // The pool of a tag, made on first use; stable for the life of these pools.
    Pool& Of(const std::string& tag);
    // A new copy carrying the pool's tag, after every copy added before it.
    void Add(Pool& pool, engine::SceneObject& copy);
    // The first switched-off, not destroyed copy of the pool, or none. The caller switches it on.
    engine::SceneObject* Free(Pool& pool);
    // A copy that goes away: no longer watched nor handed out.
    void Forget(engine::SceneObject& copy);
    // Stops watching every copy and forgets them.
    void Clear();

    void ActiveChanged(engine::SceneObject& object) override;

    struct Pool {
        std::vector<engine::SceneObject*> Copies;
        // Positions in Copies of copies that were switched off; some may have been switched on or
        // destroyed since (checked when taken), the smallest on top.
        std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> MaybeFree;
    };

private:
    struct Slot {
        Pool* Owner = nullptr;
        uint32_t Position = 0;
    };
    void Drop(engine::SceneObject& copy);

    std::unordered_map<std::string, std::unique_ptr<Pool>> pools;
    std::unordered_map<engine::SceneObject*, Slot> slots;
};

}  // namespace sortie
