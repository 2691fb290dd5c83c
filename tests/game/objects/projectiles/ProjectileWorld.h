#pragma once
// A flat level with real terrain, an object manager, combat and the explosion pool, for the
// projectile tests: projectiles come from the manager's launchers over plain templates.

#include <memory>
#include <string>

#include "content/aircraft/PlayerTemplate.h"
#include "content/effects/EffectTemplates.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/effects/ExplosionController.h"
#include "game/levels/Level.h"
#include "game/objects/ICollidable.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ABomb.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/ClusterBomb.h"
#include "game/objects/projectiles/GuidedBomb.h"
#include "game/objects/projectiles/MM30Bullet.h"
#include "game/objects/projectiles/Mine.h"
#include "game/objects/projectiles/Napalm.h"
#include "game/objects/projectiles/Rocket.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie::projectiles_test {

constexpr float kDt = AceObject::kDeltaTime;

// A collidable hit within `margin` of its own position; its kind, hit points and airborne flag
// are chosen by the test.
class Target : public AceObject, public ICollidable {
public:
    explicit Target(ObjectKind kind = ObjectKind::Tank, int margin = 0) : kind(kind), margin(margin) {}
    ObjectKind Kind() const override { return kind; }
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const override {
        return State != ObjectState::Dead && PointWithinRadius(p, radius, margin);
    }
    ObjectKind kind;
    int margin;
};

// A projectile recipe: component T on a root with the tag (pooled) and optional children.
template <class T>
engine::Template Recipe(std::string name, bool withPoint = false) {
    return [name, withPoint](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(name, parent);
        root.Tag = name;
        if (withPoint)
            scene.CreateObject("Point", &root);
        T& t = root.AddComponent<T>();
        if (withPoint)
            t.CollisionPoints.push_back(root.FindChild("Point"));
        return root;
    };
}

class ProjectileWorld {
public:
    static constexpr int kLength = 4;

    ProjectileWorld() {
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = 1.5f;
        ground = &scene.CreateObject("GroundController").AddComponent<GroundController>();
        auto art = std::make_shared<engine::Texture>(1024, 512, engine::Color::FromRGBA8(0xFF305070u));
        ground->GroundTexture.assign(6, art);
        ground->TopTexture.assign(6, nullptr);
        Level level;
        level.LevelType = LevelType::Stone;
        level.HeightVariation = 0;
        level.LocalHeightVariation = 0;
        level.MinHeight = 60;
        level.AddHeight = 120;
        level.WaterHeight = -100;
        level.Length = kLength;
        GameCore::_level = level;
        Random rand(7);
        checker.HeightCurve = ground->GenerateMask(level, rand);
        checker.GroundController = ground;

        explosions = &scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
        effects.Configure(*explosions);
        manager = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        manager->ExplosionController = explosions;
        manager->GroundController = ground;
        combat = &scene.CreateObject("Combat").AddComponent<Combat>();
        combat->ObjectManager = manager;
        combat->ExplosionController = explosions;
        manager->Combat = combat;

        engine::SceneObject& pilot = scene.Instantiate(MakePlayerTemplate(nullptr, nullptr));
        player = pilot.GetComponent<Player>();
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
            root.GetComponent<ClusterBomb>()->ClusterBombPartTemplate = Recipe<Bomb>("Bomblet");
            return root;
        };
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
    ~ProjectileWorld() { GameCore::ResetProcessState(); }
    ProjectileWorld(const ProjectileWorld&) = delete;
    ProjectileWorld& operator=(const ProjectileWorld&) = delete;

    // The surface height of the flat level.
    float Surface() const { return static_cast<float>(checker.GetHeight(1500)); }

    Target& AddTarget(engine::Vec3 at, ObjectKind kind = ObjectKind::Tank, float hp = 1000.0f,
                      int margin = 0) {
        engine::SceneObject& o = scene.CreateObject("target");
        o.SetWorldPosition(at);
        Target& t = o.AddComponent<Target>(kind, margin);
        t.hp = hp;
        t.Points = 100;
        t.State = ObjectState::Moving;
        manager->InitializeAceObject(t);
        manager->AddAceObject(t);
        return t;
    }

    // One game step of the components and the deferred destroys.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            scene.UpdateAll();
            scene.FlushDestroyed();
        }
    }
    // Steps until the object leaves play (at most `limit` steps); the steps taken.
    int StepUntilGone(const AceObject& obj, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!InPlay(obj))
                return i;
        }
        return -1;
    }
    bool InPlay(const AceObject& obj) const {
        for (const auto* list : {&manager->CollisionObjects(), &manager->OtherObjects()}) {
            for (const AceObject* o : *list) {
                if (o == &obj)
                    return obj.Object().ActiveSelf();
            }
        }
        return false;
    }
    int Active(ExplosionType type) const {
        int n = 0;
        const auto found = explosions->Pool.find(type);
        if (found == explosions->Pool.end())
            return 0;
        for (const engine::SceneObject* copy : found->second) n += copy->ActiveSelf() ? 1 : 0;
        return n;
    }

    engine::Scene scene;
    GroundController* ground = nullptr;
    CollisionChecker checker;
    EffectTemplates effects;
    ExplosionController* explosions = nullptr;
    ObjectManager* manager = nullptr;
    Combat* combat = nullptr;
    Player* player = nullptr;
};

}  // namespace sortie::projectiles_test
