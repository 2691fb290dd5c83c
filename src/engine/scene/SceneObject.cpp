/*
 * Places a node in the tree and converts between its local space and the world's. World values are
 * not stored: each call climbs the parent pointers, so a change to a node's local values shows in
 * its descendants at once. The active state is cached instead, and RefreshHierarchy pushes it down
 * after a switch or a move. Components and moved nodes are also entered in the scene's lists here,
 * which the scene's updates and flushes rely on.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace sortie::engine {

namespace {

// Component-wise a / b, with 0 where b has no extent (a flattened axis has no inverse).
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto div = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

float Length1(Vec3 v) {
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z);
}

// An upper bound on how much a node's transform can lengthen a vector: its rotation formula
// v + 2w(u x v) + 2u x (u x v) grows it by at most 1 + 2|w||u| + 2|u|^2 even when not of unit length.
float Stretch(const SceneObject& node) {
    // The absolute sum u is never below the length of the vector part, so the bound holds without
    // a square root. The largest axis scale stands for all three.
    const Quat& q = node.LocalRotation;
    const float u = std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z);
    const Vec3& s = node.LocalScale;
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return (1.0f + 2.0f * std::fabs(q.w) * u + 2.0f * u * u) * scale;
}

}  // namespace

// Carries an upper bound on the offset up the chain: each node below the ancestor stretches it and
// adds its own position, while the ancestor and the nodes above it only stretch it, since
// ancestorWorld already holds their positions. For a child at (1, 2, 0) of an unrotated root
// ancestor at the origin with scale 2, the bound is 3 * 2 = 6. A point at (10, 0, 0) with reach 1
// then gives 10 > 1 + 6 + 0.017, so true.
bool SceneObject::SurelyFartherThan(Vec3 p, float reach, const SceneObject& ancestor,
                                    Vec3 ancestorWorld) const {
    float bound = Length1(LocalPosition);
    const SceneObject* node = parent;
    for (; node != nullptr && node != &ancestor; node = node->parent)
        bound = Length1(node->LocalPosition) + Stretch(*node) * bound;
    if (node == nullptr)
        return false;
    for (; node != nullptr; node = node->parent) bound *= Stretch(*node);
    const float apart = std::max({std::fabs(p.x - ancestorWorld.x), std::fabs(p.y - ancestorWorld.y),
                                  std::fabs(p.z - ancestorWorld.z)});
    // Far more room than the rounding of the positions compared can take up.
    const float slack = 1e-3f * (1.0f + bound + Length1(p) + Length1(ancestorWorld));
    return apart > reach + bound + slack;
}

SceneObject::SceneObject(Scene& owner, uint64_t objectId, std::string name)
    : Name(std::move(name)), scene(&owner), id(objectId) {}

SceneObject::~SceneObject() = default;

void SceneObject::RegisterComponent(std::unique_ptr<Component> component) {
    // Object and order are set before the component is listed or its Awake runs. The rising order
    // lets plain appends keep the scene's lists in creation order. Those lists hold raw pointers;
    // ownership moves to this object in the last line, after which the parameter is empty.
    component->object = this;
    component->order = scene->nextComponentOrder++;
    scene->components.push_back(component.get());
    scene->unstarted.push_back(component.get());
    scene->updaters.push_back(component.get());
    if (destroyed)
        scene->Doom(*component);
    components.push_back(std::move(component));
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

bool SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent)
        return true;
    // A parent at or below this object would close a loop, and the walks up the parent pointers
    // would never end.
    if (newParent != nullptr &&
        (newParent->scene != scene || newParent == this || newParent->IsChildOf(*this))) {
        return false;
    }
    // Read while the old parent is still in place, as these values depend on the whole chain
    // above.
    const Vec3 worldPos = WorldPosition();
    const Quat worldRot = WorldRotation();
    const Vec3 worldScale = WorldScale();

    if (parent != nullptr) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent = newParent;
    RefreshHierarchy();
    if (parent != nullptr) {
        parent->children.push_back(this);
        // Hung under something already going: it goes too, when the scene next flushes.
        if (parent->destroyed || Scene::AncestorDestroyed(*parent))
            scene->hung.push_back(this);
    }

    // The new parent's scale is divided out: world scale 2 under a parent of scale 4 gives a local
    // 0.5, and an axis the parent flattens gives 0.
    if (keepWorld) {
        LocalScale = parent != nullptr ? SafeDivide(worldScale, parent->WorldScale()) : worldScale;
        SetWorldRotation(worldRot);
        SetWorldPosition(worldPos);
    }
    return true;
}

void SceneObject::RefreshHierarchy() {
    // An unchanged result ends the walk, because the children depend on nothing else from above.
    // Switching a parent on thus leaves the subtree of a switched-off child untouched.
    const bool active = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    if (active == activeInHierarchy)
        return;
    activeInHierarchy = active;
    for (SceneObject* child : children) child->RefreshHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children) {
        if (child->Name == name)
            return child;
    }
    if (name.find('/') != std::string_view::npos) {
        if (SceneObject* found = FindPath(name))
            return found;
    }
    return FindDescendant(name);
}

// Follows the first child matching each segment and never backs up to try a namesake. An empty
// path or an empty segment, as in "a//b", finds nothing, while "a/" resolves like "a".
SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty())
            return nullptr;
        const SceneObject* next = nullptr;
        for (const SceneObject* child : at->children) {
            if (child->Name == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

// Tries the path's first segment at every depth, so a failed match does not end the search. With
// two children named "a" of which only the second has a "b", FindPath gives up on "a/b" but this
// finds it.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (SceneObject* child : children) {
        if (child->Name == first) {
            if (slash == std::string_view::npos)
                return child;
            if (SceneObject* rest = child->FindPath(name.substr(slash + 1)))
                return rest;
        }
        if (SceneObject* deeper = child->FindDescendant(name))
            return deeper;
    }
    return nullptr;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    const Vec3 inParent = LocalPosition + LocalRotation.Rotate(Vec3::Scale(LocalScale, local));
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, the outermost parent first. The conjugate inverts only a unit
// quaternion, hence the normalizing. On an axis with scale 0 the result is 0.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = LocalRotation.Normalized().Conjugate().Rotate(inParent - LocalPosition);
    return SafeDivide(unrotated, LocalScale);
}

Vec3 SceneObject::TransformDirection(Vec3 local) const {
    return WorldRotation().Rotate(local);
}

void SceneObject::SetWorldPosition(Vec3 world) {
    LocalPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Quat SceneObject::WorldRotation() const {
    return parent != nullptr ? parent->WorldRotation() * LocalRotation : LocalRotation;
}

void SceneObject::SetWorldRotation(Quat world) {
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    const Quat local = parent != nullptr ? parent->WorldRotation().Normalized().Conjugate() * world : world;
    LocalRotation = local.Normalized();
}

Vec3 SceneObject::WorldScale() const {
    return parent != nullptr ? Vec3::Scale(parent->WorldScale(), LocalScale) : LocalScale;
}

Vec3 SceneObject::EulerAngles() const {
    return WorldRotation().EulerAngles();
}

void SceneObject::SetEulerAngles(Vec3 deg) {
    SetWorldRotation(Quat::Euler(deg));
}

void SceneObject::Rotate(Vec3 eulerDeg, Space space) {
    const Quat turn = Quat::Euler(eulerDeg);
    if (space == Space::Self) {
        LocalRotation = (LocalRotation * turn).Normalized();
    } else {
        SetWorldRotation(turn * WorldRotation());
    }
}

void SceneObject::Translate(Vec3 delta, Space space) {
    // Scale is left out, so with unit rotations a Self move covers the length of delta in world
    // units however the object is scaled.
    const Vec3 worldDelta = space == Space::Self ? TransformDirection(delta) : delta;
    SetWorldPosition(WorldPosition() + worldDelta);
}

}  // namespace sortie::engine
