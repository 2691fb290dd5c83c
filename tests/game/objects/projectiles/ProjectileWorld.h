/*
 * Builds the scene the projectile tests share and links its parts, so a test can launch, step and
 * read results at once. The constructor creates the explosion pool, manager and combat, ties them
 * together, adds the player, and then fills in the manager's templates. A test may replace a
 * template before it launches. Results come from targets, from the terrain and from counting the
 * explosions that are switched on.
 */
#pragma once
// A flat level with real terrain, an object manager, combat and the explosion pool, for the
// projectile tests: projectiles come from the manager's launchers over plain templates.

#include <string>

#include "../UnitTestWorld.h"
#include "content/aircraft/PlayerTemplate.h"
#include "content/effects/EffectTemplates.h"
#include "engine/scene/Template.h"
#include "game/effects/ExplosionController.h"
#include "game/objects/ICollidable.h"
#include "game/objects/projectiles/ABomb.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/ClusterBomb.h"
#include "game/objects/projectiles/GuidedBomb.h"
#include "game/objects/projectiles/MM30Bullet.h"
#include "game/objects/projectiles/Mine.h"
#include "game/objects/projectiles/Napalm.h"
#include "game/objects/projectiles/Rocket.h"

namespace sortie::projectiles_test {

// Length of one simulation step, so a rate per second times kDt is the change in one step.
constexpr float kDt = AceObject::kDeltaTime;

// A collidable hit within `margin` of its own position; its kind, hit points and airborne flag
// are chosen by the test.
class Target : public AceObject, public ICollidable {
public:
    explicit Target(ObjectKind kind = ObjectKind::Tank, int margin = 0) : kind(kind), margin(margin) {}
    ObjectKind Kind() const override { return kind; }
    // The kind of the asking object is ignored, so the target is hit by whatever tests it, until
    // its state becomes Dead.
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const override {
        return State != ObjectState::Dead && PointWithinRadius(p, radius, margin);
    }
    ObjectKind kind;
    int margin;
};

// A projectile recipe: component T on a root with the tag (pooled) and optional children.
template <class T>
engine::Template Recipe(std::string name, bool withPoint = false) {
    // The name and flag are captured by value because the template is kept and run long after this
    // call returns.
    return [name, withPoint](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(name, parent);
        root.Tag = name;
        if (withPoint)
            scene.CreateObject("Point", &root);
        // T needs a CollisionPoints member even when withPoint is false, since the plain if below
        // is compiled either way. The point has no offset, so it lies at the root's own position.
        T& t = root.AddComponent<T>();
        if (withPoint)
            t.CollisionPoints.push_back(root.FindChild("Point"));
        return root;
    };
}

class ProjectileWorld : public unit_test::UnitTestWorld {
public:
    static constexpr int kLength = 4;

    ProjectileWorld() : UnitTestWorld({.Length = kLength, .Playing = false}) {
        explosions = &scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
        // Gives the explosion controller its effect templates before any projectile can ask for a
        // blast.
        effects.Configure(*explosions);
        manager = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        manager->ExplosionController = explosions;
        manager->GroundController = ground;
        combat = &scene.CreateObject("Combat").AddComponent<Combat>();
        combat->ObjectManager = manager;
        combat->ExplosionController = explosions;
        // Manager and combat point at each other, so this link waits until both exist.
        manager->Combat = combat;

        engine::SceneObject& pilot = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr));
        player = pilot.GetComponent<Player>();
        // To the left of and above the places where most tests launch, so the player is out of the
        // way unless a test aims at it.
        player->SetPosition({1200.0f, 700.0f, 0.0f});
        manager->Player = player;
        checker.Player = player;
        manager->SetCollisionChecker(&checker);

        manager->BombTemplate = Recipe<Bomb>("Bomb");
        manager->ABombTemplate = Recipe<ABomb>("ABomb");
        manager->GuidedBombTemplate = Recipe<GuidedBomb>("GuidedBomb");
        manager->MineTemplate = Recipe<Mine>("Mine");
        manager->ClusterBombTemplate = [](engine::Scene& s,
                                          engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = Recipe<ClusterBomb>("ClusterBomb")(s, parent);
            // The plain recipe leaves this empty, and the cluster needs it to make its bomblets
            // when it splits.
            root.GetComponent<ClusterBomb>()->ClusterBombPartTemplate = Recipe<Bomb>("Bomblet");
            return root;
        };
        // The true adds a collision point at the root. The bombs and bullets are made without one.
        manager->RocketTemplate = Recipe<Rocket>("Rocket", true);
        manager->MiniRocketTemplate = Recipe<Rocket>("MiniRocket", true);
        manager->SideWinderTemplate = Recipe<Rocket>("SideWinder", true);
        manager->SraamTemplate = Recipe<Rocket>("Sraam", true);
        manager->AmraamTemplate = Recipe<Rocket>("Amraam", true);
        manager->NapalmTemplate = Recipe<Napalm>("Napalm", true);
        manager->MiniNapalmTemplate = Recipe<Napalm>("MiniNapalm", true);
        manager->AircraftBulletTemplate = Recipe<AircraftBullet>("Bullet");
        manager->Bullet30mmTemplate = Recipe<MM30Bullet>("Bullet30mm");
    }
    // The surface height of the flat level.
    float Surface() const { return static_cast<float>(checker.GetHeight(1500)); }

    Target& AddTarget(engine::Vec3 at, ObjectKind kind = ObjectKind::Tank, float hp = 1000.0f,
                      int margin = 0) {
        engine::SceneObject& o = scene.CreateObject("target");
        o.SetWorldPosition(at);
        Target& t = o.AddComponent<Target>(kind, margin);
        t.hp = hp;
        t.Points = 100;
        // Any state but Dead lets the target be hit. The fields are filled in before the manager
        // sees the object.
        t.State = ObjectState::Moving;
        manager->InitializeAceObject(t);
        manager->AddAceObject(t);
        return t;
    }

    // Steps until the object leaves play (at most `limit` steps); the steps taken.
    int StepUntilGone(const AceObject& obj, int limit) {
        // Counts from 1 and looks after stepping, so success is at least 1, even for an object
        // already out of play, and running out of steps gives −1.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!InPlay(obj))
                return i;
        }
        return -1;
    }
    int Active(ExplosionType type) const {
        int n = 0;
        const auto found = explosions->Pool.find(type);
        if (found == explosions->Pool.end())
            return 0;
        // Finished explosions that are switched off are not counted, so read this soon after the
        // blast.
        for (const engine::SceneObject* copy : found->second) n += copy->ActiveSelf() ? 1 : 0;
        return n;
    }

    EffectTemplates effects;
    ExplosionController* explosions = nullptr;
};

}  // namespace sortie::projectiles_test
