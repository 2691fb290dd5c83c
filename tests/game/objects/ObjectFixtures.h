#pragma once
// Small stand-in world objects and a scene with an object manager over a hand-made height curve,
// for the object tests; the real kinds arrive with their own classes.

#include <cstdint>
#include <string>
#include <vector>

#include "ManagerLists.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"
#include "game/objects/IProjectile.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie::objects_test {

// A collidable of any kind, hit around its own position.
class Target : public AceObject, public ICollidable {
public:
    explicit Target(ObjectKind kind = ObjectKind::Tank, int margin = 15) : kind(kind), margin(margin) {}
    ObjectKind Kind() const override { return kind; }
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const override {
        return PointWithinRadius(p, radius, margin);
    }
    void TookDamage() override { tookDamage = true; }

    ObjectKind kind;
    int margin;
    bool tookDamage = false;
};

// Hit only by the kind it names: shows which kind a query passes.
class KindGate : public AceObject, public ICollidable {
public:
    explicit KindGate(ObjectKind accepts) : accepts(accepts) {}
    ObjectKind Kind() const override { return ObjectKind::House; }
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind kind) const override {
        return kind == accepts && PointWithinRadius(p, radius, 0);
    }
    ObjectKind accepts;
};

// A projectile, collidable (like a missile) or not (like a rocket).
class Shell : public AceObject, public IProjectile {
public:
    ObjectKind Kind() const override { return ObjectKind::Rocket; }
};
class CollidableShell : public AceObject, public ICollidable, public IProjectile {
public:
    ObjectKind Kind() const override { return ObjectKind::Missile; }
};

// Neither marker: lives in the other list and is switched off far away.
class Scenery : public AceObject {
public:
    ObjectKind Kind() const override { return ObjectKind::Ashes; }
};

// A recipe building one object with component T (constructed from args) and the given tag.
template <class T, class... A>
engine::Template MakeTemplate(std::string name, std::string tag, A... args) {
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.CreateObject(name, parent);
        obj.Tag = tag;
        obj.AddComponent<T>(args...);
        return obj;
    };
}

// A flat curve `length` columns long at `height`.
inline std::vector<int32_t> FlatCurve(int length, int32_t height) {
    return std::vector<int32_t>(static_cast<size_t>(length), height);
}

// A scene with an object manager and a checker; the process state is reset for each test.
class ObjectWorld {
public:
    explicit ObjectWorld(std::vector<int32_t> curve = FlatCurve(4096, 200)) {
        GameCore::ResetProcessState();
        checker.HeightCurve = std::move(curve);
        manager = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        manager->SetCollisionChecker(&checker);
    }
    ~ObjectWorld() { GameCore::ResetProcessState(); }

    // A registered object at p, wired to the manager, without going through a template.
    template <class T, class... A>
    T& Add(engine::Vec3 p, A&&... args) {
        engine::SceneObject& obj = scene.CreateObject("fixture");
        T& component = obj.AddComponent<T>(std::forward<A>(args)...);
        obj.LocalPosition = p;
        manager->InitializeAceObject(component);
        manager->AddAceObject(component);
        return component;
    }

    bool Registered(const AceObject& obj) const { return unit_test::RegisteredOn(*manager, obj); }

    engine::Scene scene;
    CollisionChecker checker;
    ObjectManager* manager = nullptr;
};

}  // namespace sortie::objects_test
