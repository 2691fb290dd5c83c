/*
 * Turns the infantry art and effects into recipes, functions that build one soldier, rebel,
 * bazooka rebel, machine gunner or projectile in a scene on each call. A recipe creates a root
 * object, adds child objects for sprites, muzzle points and effects as needed, then adds the game
 * component and fills in its fields. Recipes share ownership of the art and effects, so these live
 * as long as a recipe needs them. Install stores the four unit recipes in the object manager;
 * projectile recipes travel inside the units that fire them.
 */
#include "content/infantry/InfantryTemplates.h"

#include <string>
#include <vector>

#include "content/effects/EffectTemplates.h"
#include "content/world/TemplateKit.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/AnimationController.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/BazookaRebel.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/objects/infantry/MachineGunner.h"
#include "game/objects/infantry/Rebel.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie {

namespace {

using template_kit::AddPoints;
using template_kit::AddSprite;
using template_kit::kUnitOrder;
using template_kit::OptSprite;
using template_kit::Pivoted;

// Four frames at 0.12 seconds make a walk cycle of 0.48 seconds.
constexpr float kWalkFrameSeconds = 0.12f;

// Figures stand on their feet: the middle of the bottom tenth of their 20 × 20 canvas.
constexpr engine::Vec2 kFeet{0.5f, 0.1f};
// A thrown body turns about its hips.
constexpr engine::Vec2 kHips{0.5f, 0.3f};
// The kneeling pose is shown after the soldier has stepped back by its fire adjustment (11, −6):
// its feet land 3 units ahead of where the walker stood.
constexpr engine::Vec2 kKneel{-0.2f, 0.4f};

// Emitters spray along their forward axis: these turn it along +x (a barrel, a rocket's tail)
// and upward.
const engine::Vec3 kAlongX{0.0f, 90.0f, 0.0f};
const engine::Vec3 kUpward{270.0f, 0.0f, 0.0f};

// Each result keeps the index of its source, so a sprite that failed to load does not shift the
// poses after it.
template <size_t N>
std::array<engine::Sprite, N> PivotedAll(const std::array<OptSprite, N>& sprites, engine::Vec2 pivot) {
    std::array<engine::Sprite, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = Pivoted(sprites[i], pivot);
    return out;
}

// A sprite with a looping walk through the frames (none without art).
void AddWalker(engine::SceneObject& obj, const InfantryArt::Frames4* frames) {
    // The first frame gives the object a sprite before the animation has run.
    AddSprite(obj, frames != nullptr ? (*frames)[0] : std::nullopt, kFeet);
    std::vector<engine::Sprite> walk;
    if (frames != nullptr) {
        // Unlike PivotedAll, this drops missing frames, so the loop shows no gaps. With one of the
        // four gone, the cycle runs over three frames and takes 0.36 seconds instead of 0.48.
        for (const OptSprite& f : *frames) {
            if (f)
                walk.push_back(Pivoted(f, kFeet));
        }
    }
    // Added even when the list is empty, so the object has the same components with and without
    // art.
    obj.AddComponent<AnimationController>(AnimationType::Loop, kWalkFrameSeconds, std::move(walk));
}

engine::SceneObject* AddBossStar(engine::Scene& scene, engine::SceneObject& parent, const InfantryArt* art,
                                 float y) {
    return template_kit::AddBossStar(scene, parent, art != nullptr ? art->BossStar : std::nullopt, y);
}

// An effect of the scene's set under `name`, or an empty object without effects.
engine::SceneObject& AddEffect(engine::Scene& scene, engine::SceneObject& parent,
                               const engine::Template* recipe, const std::string& name, engine::Vec3 at,
                               engine::Vec3 euler = {}) {
    engine::SceneObject& fx = template_kit::AddEffect(scene, parent, recipe, name, at);
    fx.SetLocalEulerAngles(euler);
    return fx;
}

// The wreck fire cut down to a burning man: smaller, slower flames.
engine::SceneObject& AddFlames(engine::Scene& scene, engine::SceneObject& parent,
                               const EffectTemplates* effects) {
    // An empty BurnPs object takes the place of the fire, so the child exists under that name
    // either way.
    if (effects == nullptr)
        return AddEffect(scene, parent, nullptr, "BurnPs", {0.0f, 8.0f, -0.1f});
    const engine::Template fire = effects->BurningWreck();
    engine::SceneObject& flames = AddEffect(scene, parent, &fire, "BurnPs", {0.0f, 8.0f, -0.1f});
    for (engine::ParticleEffect* ps : flames.GetComponentsInChildren<engine::ParticleEffect>(true)) {
        // Alters only the flames just built; the wreck fire's recipe keeps its own values. Both
        // ends of a range get the same factor, so a start size of 5 to 10 would become 2 to 4.
        for (engine::ParticleEmitter& e : ps->Emitters) {
            e.StartSize = {e.StartSize.Min * 0.4f, e.StartSize.Max * 0.4f};
            e.StartSpeed = {e.StartSpeed.Min * 0.5f, e.StartSpeed.Max * 0.5f};
            e.Radius *= 0.35f;
            e.Gravity = e.Gravity * 0.6f;
            e.RateOverTime *= 0.6f;
        }
    }
    return flames;
}

// The sprites that set the soldier and the rebel apart. Walk points into the art, which the
// recipe's shared pointer keeps alive, and is null without art.
struct RiflemanLooks {
    const InfantryArt::Frames4* Walk;
    OptSprite Aim, Fire, Falling;
};

// The soldier and the rebel: one figure that walks, kneels, falls and burns.
template <class T>
engine::Template RiflemanRecipe(std::shared_ptr<const InfantryArt> art,
                                std::shared_ptr<const EffectTemplates> effects,
                                const engine::ClockService* clock,
                                std::shared_ptr<const engine::Template> shot, bool rebel) {
    // Everything is captured by value: the units built from one recipe share its art, effects and
    // shot recipe, while the clock is a bare pointer that must outlive the recipe and its units.
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(rebel ? "Rebel" : "Soldier", parent);
        const RiflemanLooks looks =
            !art ? RiflemanLooks{nullptr, {}, {}, {}}
            : rebel
                ? RiflemanLooks{&art->RebelWalk, art->RebelAim, art->RebelFire, art->RebelFalling}
                : RiflemanLooks{&art->SoldierWalk, art->SoldierAim, art->SoldierFire, art->SoldierFalling};
        AddWalker(scene.CreateObject("Body", &root), looks.Walk);
        AddFlames(scene, root, effects.get());
        // The feet are 2 units up the 20-unit canvas, so its top is 18 above the root and a star
        // at 24 sits 6 higher.
        engine::SceneObject* star = AddBossStar(scene, root, art.get(), 24.0f);
        T& unit = root.AddComponent<T>();
        unit.BossStar = star;
        unit.Clock = clock;
        unit.SoldierShotTemplate = shot;
        // The unit has two state fields, the general object state and the soldier's own, and both
        // have to start as moving.
        unit.State = ObjectState::Moving;
        unit._state = SoldierState::Moving;
        // Aim first, then fire. The kneeling pivot is at −0.2 × 20 = −4 and the feet at 10, so
        // they are 14 ahead of it; stepping back 11 leaves them 3 ahead. Vertically the pivot is 8
        // up and the feet 2, and the adjustment's 6 units cancel that difference.
        unit.FireSprite = {Pivoted(looks.Aim, kKneel), Pivoted(looks.Fire, kKneel)};
        unit.FallingSprite = Pivoted(looks.Falling, kHips);
        // Soldiers and rebels share the soldier's running frames.
        if (art)
            unit.RunningSprite = PivotedAll(art->SoldierRun, kFeet);
        return root;
    };
}

}  // namespace

// The member pointer tells the shared helper which sprite of the art to draw.
engine::Template InfantryTemplates::RifleShot() const {
    // Fired in streams.
    return template_kit::PooledShot("RifleShot", Art, &InfantryArt::RifleBullet);
}

engine::Template InfantryTemplates::Soldier() const {
    // The class needs its namespace here because the plain name means the member function. The
    // shot recipe is made once and shared by the soldiers built from this template.
    return RiflemanRecipe<sortie::Soldier>(Art, Effects, Clock,
                                           std::make_shared<const engine::Template>(RifleShot()), false);
}

engine::Template InfantryTemplates::Rebel() const {
    return RiflemanRecipe<sortie::Rebel>(Art, Effects, Clock,
                                         std::make_shared<const engine::Template>(RifleShot()), true);
}

engine::Template InfantryTemplates::BazookaRebel() const {
    // Copied to locals because using the members in the lambda would capture the this pointer, and
    // the recipe would then depend on this object staying alive.
    auto art = Art;
    auto effects = Effects;
    const engine::ClockService* clock = Clock;
    const auto rocket = std::make_shared<const engine::Template>(BazookaRocket());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("BazookaRebel", parent);
        // The walking figure comes first: its sprite is the one that falls when the rebel dies.
        AddWalker(scene.CreateObject("MoveObject", &root), art ? &art->BazookaWalk : nullptr);
        // Head and barrel are children of the kneeling figure, so they move with it and are hidden
        // with it.
        engine::SceneObject& kneel = scene.CreateObject("FireObject", &root);
        AddSprite(kneel, art ? art->BazookaKneel : std::nullopt, kFeet);
        engine::SceneObject& head = scene.CreateObject("Head", &kneel);
        head.LocalPosition = {0.3f, 8.4f, 0.0f};
        // The pivot a sixth of the way up makes the head tilt near its base.
        AddSprite(head, art ? art->BazookaHead : std::nullopt, {0.5f, 2.0f / 12.0f}, kUnitOrder + 1);
        engine::SceneObject& tube = scene.CreateObject("Barrel", &kneel);
        tube.LocalPosition = {0.9f, 7.2f, 0.0f};
        AddSprite(tube, art ? art->BazookaTube : std::nullopt, {9.0f / 30.0f, 0.5f}, kUnitOrder + 2);
        // A child of the tube, so it swings with the aim; unturned, it lies at (0.9 + 8.5, 7.2) =
        // (9.4, 7.2) from the rebel's feet.
        scene.CreateObject("FirePos", &tube).LocalPosition = {8.5f, 0.0f, 0.0f};
        AddFlames(scene, root, effects.get());
        engine::SceneObject* star = AddBossStar(scene, root, art.get(), 24.0f);
        sortie::BazookaRebel& unit = root.AddComponent<sortie::BazookaRebel>();
        unit.BossStar = star;
        unit.Clock = clock;
        unit.RocketTemplate = rocket;
        unit.State = ObjectState::Moving;
        unit._state = SoldierState::Moving;
        unit.FallingSprite = art ? Pivoted(art->BazookaFalling, kHips) : engine::Sprite{};
        if (art) {
            // Aiming and firing share one pose, since head and tube are sprites of their own. The
            // pivot is the same as on FireObject, so setting either sprite there does not shift
            // the figure.
            unit.FireSprite = {Pivoted(art->BazookaKneel, kFeet), Pivoted(art->BazookaKneel, kFeet)};
            unit.RunningSprite = PivotedAll(art->SoldierRun, kFeet);
        }
        return root;
    };
}

engine::Template InfantryTemplates::BazookaRocket() const {
    auto art = Art;
    auto effects = Effects;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("BazookaRocket", parent);
        // Drawn pointing left from its nose, which is the rocket's position.
        AddSprite(root, art ? art->Rocket : std::nullopt, {1.0f / 22.0f, 0.5f}, kUnitOrder + 1);
        // The nose is the origin and the body runs along +x, so these points lie 6 and 9 units
        // behind the nose, and the smoke starts just past them at 9.5.
        const std::vector<engine::SceneObject*> points = AddPoints(scene, root, {{6, 0, 0}, {9, 0, 0}});
        const engine::Template smoke = effects ? effects->RocketSmoke() : engine::Template{};
        // Without effects the template is empty and must not be run, so null is passed and an
        // empty SmokePs object is made.
        AddEffect(scene, root, effects ? &smoke : nullptr, "SmokePs", {9.5f, 0.0f, 0.1f}, kAlongX);
        sortie::BazookaRocket& rocket = root.AddComponent<sortie::BazookaRocket>();
        rocket.CollisionPoints = points;
        rocket.RandAmount = kRocketWobble;
        return root;
    };
}

engine::Template InfantryTemplates::MachineGunner() const {
    auto art = Art;
    auto effects = Effects;
    const auto shot = std::make_shared<const engine::Template>(RifleShot());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("MachineGunner", parent);
        // Starts in the resting pose. Its pivot matches the one given to the pose array below, so
        // swapping poses does not shift the figure.
        AddSprite(scene.CreateObject("Soldier", &root), art ? art->GunnerPose[0] : std::nullopt, kFeet);
        AddSprite(scene.CreateObject("Post", &root), art ? art->GunnerPost : std::nullopt, kFeet,
                  kUnitOrder + 1);
        engine::SceneObject& belt = scene.CreateObject("Ammo", &root);
        belt.LocalPosition = {1.7f, 3.7f, 0.0f};
        AddSprite(belt, art ? art->GunnerBelt[0] : std::nullopt, {0.5f, 0.5f}, kUnitOrder + 1);
        engine::SceneObject& gun = scene.CreateObject("Barrel", &root);
        gun.LocalPosition = {2.0f, 7.5f, 0.0f};
        // The gun turns about a point 5/34 along its length, near the rear end, which is held at
        // (2, 7.5) above the feet.
        AddSprite(gun, art ? art->GunnerGun : std::nullopt, {5.0f / 34.0f, 0.5f}, kUnitOrder + 2);
        engine::SceneObject& muzzle = scene.CreateObject("FirePos", &gun);
        // 13 units along the gun from its pivot, so at (15, 7.5) from the root while the gun is
        // level.
        muzzle.LocalPosition = {13.0f, 0.0f, 0.0f};
        const engine::Template smoke = effects ? effects->MuzzleSmoke() : engine::Template{};
        // The smoke hangs from the muzzle and follows the gun's turn. The shells below hang from
        // the root instead, so they keep spraying upward whichever way the gun points.
        AddEffect(scene, muzzle, effects ? &smoke : nullptr, "SmokePs", {}, kAlongX);
        const engine::Template shells = effects ? effects->EjectedShells() : engine::Template{};
        AddEffect(scene, root, effects ? &shells : nullptr, "ShellPs", {4.0f, 8.5f, -0.1f}, kUpward);
        engine::SceneObject* star = AddBossStar(scene, root, art.get(), 24.0f);
        sortie::MachineGunner& unit = root.AddComponent<sortie::MachineGunner>();
        unit.BossStar = star;
        unit.ShotTemplate = shot;
        unit.State = ObjectState::Moving;
        // Without art both arrays keep their default sprites and the rest of the unit is the same.
        if (art) {
            unit.Pose = PivotedAll(art->GunnerPose, kFeet);
            unit.Ammo = PivotedAll(art->GunnerBelt, {0.5f, 0.5f});
        }
        return root;
    };
}

// Makes fresh recipes on each call and replaces the ones the manager held. The combat parameter is
// unnamed because these templates take nothing from it.
void InfantryTemplates::Install(ObjectManager& objects, Combat*) const {
    objects.SoldierTemplate = Soldier();
    objects.MachineGunnerTemplate = MachineGunner();
    objects.RebelTemplate = Rebel();
    objects.BazookaRebel = BazookaRebel();
    // Forget anything built from the previous templates.
    objects.TemplateDict.clear();
}

}  // namespace sortie
