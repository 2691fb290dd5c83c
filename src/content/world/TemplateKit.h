#pragma once
// The building blocks the unit families' recipes share: pivoted sprites, hit points, the boss
// star, pooled shots and effects that fall back to empty objects without an effect set.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/objects/ground/Shot.h"

namespace sortie::engine {
class SpriteRenderer;
}

namespace sortie::template_kit {

using OptSprite = std::optional<engine::Sprite>;

// Ground units, vessels and infantry draw in front of the terrain's decoration, behind aircraft.
constexpr int kUnitOrder = 5;

engine::Sprite Pivoted(const engine::Sprite& sprite, engine::Vec2 pivot);
// An empty sprite when there is none.
engine::Sprite Pivoted(const OptSprite& sprite, engine::Vec2 pivot);

// A renderer at `order`, drawing the sprite pivoted (nothing without one).
engine::SpriteRenderer& AddSprite(engine::SceneObject& obj, const OptSprite& sprite, engine::Vec2 pivot,
                                  int order = kUnitOrder);

// The boss marker `y` above the unit, drawn at `order`, hidden until it becomes the boss.
engine::SceneObject* AddBossStar(engine::Scene& scene, engine::SceneObject& parent, const OptSprite& star,
                                 float y, int order = kUnitOrder + 3);

// Children named "CollisionPoint" at the given local positions, in order.
std::vector<engine::SceneObject*> AddPoints(engine::Scene& scene, engine::SceneObject& parent,
                                            const std::vector<engine::Vec3>& at);

// An effect from `recipe` under `name` at `at`, or an empty object of that name without one.
engine::SceneObject& AddEffect(engine::Scene& scene, engine::SceneObject& parent,
                               const engine::Template* recipe, const std::string& name, engine::Vec3 at);

// A shot fired often: tagged with its name so removed ones wait switched off for the next, its
// sprite (the art's `sprite`, read when it is made) centred just in front of the units.
template <class Art>
engine::Template PooledShot(std::string name, std::shared_ptr<const Art> art, OptSprite Art::*sprite) {
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(name, parent);
        root.Tag = name;
        AddSprite(root, art ? (*art).*sprite : std::nullopt, {0.5f, 0.5f}, kUnitOrder + 1);
        root.AddComponent<Shot>();
        return root;
    };
}

}  // namespace sortie::template_kit
