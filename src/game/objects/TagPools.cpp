/*
 * Finds a reusable copy by tag without searching the whole pool. Each copy keeps a fixed position
 * in its pool, and a second map leads from the copy back to it. When a watched copy is switched
 * off, ActiveChanged pushes that position onto a heap, and Free pops the smallest first. Heap
 * entries are only hints, so Free checks each copy before returning it.
 */
#include "game/objects/TagPools.h"

namespace sortie {

TagPools::~TagPools() {
    // Copies may outlive the pools, so none may keep a pointer to this watcher.
    Clear();
}

TagPools::Pool& TagPools::Of(const std::string& tag) {
    std::unique_ptr<Pool>& pool = pools[tag];
    if (pool == nullptr)
        pool = std::make_unique<Pool>();
    return *pool;
}

void TagPools::Add(Pool& pool, engine::SceneObject& copy) {
    const auto position = static_cast<uint32_t>(pool.Copies.size());
    pool.Copies.push_back(&copy);
    slots[&copy] = Slot{&pool, position};
    copy.SetWatcher(this);
    if (!copy.ActiveSelf())
        pool.MaybeFree.push(position);
}

engine::SceneObject* TagPools::Free(Pool& pool) {
    while (!pool.MaybeFree.empty()) {
        engine::SceneObject* copy = pool.Copies[pool.MaybeFree.top()];
        // The entry goes even when the copy is returned; switching that copy off again puts it
        // back.
        pool.MaybeFree.pop();
        if (copy != nullptr && !copy->ActiveSelf() && !copy->IsDestroyed())
            return copy;
    }
    return nullptr;
}

void TagPools::Forget(engine::SceneObject& copy) {
    if (slots.contains(&copy)) {
        copy.SetWatcher(nullptr);
        Drop(copy);
    }
}

void TagPools::Drop(engine::SceneObject& copy) {
    const auto slot = slots.find(&copy);
    if (slot == slots.end())
        return;
    // The place is emptied, not erased, so the positions held by other slots and by the heap stay
    // right.
    slot->second.Owner->Copies[slot->second.Position] = nullptr;
    slots.erase(slot);
}

void TagPools::Clear() {
    for (auto& entry : slots) entry.first->SetWatcher(nullptr);
    slots.clear();
    pools.clear();
}

void TagPools::ActiveChanged(engine::SceneObject& object) {
    // A destroyed copy is never handed out again, and may be freed at the end of the step.
    if (object.IsDestroyed()) {
        object.SetWatcher(nullptr);
        Drop(object);
        return;
    }
    if (object.ActiveSelf())
        return;
    const auto slot = slots.find(&object);
    if (slot == slots.end())
        return;
    Pool& pool = *slot->second.Owner;
    pool.MaybeFree.push(slot->second.Position);
    // Copies switched off and on again elsewhere leave stale entries: keep them from piling up.
    if (pool.MaybeFree.size() > 2 * pool.Copies.size() + 64) {
        pool.MaybeFree = {};
        for (uint32_t i = 0; i < pool.Copies.size(); ++i) {
            const engine::SceneObject* copy = pool.Copies[i];
            if (copy != nullptr && !copy->ActiveSelf())
                pool.MaybeFree.push(i);
        }
    }
}

}  // namespace sortie
