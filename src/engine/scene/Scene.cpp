/*
 * Keeps a scene's objects, starts and updates their components in creation order, and removes
 * destroyed ones in two stages. MarkDestroyed only flags and queues; FlushDestroyed later calls
 * OnDestroy and frees, and does nothing while UpdateAll runs, so pointers stay good during a step.
 * The component lists hold plain pointers into the objects, so entries must leave them before the
 * objects go.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/scene/Prefetch.h"

namespace sortie::engine {

namespace {

// Clears a flag on every exit path, exceptions included.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag(flag) { flag = true; }
    // Sets false, not the earlier value, so two guards on one flag must not nest.
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
};

}  // namespace

bool Scene::AncestorDestroyed(const SceneObject& object) {
    for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (p->IsDestroyed())
            return true;
    }
    return false;
}

// Marks made outside a flush need no queueing, as FlushDestroyed gathers those components itself.
// Within a pass that stands at order 7, a component of order 9 joins it and one of order 4 waits
// for the next.
void Scene::Doom(Component& component) {
    if (!flushing)
        return;
    // A pass walks the components in creation order: one it has gone past waits for the next.
    if (inPass && component.order > passAt)
        reach.push(&component);
    else
        nextPass.push_back(&component);
}

Scene::~Scene() {
    // Every component sees its OnDestroy while all objects still exist.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->destroyNotified)
            continue;
        // Set before the call, so OnDestroy cannot come round twice for one component.
        c->destroyNotified = true;
        c->OnDestroy();
    }
    components.clear();
    unstarted.clear();
    updaters.clear();
    objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    // Ids only rise, which keeps `objects` sorted for the search in FlushDestroyed. The object
    // sits behind its own pointer, so the reference survives growth of the list.
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, nextId++, std::move(name))));
    SceneObject& object = *objects.back();
    if (parent != nullptr)
        object.SetParent(parent);
    return object;
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent) {
    if (!recipe)
        throw std::invalid_argument("Scene::Instantiate: empty template");
    return recipe(*this, parent);
}

void Scene::MarkDestroyed(SceneObject& object) {
    if (!object.destroyed) {
        object.destroyed = true;
        ++pendingDestroy;
        doomed.push_back(&object);
        for (const auto& c : object.components) Doom(*c);
        if (object.watcher != nullptr)
            object.watcher->ActiveChanged(object);
    }
    // Runs even for an object already marked, since a child may have been hung under it after the
    // first mark.
    for (SceneObject* child : object.children) MarkDestroyed(*child);
}

void Scene::Destroy(SceneObject& object) {
    if (object.scene != this)
        return;
    MarkDestroyed(object);
}

void Scene::DestroyAll() {
    // A child is met both through its parent and by its own entry; the flag makes the second visit
    // count nothing.
    for (auto& object : objects) MarkDestroyed(*object);
}

void Scene::FlushDestroyed() {
    // Marks made during an update stay pending for a later call.
    if (updating || pendingDestroy == 0)
        return;

    FlagGuard guard(flushing);
    uint64_t firstGone = UINT64_MAX;
    for (const SceneObject* object : doomed) {
        for (const auto& c : object->components) nextPass.push_back(c.get());
    }
    // OnDestroy may destroy more objects or hang objects under doomed ones: repeat until
    // a pass adds nothing. Each pass first marks what hangs under a marked object, then walks
    // the components of the marked objects in creation order.
    bool notifiedAny = true;
    while (notifiedAny) {
        notifiedAny = false;
        std::vector<SceneObject*> candidates;
        // Taking the list away lets objects hung by an OnDestroy gather for the next round.
        candidates.swap(hung);
        for (SceneObject* object : candidates) {
            if (!object->destroyed && AncestorDestroyed(*object))
                MarkDestroyed(*object);
        }
        for (Component* c : nextPass) reach.push(c);
        nextPass.clear();
        // Set only now, so the marks made just above went to nextPass and are already in `reach`.
        FlagGuard pass(inPass);
        passAt = 0;
        while (!reach.empty()) {
            Component* c = reach.top();
            reach.pop();
            // A component can be queued more than once; only its first turn counts.
            if (c->destroyNotified || !c->object->destroyed)
                continue;
            passAt = c->order;
            firstGone = std::min(firstGone, c->order);
            c->destroyNotified = true;
            notifiedAny = true;
            c->OnDestroy();
        }
    }

    uint64_t firstGoneId = UINT64_MAX;
    for (const SceneObject* object : doomed) {
        firstGoneId = std::min(firstGoneId, object->id);
        SceneObject* parent = object->parent;
        // A destroyed parent is freed too, so only a surviving one needs its list mended. The
        // erase relies on the child being in that list.
        if (parent != nullptr && !parent->destroyed) {
            auto& siblings = parent->children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), object));
        }
    }
    doomed.clear();
    hung.clear();
    // The lists run in creation order, so nothing before the earliest of the freed is touched.
    const auto strike = [firstGone](std::vector<Component*>& list) {
        // With orders 2, 5, 7, 9 and firstGone 5, the search starts at 5. If no component was
        // notified, firstGone is UINT64_MAX and nothing is struck.
        const auto from =
            std::lower_bound(list.begin(), list.end(), firstGone,
                             [](const Component* c, uint64_t order) { return c->order < order; });
        list.erase(std::remove_if(from, list.end(), [](const Component* c) { return c->destroyNotified; }),
                   list.end());
    };
    // These read the components' flags, so they must run before the objects are erased.
    strike(components);
    strike(unstarted);
    strike(updaters);
    const auto from =
        std::lower_bound(objects.begin(), objects.end(), firstGoneId,
                         [](const std::unique_ptr<SceneObject>& o, uint64_t id) { return o->id < id; });
    objects.erase(std::remove_if(from, objects.end(),
                                 [](const std::unique_ptr<SceneObject>& o) { return o->destroyed; }),
                  objects.end());
    pendingDestroy = 0;
}

void Scene::UpdateAll() {
    FlagGuard guard(updating);
    // Asked right before each call, so a component disabled or destroyed earlier in the step is
    // skipped.
    auto runnable = [](const Component* c) {
        return c->Enabled && !c->object->destroyed && c->object->ActiveInHierarchy();
    };
    // Those registered by a Start wait for the next step.
    const size_t waiting = unstarted.size();
    for (size_t i = 0; i < waiting; ++i) {
        PrefetchAhead(unstarted, i);
        Component* c = unstarted[i];
        if (!runnable(c))
            continue;
        c->started = true;
        c->Start();
    }
    // Taken after the loop, as a Start that adds components may move the list. If 5 were waiting
    // and 2 were added, only the first 5 are looked at; those that could not run stay for later.
    const auto first = unstarted.begin();
    unstarted.erase(std::remove_if(first, first + static_cast<std::ptrdiff_t>(waiting),
                                   [](const Component* c) { return c->started; }),
                    first + static_cast<std::ptrdiff_t>(waiting));
    // Those registered by an Update wait for the next step too.
    const size_t due = updaters.size();
    bool foundIdle = false;
    for (size_t i = 0; i < due; ++i) {
        PrefetchAhead(updaters, i);
        Component* c = updaters[i];
        if (!c->started || !runnable(c))
            continue;
        c->Update();
        foundIdle = foundIdle || c->updateless;
    }
    // Struck after the loop, so no index shifts while it runs.
    if (foundIdle)
        std::erase_if(updaters, [](const Component* c) { return c->updateless; });
}

// Gives the earliest created match, which may be marked destroyed but not yet flushed.
SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& object : objects) {
        if (object->Name == name)
            return object.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& object : objects) {
        if (object->Tag == tag)
            out.push_back(object.get());
    }
    return out;
}

void Scene::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    // The count is fixed first, so objects made by `visit` are not visited. `visit` must not cause
    // a flush, which would shorten the list under the loop.
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) visit(*objects[i]);
}

}  // namespace sortie::engine
