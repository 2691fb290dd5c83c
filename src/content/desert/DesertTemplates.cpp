/*
 * Produces the templates for the desert gun, its flak, the houses and the tank. Each method
 * captures shared art and effects and returns a recipe that, when run, creates a root, hangs
 * sprites and marker points under it, then adds the behaviour component and hands it those
 * children. Shell templates are built once per gun or tank template and shared by the units made
 * from it. Install puts the finished templates into the object manager, so Art, Effects and Ground
 * have to be set before it is called.
 */
#include "content/desert/DesertTemplates.h"

#include <string>

#include "content/effects/EffectTemplates.h"
#include "content/ground/GroundArt.h"
#include "content/ground/GroundTemplates.h"
#include "content/world/TemplateKit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Enums.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/desert/AAShot.h"
#include "game/objects/desert/AAgun.h"
#include "game/objects/desert/DesertTank.h"
#include "game/objects/desert/House.h"

namespace sortie {

namespace {

using template_kit::AddPoints;
using template_kit::AddSprite;
using template_kit::kUnitOrder;
using template_kit::Pivoted;

// Rebels at windows stand behind the facade.
constexpr int kRoomOrder = -1;

// Missing ground art becomes an empty sprite here, so callers can pass a null pointer.
engine::SceneObject* AddBossStar(engine::Scene& scene, engine::SceneObject& parent, const GroundArt* ground,
                                 float y) {
    return template_kit::AddBossStar(scene, parent, ground != nullptr ? ground->BossStar : std::nullopt, y);
}

// The explosion effect under a tag, so the object manager reuses finished copies.
engine::Template Pooled(engine::Template recipe, std::string tag) {
    // An empty recipe stays empty instead of being wrapped, which lets the caller test the result
    // before using it.
    if (!recipe)
        return nullptr;
    return [recipe = std::move(recipe), tag = std::move(tag)](engine::Scene& scene,
                                                              engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& made = recipe(scene, parent);
        made.Tag = tag;
        return made;
    };
}

// Gun layout, world units from the gun's foot.
constexpr engine::Vec3 kMountAt{0.0f, 11.0f, 0.0f};
// Offset of each barrel from the mount's axis: one sits at +1.6 and the other at -1.6, so they are
// 3.2 apart.
constexpr float kBarrelSpread = 1.6f;
constexpr float kGunBarrelLength = 26.0f;

// Tank layout, as the ground tank's: the hit centre 7 above the ground, the turret above it.
constexpr float kTankHeight = 18.0f;
// Height of the body's origin above the root. The sprite pivot is derived from it, so changing it
// moves the hit points, turret and art together.
constexpr float kTankShapeY = 7.0f;
constexpr engine::Vec3 kTurret{1.0f, 7.0f, 0.1f};
// Distance from the turret to the muzzle; FirePos is placed by it, so it should agree with the
// length of the barrel drawing.
constexpr float kTankBarrelLength = 26.0f;

}  // namespace

const DesertTemplates::HouseShape& DesertTemplates::HouseShapeOf(int house) {
    // Built on first use and kept for the whole run, so the returned reference stays valid. Each
    // row gives width, height, window positions, collision points and score value, in that order.
    static const HouseShape kShapes[3] = {
        {64.0f, 52.0f, {{-16, 24, 0}, {16, 24, 0}}, {{-24, 6, 0}, {0, 8, 0}, {24, 6, 0}, {0, 40, 0}}, 100},
        {80.0f, 70.0f, {{-22, 40, 0}, {22, 40, 0}},
         {{-30, 8, 0}, {0, 8, 0}, {30, 8, 0}, {0, 28, 0}, {0, 58, 0}}, 150},
        {96.0f, 84.0f, {{-28, 14, 0}, {28, 14, 0}, {-20, 52, 0}, {20, 52, 0}},
         {{-44, 6, 0}, {0, 6, 0}, {44, 6, 0}, {0, 34, 0}, {-44, 40, 0}, {44, 40, 0}, {0, 72, 0}}, 200},
    };
    // Numbers outside 1 to 3 fall back to the first row: 3 reads index 2, while 0 or 7 reads index
    // 0.
    return kShapes[house >= 1 && house <= 3 ? house - 1 : 0];
}

engine::Template DesertTemplates::AAShot() const {
    auto art = Art;
    // Stays null without effects, or when the effect recipe is empty; the shell is then built with
    // no burst.
    std::shared_ptr<const engine::Template> burst;
    if (Effects != nullptr) {
        if (engine::Template effect = Pooled(Effects->Explosion(ExplosionType::AA), "AABurst"))
            burst = std::make_shared<const engine::Template>(std::move(effect));
    }
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("AAShot", parent);
        // Fired in pairs all level long: removed shells wait switched off for the next.
        root.Tag = "AAShot";
        AddSprite(root, art ? art->AAShot : std::nullopt, {0.5f, 0.5f}, kUnitOrder + 2);
        // Shells from this template share one burst recipe rather than each holding a copy.
        root.AddComponent<sortie::AAShot>().Explosion = burst;
        return root;
    };
}

engine::Template DesertTemplates::AAGun() const {
    auto art = Art;
    auto ground = Ground;
    // Made outside the lambda, so building a gun does not build the shell template again.
    const auto shot = std::make_shared<const engine::Template>(AAShot());
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("AAGun", parent);
        engine::SceneObject& base = scene.CreateObject("Base", &root);
        base.LocalPosition = {0.0f, -2.0f, 0.0f};
        // On a sprite 14 units high this pivot lies 1 above the bottom edge; with the base at -2,
        // the art reaches down to -3, below the gun's foot.
        AddSprite(base, art ? art->AAGunBase : std::nullopt, {0.5f, 1.0f / 14.0f});
        engine::SceneObject& gunner = scene.CreateObject("Gunner", &root);
        gunner.LocalPosition = {9.0f, 5.0f, 0.1f};
        // Drawing order runs from the gunner at the back, through the barrels, to the mount in
        // front, which hides the breeches.
        AddSprite(gunner, art ? art->AAGunGunner : std::nullopt, {0.5f, 0.0f}, kUnitOrder - 1);
        engine::SceneObject& mount = scene.CreateObject("BarrelMount", &root);
        mount.LocalPosition = kMountAt;
        AddSprite(mount, art ? art->AAGunMount : std::nullopt, {0.5f, 0.5f}, kUnitOrder + 2);
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& barrel = scene.CreateObject("Barrel" + std::to_string(i + 1), &mount);
            // The barrels are children of the mount, so turning the mount swings both and they
            // stay parallel.
            barrel.LocalPosition = {0.0f, i == 0 ? kBarrelSpread : -kBarrelSpread, 0.05f};
            // Drawn pointing left from its breech at the mount's centre.
            AddSprite(barrel, art ? art->AAGunBarrel : std::nullopt, {1.0f, 0.5f}, kUnitOrder + 1);
        }
        // Lies on the mount's axis, midway between the two barrels, and turns with them.
        scene.CreateObject("FirePos", &mount).LocalPosition = {-kGunBarrelLength, 0.0f, 0.0f};
        // The front, then the breech: bullets only hurt from the breech side.
        const std::vector<engine::SceneObject*> points = AddPoints(scene, root, {{-7, 5, 0}, {8, 5, 0}});
        engine::SceneObject* star = AddBossStar(scene, root, ground.get(), 34.0f);
        AAgun& gun = root.AddComponent<AAgun>();
        gun.CollisionPoints = points;
        gun.BossStar = star;
        gun.ShotTemplate = shot;
        return root;
    };
}

engine::Template DesertTemplates::House(int house) const {
    auto art = Art;
    auto ground = Ground;
    // Resolved once, so name, sprite and layout agree: House(7) is named House1, uses Houses[0]
    // and takes the first shape.
    const int which = house >= 1 && house <= 3 ? house : 1;
    // Copied so that the template owns its layout.
    const HouseShape shape = HouseShapeOf(which);
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("House" + std::to_string(which), parent);
        engine::SceneObject& facade = scene.CreateObject("Facade", &root);
        // Sunk a little so uneven ground does not show under the walls.
        facade.LocalPosition = {0.0f, -4.0f, 0.0f};
        AddSprite(facade, art ? art->Houses[static_cast<size_t>(which - 1)] : std::nullopt, {0.5f, 0.0f});
        // The window count comes from the shape: two for houses 1 and 2, four for house 3. Names
        // start at Window1.
        for (size_t i = 0; i < shape.Windows.size(); ++i) {
            engine::SceneObject& window = scene.CreateObject("Window" + std::to_string(i + 1), &root);
            window.LocalPosition = shape.Windows[i];
            engine::SceneObject& room = scene.CreateObject("Room", &window);
            room.LocalPosition = {0.0f, -2.0f, 0.1f};
            // The room's order puts it behind the facade, and it shows through the openings in the
            // wall.
            AddSprite(room, art ? art->HouseWindow : std::nullopt, {0.5f, 0.0f}, kRoomOrder);
        }
        const std::vector<engine::SceneObject*> points = AddPoints(scene, root, shape.CollisionPoints);
        // Ten above the roof line: 62, 80 and 94 for the three houses.
        engine::SceneObject* star = AddBossStar(scene, root, ground.get(), shape.Height + 10.0f);
        sortie::House& built = root.AddComponent<sortie::House>();
        built.CollisionPoints = points;
        built.BossStar = star;
        built.Points = shape.Points;
        return root;
    };
}

engine::Template DesertTemplates::DesertTank() const {
    auto art = Art;
    auto ground = Ground;
    // The tank fires the ground units' shell, made from the same ground art and effects as this
    // set.
    const auto shot = std::make_shared<const engine::Template>(GroundTemplates{Ground, Effects}.Shot());
    auto effects = Effects;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("DesertTank", parent);
        engine::SceneObject& body = scene.CreateObject("MainShape", &root);
        body.LocalPosition = {0.0f, kTankShapeY, 0.0f};
        // 7 / 18 is about 0.39 of the way up. With the body 7 above the root, the bottom edge of
        // an 18 unit sprite lands exactly on the ground.
        const engine::Vec2 pivot{0.5f, kTankShapeY / kTankHeight};
        AddSprite(body, art ? art->DesertTankBody : std::nullopt, pivot);
        engine::SceneObject& barrel = scene.CreateObject("Barrel", &body);
        // Relative to the body, so the turret is 7 + 7 = 14 above the ground while the tank stands
        // level.
        barrel.LocalPosition = kTurret;
        AddSprite(barrel, art ? art->DesertTankBarrel : std::nullopt, {1.0f, 0.5f});
        scene.CreateObject("FirePos", &barrel).LocalPosition = {-kTankBarrelLength, 0.0f, 0.0f};
        // On the body, so they tilt and mirror with it; clear of the muzzle at every barrel angle.
        const std::vector<engine::SceneObject*> points = AddPoints(scene, body, {{-10, -4, 0}, {10, -4, 0}, {0, 0, 0}});
        // A BurnPs child exists either way; without effects it is an empty object.
        engine::SceneObject& fire = effects != nullptr ? scene.Instantiate(effects->BurningWreck(), &root)
                                                       : scene.CreateObject("BurnPs", &root);
        // An instantiated effect brings its own name, so it is renamed to match the empty
        // stand-by.
        fire.Name = "BurnPs";
        fire.LocalPosition = {0.0f, kTankShapeY + 4.0f, -0.5f};
        // Built switched off, so a new tank does not burn.
        fire.SetActive(false);
        engine::SceneObject* star = AddBossStar(scene, root, ground.get(), kTankHeight + 14.0f);
        sortie::DesertTank& tank = root.AddComponent<sortie::DesertTank>();
        tank.CollisionPoints = points;
        tank.BossStar = star;
        tank.ShotTemplate = shot;
        // The burnt and damaged bodies take the intact body's pivot, so swapping sprites does not
        // shift the tank. A missing drawing leaves the field at its default.
        if (art && art->DesertTankBurnt)
            tank.TankBodyBurn = Pivoted(*art->DesertTankBurnt, pivot);
        if (art && art->DesertTankDamaged)
            tank.TankDamaged = Pivoted(*art->DesertTankDamaged, pivot);
        return root;
    };
}

// The flak shell has no slot here because it travels inside the gun's template. Templates capture
// the art as it is now; setting Art later needs another Install.
void DesertTemplates::Install(ObjectManager& objects, Combat*) const {
    objects.AAGunTemplate = AAGun();
    objects.HouseTemplate1 = House(1);
    objects.HouseTemplate2 = House(2);
    objects.HouseTemplate3 = House(3);
    objects.DesertTankTemplate = DesertTank();
    // Forget anything built from the previous templates.
    objects.TemplateDict.clear();
}

}  // namespace sortie
