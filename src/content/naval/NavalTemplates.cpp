#include "content/naval/NavalTemplates.h"

#include <string>
#include <vector>

#include "content/effects/EffectTemplates.h"
#include "content/world/TemplateKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/WreckPart.h"
#include "game/objects/naval/Boat.h"
#include "game/objects/naval/Ship.h"

namespace sortie {

namespace {

using template_kit::AddBossStar;
using template_kit::AddPoints;
using template_kit::AddSprite;
using template_kit::kUnitOrder;

// Vessels draw with the ground units; the water, nearer the camera, covers what lies below the
// water line. Both ride 20 above the water line; each sprite's pivot is that point of its drawing.
// Ship: 130 × 44, water line 8 above the keel, so the origin is 28 above the keel.
constexpr float kShipWidth = 130.0f;
constexpr float kShipHeight = 44.0f;
constexpr float kShipOrigin = 28.0f;
// The break of the hull, 20 left of the centre, 5 above the water line.
constexpr float kShipBreak = 13.0f;
constexpr float kBowWidth = 46.0f;
constexpr float kSternWidth = 86.0f;
// Cannon: 12 × 22, its pivot in the mantle 3.5 above its base; barrels 18.5 long.
constexpr engine::Vec3 kCannonAt{-35.0f, -5.0f, -0.1f};
constexpr float kCannonHeight = 22.0f;
constexpr float kCannonPivot = 3.5f;
// Boat: 60 × 30, water line 4 above the keel, origin 24 above the keel.
constexpr float kBoatHeight = 30.0f;
constexpr float kBoatOrigin = 24.0f;
constexpr engine::Vec3 kBoatGunAt{-18.0f, -7.0f, -0.1f};
// Barrel: 16 × 4, drawn pointing left from its pivot 2 in from the right end.
constexpr float kBarrelWidth = 16.0f;
constexpr float kBarrelPivot = 2.0f;

// A sinking piece: a WreckPart on the root, its drawing under "MainShape".
engine::Template WreckRecipe(const char* name, std::optional<engine::Sprite> sprite, engine::Vec2 pivot) {
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(name, parent);
        engine::SceneObject& shape = scene.CreateObject("MainShape", &root);
        AddSprite(shape, sprite, pivot);
        root.AddComponent<WreckPart>();
        return root;
    };
}

}  // namespace

engine::Template NavalTemplates::Shell() const {
    return template_kit::PooledShot("NavalShell", Art, &NavalArt::Shell);
}

engine::Template NavalTemplates::ShipBow() const {
    // Pivoted at the break, which goes down first.
    return WreckRecipe("ShipBow", Art ? Art->ShipBow : std::nullopt,
                       {1.0f - 1.0f / kBowWidth, kShipBreak / kShipHeight});
}

engine::Template NavalTemplates::ShipStern() const {
    return WreckRecipe("ShipStern", Art ? Art->ShipStern : std::nullopt,
                       {1.0f / kSternWidth, kShipBreak / kShipHeight});
}

engine::Template NavalTemplates::BoatWreck() const {
    // Created 5 below the boat's origin.
    return WreckRecipe("BoatWreck", Art ? Art->BoatWreck : std::nullopt,
                       {0.5f, (kBoatOrigin - 5.0f) / kBoatHeight});
}

engine::Template NavalTemplates::Ship() const {
    auto art = Art;
    const auto shell = std::make_shared<const engine::Template>(Shell());
    const auto bow = std::make_shared<const engine::Template>(ShipBow());
    const auto stern = std::make_shared<const engine::Template>(ShipStern());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Ship", parent);
        engine::SceneObject& hull = scene.CreateObject("MainShape", &root);
        AddSprite(hull, art ? art->Ship : std::nullopt, {0.5f, kShipOrigin / kShipHeight});
        engine::SceneObject& cannon = scene.CreateObject("Cannon", &root);
        cannon.LocalPosition = kCannonAt;
        AddSprite(cannon, art ? art->ShipCannon : std::nullopt, {0.5f, kCannonPivot / kCannonHeight},
                  kUnitOrder + 1);
        const float muzzle = kCannonHeight - kCannonPivot;
        scene.CreateObject("FirePos", &cannon).LocalPosition = {-2.0f, muzzle, 0.0f};
        scene.CreateObject("FirePos", &cannon).LocalPosition = {2.0f, muzzle, 0.0f};
        // Along the hull between the water line and the deck, the bridge and the turret.
        std::vector<engine::SceneObject*> points = AddPoints(scene, root,
                                                             {{-55, -12, 0},
                                                              {-30, -12, 0},
                                                              {-5, -12, 0},
                                                              {20, -12, 0},
                                                              {45, -12, 0},
                                                              {10, 2, 0},
                                                              {-35, -2, 0}});
        engine::SceneObject* star =
            AddBossStar(scene, root, art ? art->BossStar : std::nullopt, kShipHeight - kShipOrigin + 12.0f);
        sortie::Ship& ship = root.AddComponent<sortie::Ship>();
        ship.BossStar = star;
        ship.CollisionPoints = std::move(points);
        ship.ShotTemplate = shell;
        ship.WreckPart1 = bow;
        ship.WreckPart2 = stern;
        return root;
    };
}

engine::Template NavalTemplates::Boat() const {
    auto art = Art;
    auto effects = Effects;
    const auto shell = std::make_shared<const engine::Template>(Shell());
    const auto wreck = std::make_shared<const engine::Template>(BoatWreck());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Boat", parent);
        engine::SceneObject& hull = scene.CreateObject("MainShape", &root);
        AddSprite(hull, art ? art->Boat : std::nullopt, {0.5f, kBoatOrigin / kBoatHeight});
        engine::SceneObject& barrel = scene.CreateObject("Barrel", &hull);
        barrel.LocalPosition = kBoatGunAt;
        AddSprite(barrel, art ? art->BoatBarrel : std::nullopt, {1.0f - kBarrelPivot / kBarrelWidth, 0.5f},
                  kUnitOrder + 1);
        scene.CreateObject("FirePos", &barrel).LocalPosition = {-(kBarrelWidth - kBarrelPivot), 0.0f, 0.0f};
        // On the hull, so the cases fly up and back whichever way it sails.
        const engine::Template ejected = effects != nullptr ? effects->EjectedShells() : engine::Template{};
        engine::SceneObject& shells =
            template_kit::AddEffect(scene, hull, effects != nullptr ? &ejected : nullptr, "ShellPs",
                                    {kBoatGunAt.x + 3.0f, kBoatGunAt.y, -0.3f});
        shells.SetLocalEulerAngles({-70.0f, 90.0f, 0.0f});
        std::vector<engine::SceneObject*> points =
            AddPoints(scene, root, {{-22, -12, 0}, {0, -12, 0}, {22, -12, 0}, {5, -2, 0}});
        engine::SceneObject* star =
            AddBossStar(scene, root, art ? art->BossStar : std::nullopt, kBoatHeight - kBoatOrigin + 12.0f);
        sortie::Boat& boat = root.AddComponent<sortie::Boat>();
        boat.BossStar = star;
        boat.CollisionPoints = std::move(points);
        boat.ShotTemplate = shell;
        boat.Wreck = wreck;
        return root;
    };
}

void NavalTemplates::Install(ObjectManager& objects, Combat*) const {
    objects.ShipTemplate = Ship();
    objects.Boat = Boat();
    // Forget anything built from the previous templates.
    objects.TemplateDict.clear();
}

}  // namespace sortie
