/*
 * Makes the recipes for a wall fragment and for the explosion that throws it, and hands the
 * explosion to combat. The explosion carries the fragment recipe inside it, so installing the one
 * is enough for both.
 */
#include "content/walls/WallTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/walls/Wall.h"
#include "game/objects/walls/WallExplosion.h"

namespace sortie {

namespace {

// In front of the units, as they fly out of the house.
constexpr int kFragmentOrder = 6;

}  // namespace

engine::Template WallTemplates::Fragment() const {
    // A local copy lets the lambda capture the shared pointer instead of this, so the recipe stays
    // valid after the WallTemplates object is gone.
    auto art = Art;
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.CreateObject("Wall", parent);
        auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
        renderer.Order = kFragmentOrder;
        // Both the art set and its picture may be absent; the renderer then keeps its default
        // sprite.
        if (art && art->Fragment)
            renderer.SpriteRef = *art->Fragment;
        obj.AddComponent<Wall>();
        return obj;
    };
}

engine::Template WallTemplates::Explosion() const {
    engine::Template fragment = Fragment();
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& obj = scene.CreateObject("WallExplosion", parent);
        obj.AddComponent<WallExplosion>().Wall = fragment;
        return obj;
    };
}

void WallTemplates::Install(ObjectManager&, Combat* combat) const {
    if (combat != nullptr)
        combat->WallExplosionTemplate = Explosion();
}

}  // namespace sortie
