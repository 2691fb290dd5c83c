#pragma once
// A node of the scene: name, tag, active flag, transform, children and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sortie::engine {

class Scene;
class SceneObject;

// Told when a watched object is switched on or off, or marked destroyed.
class ActiveWatcher {
public:
    virtual void ActiveChanged(SceneObject& object) = 0;

protected:
    ~ActiveWatcher() = default;
};

// Owned by its Scene (stable address until the end of the step it is destroyed in).
class SceneObject {
public:
    enum class Space { Self, World };

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string Name;
    std::string Tag;
    Vec3 LocalPosition;
    Quat LocalRotation;
    Vec3 LocalScale{1.0f, 1.0f, 1.0f};

    Scene& GetScene() const { return *scene; }
    // Unique within the scene, increasing in creation order.
    uint64_t Id() const { return id; }

    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    // Appends to the new parent's children. keepWorld keeps the world transform, otherwise
    // the local values are kept. Refuses (returns false) a parent in another scene, the
    // object itself or one of its descendants.
    bool SetParent(SceneObject* newParent, bool keepWorld = false);
    bool IsChildOf(const SceneObject& ancestor) const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active) {
        if (active == activeSelf)
            return;
        activeSelf = active;
        RefreshHierarchy();
        if (watcher != nullptr)
            watcher->ActiveChanged(*this);
    }
    // At most one watcher; none stops the telling.
    void SetWatcher(ActiveWatcher* w) { watcher = w; }
    // Destroy was called on it or an ancestor; it goes at the end of the step.
    bool IsDestroyed() const { return destroyed; }

    // Constructs the component, attaches it and runs its Awake at once.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // A direct child with this exact name, then an "a/b" path of direct children, then the
    // first match depth-first among all descendants. Inactive children are found too.
    SceneObject* FindChild(std::string_view name) const;

    Vec3 WorldPosition() const {
        return parent != nullptr ? parent->TransformPoint(LocalPosition) : LocalPosition;
    }
    void SetWorldPosition(Vec3 world);
    Quat WorldRotation() const;
    void SetWorldRotation(Quat world);
    // Lossy under rotated parents: the product of the scales up the chain.
    Vec3 WorldScale() const;
    // A point of this object's local space in world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // A direction of local space turned into world space (no scale).
    Vec3 TransformDirection(Vec3 local) const;
    // Whether p lies farther than `reach` from this object's world position along some axis, told
    // from a bound on its offset from `ancestor` (whose world position is `ancestorWorld`) without
    // turning any point: hit tests pass over what cannot be near. False when unsure, and when
    // `ancestor` is not above it.
    bool SurelyFartherThan(Vec3 p, float reach, const SceneObject& ancestor, Vec3 ancestorWorld) const;

    // World rotation as Euler degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 deg);
    Vec3 LocalEulerAngles() const { return LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { LocalRotation = Quat::Euler(deg); }

    // Self turns about the object's own axes (after its rotation), World about the world's
    // (before it).
    void Rotate(Vec3 eulerDeg, Space space = Space::Self);
    void Translate(Vec3 delta, Space space = Space::Self);

private:
    friend class Scene;

    SceneObject(Scene& owner, uint64_t objectId, std::string name);
    void RegisterComponent(std::unique_ptr<Component> component);
    SceneObject* FindPath(std::string_view path) const;
    // Takes activeInHierarchy from the parent and own switch, and down to the children when it changes.
    void RefreshHierarchy();
    SceneObject* FindDescendant(std::string_view name) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene;
    uint64_t id;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    ActiveWatcher* watcher = nullptr;
    // Whether it and every ancestor are switched on, kept up to date by every switch and move:
    // asked for every component every step.
    bool activeInHierarchy = true;
    bool activeSelf = true;
    bool destroyed = false;
};

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    RegisterComponent(std::move(owned));
    ref.Awake();
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeSelf)
        return;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (const SceneObject* child : children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy())
        return out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace sortie::engine
