/*
 * Packs the decoration sprites and their tuning into templates, closures that build a fresh object
 * in whatever scene they are given. Palms and trees share one recipe and houses another, while the
 * ash flake has its own. Install hands the finished set to the object manager and, when there is
 * one, the combat system.
 */
#include "content/decor/DecorTemplates.h"

#include <initializer_list>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/decor/Ashes.h"
#include "game/objects/decor/Tree.h"

namespace sortie {

namespace {

// Trees stand behind the units; flakes drift in front of them.
constexpr int kTreeOrder = 3;
constexpr int kAshOrder = 7;

// Sprite heights; the object's point is the foot of the trunk.
constexpr float kPalmHeight = 56.0f;
constexpr float kTreeHeight = 48.0f;

engine::Template TreeRecipe(std::optional<engine::Sprite> sprite, const char* name, float height, float root,
                            std::vector<engine::Vec3> points) {
    // The template runs long after this call, so it keeps its own copies of the sprite and the
    // points. Only the pointer of the name is copied, so pass a string literal or other text that
    // outlives the template.
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.CreateObject(name, parent);
        auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
        renderer.Order = kTreeOrder;
        if (sprite) {
            renderer.SpriteRef = *sprite;
            // The pivot is a fraction of the sprite: 3 / 56 is about 0.054 for a palm, which puts
            // the object's point 3 units above the picture's lower edge.
            renderer.SpriteRef.Pivot = {0.5f, root / height};
        }
        std::vector<engine::SceneObject*> markers;
        for (const engine::Vec3 p : points) {
            engine::SceneObject& point = scene.CreateObject("CollisionPoint", &obj);
            // Relative to the tree, so the hit points follow it wherever it is placed. They are
            // made even without a sprite.
            point.LocalPosition = p;
            markers.push_back(&point);
        }
        sortie::Tree& tree = obj.AddComponent<sortie::Tree>();
        tree.CollisionPoints = std::move(markers);
        // Scenery pays nothing and is no enemy left behind.
        tree.Points = 0;
        return obj;
    };
}

engine::Template HouseRecipe(std::optional<engine::Sprite> sprite, const char* name) {
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.CreateObject(name, parent);
        auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
        if (sprite) {
            renderer.SpriteRef = *sprite;
            renderer.SpriteRef.Pivot = {0.5f, 0.0f};
        }
        return obj;
    };
}

}  // namespace

engine::Template DecorTemplates::Palm1() const {
    // The sprite is copied here, so replacing Art later does not change a template already built.
    return TreeRecipe(Art ? Art->Palm1 : std::nullopt, "Palm1", kPalmHeight, 3.0f,
                      {{0, 10, 0}, {-2, 26, 0}, {-3, 40, 0}});
}

engine::Template DecorTemplates::Palm2() const {
    return TreeRecipe(Art ? Art->Palm2 : std::nullopt, "Palm2", kPalmHeight, 3.0f,
                      {{0, 10, 0}, {2, 26, 0}, {4, 42, 0}});
}

engine::Template DecorTemplates::Tree() const {
    return TreeRecipe(Art ? Art->Tree : std::nullopt, "Tree", kTreeHeight, 3.0f,
                      {{0, 8, 0}, {0, 28, 0}, {-9, 32, 0}, {9, 32, 0}});
}

engine::Template DecorTemplates::Ash() const {
    // Copying the member to a local lets the closure hold the shared pointer instead of this, so
    // the art stays alive even after the DecorTemplates is gone.
    auto art = Art;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.CreateObject("Ashes", parent);
        auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
        renderer.Order = kAshOrder;
        if (art && art->Ash)
            renderer.SpriteRef = *art->Ash;
        Ashes& flake = obj.AddComponent<Ashes>();
        flake.sprite = &renderer;
        return obj;
    };
}

engine::Template DecorTemplates::House1() const {
    return HouseRecipe(Art ? Art->House1 : std::nullopt, "House1");
}

engine::Template DecorTemplates::House2() const {
    return HouseRecipe(Art ? Art->House2 : std::nullopt, "House2");
}

void DecorTemplates::Install(ObjectManager& objects, Combat* combat) const {
    objects.Decor.Palm1 = Palm1();
    objects.Decor.Palm2 = Palm2();
    objects.Decor.Tree = Tree();
    objects.Decor.House1 = House1();
    objects.Decor.House2 = House2();
    // Forget anything built from the previous templates.
    objects.TemplateDict.clear();
    // The flake goes to the combat system and not into the decoration set, so without one it is
    // not built.
    if (combat != nullptr)
        combat->AshesTemplate = Ash();
}

}  // namespace sortie
