/*
 * Builds the object trees of the air units, each recipe returning a template that makes one tree
 * per call. A recipe copies its shared art, effects and shot templates into the returned closure,
 * so the template stays usable after the AirTemplates value that made it is gone. The three
 * helicopters run through one builder fed by a table of measurements, while the fighter, birds and
 * missile lay out their own trees. Children are mostly made first and the behaviour component
 * last, which then receives pointers to them. Install hands fresh templates to the object manager.
 */
#include "content/air/AirTemplates.h"

#include <string>
#include <vector>

#include "content/effects/EffectTemplates.h"
#include "content/infantry/InfantryTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/world/TemplateKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/AnimationController.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/BigHeli.h"
#include "game/objects/air/Bird.h"
#include "game/objects/air/BirdFlock.h"
#include "game/objects/air/DesertHeli.h"
#include "game/objects/air/EnemyFighter.h"
#include "game/objects/air/Helicopter.h"
#include "game/objects/air/Missile.h"

namespace sortie {

namespace {

// Aircraft draw in front of the ground units, behind the player's aircraft.
constexpr int kAirOrder = 7;
// Seconds per rotor frame.
constexpr float kRotorFrame = 0.03f;

using template_kit::AddPoints;
using template_kit::AddSprite;
using template_kit::OptSprite;
using template_kit::Pivoted;

engine::SceneObject* AddBossStar(engine::Scene& scene, engine::SceneObject& parent, const AirArt* art,
                                 float y) {
    // A null art passes an empty sprite on instead of being dereferenced. The order 7 + 3 = 10
    // puts the star in front of the body (7) and of the rotor and gun (8).
    return template_kit::AddBossStar(scene, parent, art != nullptr ? art->BossStar : std::nullopt, y,
                                     kAirOrder + 3);
}

// Where the parts of one helicopter model sit, in world units from the body's centre (the
// body's centre is `BodyY` above the skids, where the object stands).
struct HeliShape {
    const char* Name;
    // Body and Burnt are pointers to members of AirArt, so the table can be a constant and the
    // sprite is picked only when a tree is built from the art at hand.
    OptSprite AirArt::*Body;
    OptSprite AirArt::*Burnt;
    // The height also places the boss star, 14 above it: for the small helicopter at 20 + 14 = 34
    // over the root.
    engine::Vec2 Size;
    // Half of Size.y in all three shapes (10 of 20, 13 of 26), so a body of that height ends
    // exactly at the root's origin, the skids. Change the two together.
    float BodyY;
    engine::Vec3 Rotor;
    // Stretches the shared rotor frames in x only, so the big helicopter's blades get 1.35 times
    // the width at the same height.
    float RotorScale;
    engine::Vec3 Gun;
    // Collision points, relative to the body and not to the root: {-15, 0} on the small helicopter
    // lies at (-15, 10) from where it stands.
    std::vector<engine::Vec3> Points;
};

const HeliShape kHelicopter{"Helicopter",
                            &AirArt::Helicopter,
                            &AirArt::HelicopterBurnt,
                            {50, 20},
                            10.0f,
                            {-8.0f, 7.0f, -0.05f},
                            1.0f,
                            {-18.0f, -6.0f, -0.1f},
                            {{-15, 0, 0}, {0, 1, 0}, {15, 1, 0}}};
const HeliShape kBigHeli{"BigHeli",
                         &AirArt::BigHeli,
                         &AirArt::BigHeliBurnt,
                         {70, 26},
                         13.0f,
                         {-11.0f, 9.5f, -0.05f},
                         1.35f,
                         {-24.0f, -7.5f, -0.1f},
                         {{-22, 0, 0}, {-6, 1, 0}, {10, 1, 0}, {26, 3, 0}}};
const HeliShape kDesertHeli{"DesertHeli",
                            &AirArt::DesertHeli,
                            &AirArt::DesertHeliBurnt,
                            {56, 20},
                            10.0f,
                            {-7.5f, 7.0f, -0.05f},
                            1.0f,
                            {-8.0f, -7.0f, -0.1f},
                            {{-16, 0, 0}, {0, 1, 0}, {16, 1, 0}}};

// A helicopter tree of component T: body, rotor, gun and muzzle, points, wreck fire and star.
template <class T>
T& BuildHelicopter(engine::Scene& scene, engine::SceneObject* parent, const HeliShape& shape,
                   const std::shared_ptr<const AirArt>& art, const EffectTemplates* effects) {
    engine::SceneObject& root = scene.CreateObject(shape.Name, parent);
    engine::SceneObject& body = scene.CreateObject("MainShape", &root);
    body.LocalPosition = {0.0f, shape.BodyY, 0.0f};
    // A missing art and a sprite that failed to load both end as an empty optional here, so the
    // body object exists either way and the tree has the same form.
    AddSprite(body, art ? (*art).*shape.Body : std::nullopt, {0.5f, 0.5f}, kAirOrder);

    engine::SceneObject& rotor = scene.CreateObject("Rotor", &body);
    rotor.LocalPosition = shape.Rotor;
    rotor.LocalScale = {shape.RotorScale, 1.0f, 1.0f};
    std::vector<engine::Sprite> frames;
    if (art) {
        // Frames that failed to load are left out rather than kept as blanks, so the blades don't
        // flicker. With one of three missing, a turn takes 2 × 0.03 = 0.06 seconds instead of
        // 0.09.
        for (const OptSprite& frame : art->Rotor) {
            if (frame)
                frames.push_back(Pivoted(*frame, {0.5f, 0.5f}));
        }
    }
    // The renderer is made empty and then given the first frame, already pivoted, so the blades
    // have a picture before the animation's first change. The check is needed because front() on
    // an empty vector is undefined.
    engine::SpriteRenderer& blades = AddSprite(rotor, std::nullopt, {0.5f, 0.5f}, kAirOrder + 1);
    if (!frames.empty())
        blades.SpriteRef = frames.front();
    rotor.AddComponent<AnimationController>(AnimationType::Loop, kRotorFrame, frames);

    engine::SceneObject& gun = scene.CreateObject("Gun", &body);
    gun.LocalPosition = shape.Gun;
    // Drawn pointing down from the pivot at its top.
    AddSprite(gun, art ? art->HeliGun : std::nullopt, {0.5f, 0.8f}, kAirOrder + 1);
    // A child of the gun, so the muzzle swings round with it. With the gun unturned on the small
    // helicopter it lies at (-18, 10 - 6 - 8) = (-18, -4) from the root.
    scene.CreateObject("FirePos", &gun).LocalPosition = {0.0f, -8.0f, 0.0f};
    const std::vector<engine::SceneObject*> points = AddPoints(scene, body, shape.Points);

    // The template is held in a local because AddEffect takes a pointer to it; without effects the
    // pointer is null and the local stays empty.
    const engine::Template burning = effects != nullptr ? effects->BurningWreck() : engine::Template{};
    engine::SceneObject& fire = template_kit::AddEffect(scene, root, effects != nullptr ? &burning : nullptr,
                                                        "BurnPs", {0.0f, shape.BodyY + 4.0f, -0.5f});
    // The fire is built with the helicopter but switched off, as a fresh one must not burn.
    fire.SetActive(false);
    engine::SceneObject* star = AddBossStar(scene, root, art.get(), shape.Size.y + 14.0f);

    // The component goes on once the star and the points exist, since it is handed plain pointers
    // to them; the scene's objects themselves stay with the scene.
    T& heli = root.AddComponent<T>();
    heli.BossStar = star;
    heli.CollisionPoints = points;
    heli.IsAirborne = true;
    // Set only when the burnt picture loaded, otherwise BodyBurn keeps its default. It has the
    // same centre pivot as the normal body, so drawn in its place it does not shift.
    if (art && (*art).*shape.Burnt)
        heli.BodyBurn = Pivoted(*((*art).*shape.Burnt), {0.5f, 0.5f});
    return heli;
}

}  // namespace

engine::Template AirTemplates::Helicopter() const {
    auto art = Art;
    auto effects = Effects;
    // Made once per call of this recipe and shared by every helicopter built from the result, so
    // spawning one does not build the bullet's recipe again.
    const auto shot =
        std::make_shared<const engine::Template>(ProjectileTemplates(Projectiles, Effects).Bullet());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        // The type needs its namespace here because the member function of the same name hides it;
        // the other recipes do the same.
        sortie::Helicopter& heli =
            BuildHelicopter<sortie::Helicopter>(scene, parent, kHelicopter, art, effects.get());
        heli.Shot = shot;
        return heli.Object();
    };
}

engine::Template AirTemplates::BigHeli() const {
    auto art = Art;
    auto effects = Effects;
    const ProjectileTemplates projectiles(Projectiles, Effects);
    const auto shot = std::make_shared<const engine::Template>(projectiles.Bullet());
    const auto rocket = std::make_shared<const engine::Template>(projectiles.Rocket());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        // The pod under the nose, before the component binds it.
        sortie::BigHeli& heli = BuildHelicopter<sortie::BigHeli>(scene, parent, kBigHeli, art, effects.get());
        // Hung under the component's MainShape, so the offset below counts from that object and
        // not from the root. It can only be made after BuildHelicopter, which creates the
        // component.
        engine::SceneObject& pod = scene.CreateObject("RocketFirePos", heli.MainShape);
        pod.LocalPosition = {-30.0f, -8.5f, 0.0f};
        heli.RocketFirePos = &pod;
        heli.Shot = shot;
        heli.RocketTemplate = rocket;
        return heli.Object();
    };
}

engine::Template AirTemplates::DesertHeli() const {
    auto art = Art;
    auto effects = Effects;
    // The rocket comes from the infantry's recipes, which get this object's infantry art and
    // effects. It goes into the same Shot field that holds a bullet on the other two helicopters.
    InfantryTemplates infantry;
    infantry.Art = Infantry;
    infantry.Effects = Effects;
    const auto rocket = std::make_shared<const engine::Template>(infantry.BazookaRocket());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        sortie::DesertHeli& heli =
            BuildHelicopter<sortie::DesertHeli>(scene, parent, kDesertHeli, art, effects.get());
        heli.Shot = rocket;
        return heli.Object();
    };
}

engine::Template AirTemplates::EnemyFighter() const {
    auto art = Art;
    auto effects = Effects;
    // A plain pointer copied into the template, unlike the shared art and effects: the clock must
    // outlive the template and every fighter made from it. Null is allowed.
    const engine::ClockService* clock = Clock;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("EnemyFighter", parent);
        // The sprite sits on the root itself, with no separate body as on the helicopters, so the
        // offsets below count straight from the fighter's centre.
        AddSprite(root, art ? art->Fighter : std::nullopt, {0.5f, 0.5f}, kAirOrder + 1);
        // About half of the 50 unit length ahead of the centre, which is the nose, as the fighter
        // is drawn facing right.
        scene.CreateObject("FirePos", &root).LocalPosition = {25.0f, -0.5f, 0.0f};
        const std::vector<engine::SceneObject*> points =
            AddPoints(scene, root, {{-18, 0, 0}, {0, 0, 0}, {18, 0, 0}});
        // Without effects there is no Chemtrails object at all, so code that looks for that child
        // must cope with its absence.
        if (effects != nullptr) {
            // Behind the tail, blowing backwards, drawn behind the body.
            engine::SceneObject& trails = scene.CreateObject("Chemtrails", &root);
            trails.LocalPosition = {-24.0f, 0.0f, 1.0f};
            trails.SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
            effects->AddTrails(scene, trails);
        }
        engine::SceneObject* star = AddBossStar(scene, root, art.get(), 18.0f);
        sortie::EnemyFighter& fighter = root.AddComponent<sortie::EnemyFighter>();
        fighter.BossStar = star;
        fighter.CollisionPoints = points;
        fighter.IsAirborne = true;
        fighter.Clock = clock;
        return root;
    };
}

engine::Template AirTemplates::Bird() const {
    auto art = Art;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Bird", parent);
        std::vector<engine::Sprite> frames;
        if (art) {
            // Unlike the rotor's, a missing frame keeps its place as an empty sprite, so index 0
            // stays wings up, 1 level and 2 down. Without art the list is empty, so its length
            // must be checked before indexing.
            for (const OptSprite& frame : art->Bird)
                frames.push_back(frame ? Pivoted(*frame, {0.5f, 0.5f}) : engine::Sprite{});
        }
        // Order 7 - 1 = 6 keeps birds, like the missile, behind the helicopters and the fighter.
        AddSprite(root, art ? art->Bird[0] : std::nullopt, {0.5f, 0.5f}, kAirOrder - 1);
        sortie::Bird& bird = root.AddComponent<sortie::Bird>();
        bird.Sprites = frames;
        bird.hp = 1.0f;
        bird.startHp = 1.0f;
        bird.Points = 0;
        bird.IsAirborne = true;
        bird.State = ObjectState::Moving;
        return root;
    };
}

engine::Template AirTemplates::BirdFlock() const {
    // The flock carries the bird's template instead of ready birds: the tree built here is a bare
    // root with the component, and the birds are made from it later.
    const auto bird = std::make_shared<const engine::Template>(Bird());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("BirdFlock", parent);
        root.AddComponent<sortie::BirdFlock>().BirdTemplate = bird;
        return root;
    };
}

engine::Template AirTemplates::Missile() const {
    auto art = Art;
    auto effects = Effects;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Missile", parent);
        AddSprite(root, art ? art->Missile : std::nullopt, {0.5f, 0.5f}, kAirOrder - 1);
        if (effects != nullptr) {
            // The smoke is a whole effect tree instantiated under the missile, so it moves and
            // turns with it. It is renamed to give the child a fixed name whatever the effect
            // calls itself.
            engine::SceneObject& trail = scene.Instantiate(effects->MissileSmoke(), &root);
            trail.Name = "Smoke";
            // At the tail (it flies along its own −x), blowing backwards.
            trail.LocalPosition = {9.0f, 0.0f, 0.5f};
            trail.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        }
        const std::vector<engine::SceneObject*> points =
            AddPoints(scene, root, {{-6, 0, 0}, {0, 0, 0}, {6, 0, 0}});
        sortie::Missile& missile = root.AddComponent<sortie::Missile>();
        missile.CollisionPoints = points;
        missile.hp = 1.0f;
        missile.startHp = 1.0f;
        missile.Points = 0;
        missile.IsAirborne = true;
        // The bird starts out Moving, but a missile must not fly off as soon as it is built.
        missile.State = ObjectState::Inactive;
        return root;
    };
}

// Replaces the manager's six air templates as a set. Objects already in the scene are not touched;
// only what is built afterwards comes from the new ones.
void AirTemplates::Install(ObjectManager& objects, Combat*) const {
    objects.HelicopterTemplate = Helicopter();
    objects.BigHeliTemplate = BigHeli();
    objects.DesertHeli = DesertHeli();
    objects.EnemyFighterTemplate = EnemyFighter();
    objects.BirdFlockTemplate = BirdFlock();
    objects.MissileTemplate = Missile();
    // Forget anything built from the previous templates.
    objects.TemplateDict.clear();
}

}  // namespace sortie
