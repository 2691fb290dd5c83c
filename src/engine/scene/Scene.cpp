#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace sortie::engine {

namespace {

bool AncestorDestroyed(const SceneObject& object) {
    for (const SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (p->IsDestroyed())
            return true;
    }
    return false;
}

// Clears a flag on every exit path, exceptions included.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag(flag) { flag = true; }
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
};

}  // namespace

Scene::~Scene() {
    // Every component sees its OnDestroy while all objects still exist.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->destroyNotified)
            continue;
        c->destroyNotified = true;
        c->OnDestroy();
    }
    components.clear();
    objects.clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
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
        if (object.watcher != nullptr)
            object.watcher->ActiveChanged(object);
    }
    for (SceneObject* child : object.children) MarkDestroyed(*child);
}

void Scene::Destroy(SceneObject& object) {
    if (object.scene != this)
        return;
    MarkDestroyed(object);
}

void Scene::DestroyAll() {
    for (auto& object : objects) MarkDestroyed(*object);
}

void Scene::FlushDestroyed() {
    if (updating || pendingDestroy == 0)
        return;

    // OnDestroy may destroy more objects or hang objects under doomed ones: repeat until
    // a pass adds nothing.
    bool notifiedAny = true;
    while (notifiedAny) {
        notifiedAny = false;
        for (size_t i = 0; i < objects.size(); ++i) {
            SceneObject& object = *objects[i];
            if (!object.destroyed && AncestorDestroyed(object))
                MarkDestroyed(object);
        }
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i];
            if (c->destroyNotified || !c->object->destroyed)
                continue;
            c->destroyNotified = true;
            notifiedAny = true;
            c->OnDestroy();
        }
    }

    for (auto& object : objects) {
        SceneObject* parent = object->parent;
        if (object->destroyed && parent != nullptr && !parent->destroyed) {
            auto& siblings = parent->children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), object.get()));
        }
    }
    std::erase_if(components, [](const Component* c) { return c->object->destroyed; });
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed; });
    pendingDestroy = 0;
}

void Scene::UpdateAll() {
    FlagGuard guard(updating);
    const size_t count = components.size();
    auto runnable = [](const Component* c) {
        return c->Enabled && !c->object->destroyed && c->object->ActiveInHierarchy();
    };
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started || !runnable(c))
            continue;
        c->started = true;
        c->Start();
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started && runnable(c))
            c->Update();
    }
}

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
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) visit(*objects[i]);
}

}  // namespace sortie::engine
