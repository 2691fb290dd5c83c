#pragma once
// The object tree of the running game: owns every scene object and drives component updates.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace sortie::engine {

// Objects live in creation order; removal is deferred to the end of the step.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Runs OnDestroy of every remaining component, then frees everything.
    ~Scene();

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a fresh object tree from a recipe.
    SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);

    // Marks the object and its descendants; they keep working until FlushDestroyed.
    void Destroy(SceneObject& object);
    // Marks every object.
    void DestroyAll();
    // Calls OnDestroy once per component of the marked objects, in creation order, then
    // frees them. Objects destroyed from OnDestroy go in the same flush. Does nothing
    // while UpdateAll runs: the end of the step does it.
    void FlushDestroyed();

    // Start of every not yet started component, then Update of every started one, both for
    // enabled components of active-in-hierarchy objects not marked destroyed, in creation
    // order. Components added during the call start next time.
    void UpdateAll();

    // Every component of type T in creation order; of active-in-hierarchy objects unless asked.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    // First object in creation order with that name / tag (active or not).
    SceneObject* FindObject(std::string_view name) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    size_t ObjectCount() const { return objects.size(); }
    size_t PendingDestroyCount() const { return pendingDestroy; }

private:
    friend class SceneObject;

    static bool AncestorDestroyed(const SceneObject& object);
    // A component of a marked object waits for its OnDestroy (while a flush runs).
    void Doom(Component& component);
    void MarkDestroyed(SceneObject& object);
    void DestroyNow(std::vector<SceneObject*>& doomed);

    std::vector<std::unique_ptr<SceneObject>> objects;
    // Every component in creation order.
    std::vector<Component*> components;
    // The components not started yet, in creation order: the start pass walks only these.
    std::vector<Component*> unstarted;
    // Every component but those found to do nothing in Update, in creation order: the update pass.
    std::vector<Component*> updaters;
    uint64_t nextId = 1;
    uint64_t nextComponentOrder = 0;
    size_t pendingDestroy = 0;
    bool updating = false;
    // A flush touches only what it frees: the objects marked since the last one, the objects
    // hung under a marked one after its marking (checked again when the flush comes), and the
    // components of both.
    std::vector<SceneObject*> doomed;
    std::vector<SceneObject*> hung;
    struct LaterFirst {
        bool operator()(const Component* a, const Component* b) const { return a->order > b->order; }
    };
    // The components the running pass of a flush still reaches (the earliest first), and those
    // that wait for the next pass.
    std::priority_queue<Component*, std::vector<Component*>, LaterFirst> reach;
    std::vector<Component*> nextPass;
    uint64_t passAt = 0;
    bool flushing = false;
    bool inPass = false;
};

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components) {
        auto* t = dynamic_cast<T*>(c);
        if (t == nullptr)
            continue;
        if (!includeInactive && !c->Object().ActiveInHierarchy())
            continue;
        out.push_back(t);
    }
    return out;
}

}  // namespace sortie::engine
