/*
 * Small helpers that add sprites, markers, hit points and effects to an object under construction.
 * They tolerate missing art or recipes by still creating the object, so callers get a valid
 * reference or pointer and need no branch of their own.
 */
#include "content/world/TemplateKit.h"

#include "engine/render/SpriteRenderer.h"

namespace sortie::template_kit {

engine::Sprite Pivoted(const engine::Sprite& sprite, engine::Vec2 pivot) {
    // Works on a copy, so art shared between several recipes keeps its own pivot.
    engine::Sprite out = sprite;
    out.Pivot = pivot;
    return out;
}

engine::Sprite Pivoted(const OptSprite& sprite, engine::Vec2 pivot) {
    return sprite ? Pivoted(*sprite, pivot) : engine::Sprite{};
}

engine::SpriteRenderer& AddSprite(engine::SceneObject& obj, const OptSprite& sprite, engine::Vec2 pivot,
                                  int order) {
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    renderer.Order = order;
    // The renderer is returned even without a sprite, so a caller can still set it up.
    if (sprite)
        renderer.SpriteRef = Pivoted(*sprite, pivot);
    return renderer;
}

engine::SceneObject* AddBossStar(engine::Scene& scene, engine::SceneObject& parent, const OptSprite& star,
                                 float y, int order) {
    engine::SceneObject& marker = scene.CreateObject("BossStar", &parent);
    marker.LocalPosition = {0.0f, y, -0.2f};
    AddSprite(marker, star, {0.5f, 0.5f}, order);
    marker.SetActive(false);
    return &marker;
}

// The returned pointers keep the order of the positions, so index i matches at[i].
std::vector<engine::SceneObject*> AddPoints(engine::Scene& scene, engine::SceneObject& parent,
                                            const std::vector<engine::Vec3>& at) {
    std::vector<engine::SceneObject*> points;
    for (const engine::Vec3 p : at) {
        engine::SceneObject& point = scene.CreateObject("CollisionPoint", &parent);
        point.LocalPosition = p;
        points.push_back(&point);
    }
    return points;
}

engine::SceneObject& AddEffect(engine::Scene& scene, engine::SceneObject& parent,
                               const engine::Template* recipe, const std::string& name, engine::Vec3 at) {
    engine::SceneObject& fx =
        recipe != nullptr ? scene.Instantiate(*recipe, &parent) : scene.CreateObject(name, &parent);
    // Replaces whatever name the recipe gave its object, so both branches end up with the same
    // name.
    fx.Name = name;
    fx.LocalPosition = at;
    return fx;
}

}  // namespace sortie::template_kit
