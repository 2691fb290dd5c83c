/*
 * Builds recipes for the ground units, the base, their shots and the powerup crates. A recipe is a
 * lambda that, when called with a scene and a parent, creates a root object with its child objects
 * and sprites, then adds the gameplay component and hands it the pieces it needs. The lambdas hold
 * shared pointers to the art and effects, so they stay usable after the GroundTemplates object is
 * gone, and missing art only leaves sprites empty. Install hands the recipes to the ObjectManager
 * and, when there is one, to Combat.
 */
#include "content/ground/GroundTemplates.h"

#include <string>

#include "content/effects/EffectTemplates.h"
#include "content/world/TemplateKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/Powerup.h"
#include "game/objects/ground/Base.h"
#include "game/objects/ground/BigTank.h"
#include "game/objects/ground/Jeep.h"
#include "game/objects/ground/Tank.h"
#include "game/objects/ground/Truck.h"

namespace sortie {

namespace {

using template_kit::AddBossStar;
using template_kit::AddPoints;
using template_kit::AddSprite;
using template_kit::kUnitOrder;
using template_kit::Pivoted;

// The looping fire-and-smoke effect under `name`, hidden until the unit's death shows it; an
// empty object without effects.
engine::SceneObject& Wreckfire(engine::Scene& scene, engine::SceneObject& parent,
                               const EffectTemplates* effects, const std::string& name, engine::Vec3 at) {
    // This local template ends with the function, so the pointer passed to AddEffect is good only
    // for that call.
    const engine::Template burning = effects != nullptr ? effects->BurningWreck() : engine::Template{};
    engine::SceneObject& fire =
        template_kit::AddEffect(scene, parent, effects != nullptr ? &burning : nullptr, name, at);
    fire.SetActive(false);
    return fire;
}

struct TankShape {
    float Height;         // body height, world units
    float ShapeY;         // the hit centre above the ground
    engine::Vec3 Turret;  // barrel pivot from the hit centre
    float BarrelLength;
};

// Both tank sizes share this recipe and differ in measurements, sprites and component. The shot
// template is built once, outside the lambda, and the tanks made from one recipe share it.
engine::Template TankRecipe(std::shared_ptr<const GroundArt> art,
                            std::shared_ptr<const EffectTemplates> effects, bool big) {
    const auto shot = std::make_shared<const engine::Template>(GroundTemplates{art, effects}.Shot());
    const TankShape shape = big ? TankShape{22.0f, 8.5f, {1.4f, 8.0f, 0.1f}, 26.0f}
                                : TankShape{18.0f, 7.0f, {1.2f, 6.5f, 0.1f}, 22.0f};
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(big ? "BigTank" : "Tank", parent);
        engine::SceneObject& body = scene.CreateObject("MainShape", &root);
        body.LocalPosition = {0.0f, shape.ShapeY, 0.0f};
        // Puts the pivot as far up the picture as the body sits above the root, so the picture's
        // lower edge rests on the root's ground line. For the big tank that is 8.5 / 22, about
        // 0.39 of the height.
        const engine::Vec2 pivot{0.5f, shape.ShapeY / shape.Height};
        AddSprite(body, art ? (big ? art->BigTankBody : art->TankBody) : std::nullopt, pivot);
        engine::SceneObject& barrel = scene.CreateObject("Barrel", &body);
        barrel.LocalPosition = shape.Turret;
        // Drawn pointing left from its pivot at the turret.
        AddSprite(barrel, art ? (big ? art->BigTankBarrel : art->TankBarrel) : std::nullopt, {1.0f, 0.5f});
        // A child of the barrel, so the muzzle follows when the barrel turns. Unrotated, the big
        // tank's muzzle is at x = 1.4 - 26 = -24.6 and y = 8.5 + 8 = 16.5 from the root.
        scene.CreateObject("FirePos", &barrel).LocalPosition = {-shape.BarrelLength, 0.0f, 0.0f};
        Wreckfire(scene, root, effects.get(), "BurnPs", {0.0f, shape.ShapeY + 4.0f, -0.5f});
        engine::SceneObject* star =
            AddBossStar(scene, root, art ? art->BossStar : std::nullopt, shape.Height + 14.0f);
        if (big) {
            BigTank& tank = root.AddComponent<BigTank>();
            tank.BossStar = star;
            tank.ShotTemplate = shot;
            // The replacement pictures take the body's pivot, so swapping one in keeps the tank on
            // the same ground line. Without the picture the field keeps its default.
            if (art && art->BigTankBurn)
                tank.TankBodyBurn = Pivoted(*art->BigTankBurn, pivot);
            if (art && art->BigTankDamaged)
                tank.TankDamaged = Pivoted(*art->BigTankDamaged, pivot);
        } else {
            Tank& tank = root.AddComponent<Tank>();
            tank.BossStar = star;
            tank.ShotTemplate = shot;
            if (art && art->TankBodyBurn)
                tank.TankBodyBurn = Pivoted(*art->TankBodyBurn, pivot);
        }
        return root;
    };
}

}  // namespace

engine::Template GroundTemplates::Tank() const {
    return TankRecipe(Art, Effects, false);
}

engine::Template GroundTemplates::BigTank() const {
    return TankRecipe(Art, Effects, true);
}

engine::Template GroundTemplates::Truck() const {
    // Copied to locals because [=] would otherwise capture this, not the member, and the recipe
    // would dangle once the GroundTemplates object is destroyed.
    auto art = Art;
    auto effects = Effects;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Truck", parent);
        engine::SceneObject& body = scene.CreateObject("MainShape", &root);
        body.LocalPosition = {0.0f, 8.0f, 0.0f};
        const engine::Vec2 pivot{0.5f, 8.0f / 20.0f};
        AddSprite(body, art ? art->Truck : std::nullopt, pivot);
        Wreckfire(scene, root, effects.get(), "BurnPs", {0.0f, 12.0f, -0.5f});
        const std::vector<engine::SceneObject*> points =
            AddPoints(scene, root, {{-16, 6, 0}, {0, 8, 0}, {16, 6, 0}, {-8, 15, 0}});
        engine::SceneObject* star = AddBossStar(scene, root, art ? art->BossStar : std::nullopt, 34.0f);
        // The sortie:: prefix is needed because inside this class plain Truck names the method.
        sortie::Truck& truck = root.AddComponent<sortie::Truck>();
        truck.BossStar = star;
        truck.CollisionPoints = points;
        if (art && art->TruckBurn)
            truck.TruckBodyBurn = Pivoted(*art->TruckBurn, pivot);
        return root;
    };
}

// The simplest unit: no wreck fire, boss star or burnt picture, so the recipe captures only the
// art.
engine::Template GroundTemplates::Jeep() const {
    auto art = Art;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Jeep", parent);
        engine::SceneObject& body = scene.CreateObject("MainShape", &root);
        body.LocalPosition = {0.0f, 6.0f, 0.0f};
        AddSprite(body, art ? art->Jeep : std::nullopt, {0.5f, 6.0f / 14.0f});
        sortie::Jeep& jeep = root.AddComponent<sortie::Jeep>();
        jeep.Points = 0;
        return root;
    };
}

engine::Template GroundTemplates::Base() const {
    auto art = Art;
    auto effects = Effects;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Base", parent);
        // The base stands 10 above the ground; its art reaches down to it.
        const engine::Vec2 pivot{0.5f, 10.0f / 60.0f};
        // The building stays at the root's own position, so the 10 units of art below its pivot
        // (10 of 60) reach the ground.
        engine::SceneObject& building = scene.CreateObject("BaseObject", &root);
        AddSprite(building, art ? art->Base[0] : std::nullopt, pivot, kUnitOrder - 1);
        engine::SceneObject& flag = scene.CreateObject("Flag", &root);
        flag.LocalPosition = {0.0f, 41.0f, 0.1f};
        AddSprite(flag, art ? art->Flag : std::nullopt, {4.0f / 30.0f, 2.0f / 44.0f}, kUnitOrder - 2);
        Wreckfire(scene, root, effects.get(), "SmokePS", {0.0f, 20.0f, -0.5f});
        const std::vector<engine::SceneObject*> points = AddPoints(
            scene, root,
            {{-50, 2, 0}, {-25, 10, 0}, {0, 14, 0}, {25, 10, 0}, {50, 2, 0}, {-20, 30, 0}, {20, 30, 0}});
        sortie::Base& base = root.AddComponent<sortie::Base>();
        base.CollisionPoints = points;
        if (art) {
            // Starts at 1 because the intact picture is already on the building. HitSprites[0] is
            // therefore the damaged state and HitSprites[2] the destroyed one. A missing picture
            // still pushes an empty sprite, or the later states would move down a slot.
            for (size_t i = 1; i < art->Base.size(); ++i) {
                base.HitSprites.push_back(art->Base[i] ? Pivoted(*art->Base[i], pivot) : engine::Sprite{});
            }
        }
        return root;
    };
}

engine::Template GroundTemplates::Shot() const {
    return template_kit::PooledShot("Shot", Art, &GroundArt::Shot);
}

engine::Template GroundTemplates::Crate(PowerupType type) const {
    auto art = Art;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(std::string("Powerup") + ToString(type), parent);
        const auto index = static_cast<size_t>(type);
        // The index check keeps a type outside the array, such as Count itself, from reading past
        // the end; that crate simply gets no picture.
        AddSprite(root, art && index < art->Crates.size() ? art->Crates[index] : std::nullopt, {0.5f, 0.5f},
                  kUnitOrder + 2);
        root.AddComponent<Powerup>().Type = type;
        return root;
    };
}

// Can be called again with other art, as it overwrites the earlier recipes. A null combat is
// allowed and only skips the crates.
void GroundTemplates::Install(ObjectManager& objects, Combat* combat) const {
    objects.TankTemplate = Tank();
    objects.BigTankTemplate = BigTank();
    objects.TruckTemplate = Truck();
    objects.JeepTemplate = Jeep();
    objects.BaseTemplate = Base();
    // Forget anything built from the previous templates.
    objects.TemplateDict.clear();
    if (combat == nullptr)
        return;
    // The slot number is the powerup type, the same order LoadGroundArt uses for the crate
    // pictures.
    for (size_t i = 0; i < combat->PowerupTemplates.size(); ++i)
        combat->PowerupTemplates[i] = Crate(static_cast<PowerupType>(i));
}

}  // namespace sortie
