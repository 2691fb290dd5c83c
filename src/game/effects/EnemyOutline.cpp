/*
 * Draws a coloured rim around enemies by placing eight shifted silhouettes behind each of their
 * sprites. Collect chooses the objects and passes their scene roots to CollectFor, which places
 * the sprites, tints the copies and adds them to the draw list. The silhouettes come from MaskOf,
 * which turns a texture into a white copy and caches it by the texture's Id.
 */
#include "game/effects/EnemyOutline.h"

#include <array>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/Accessibility.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

using engine::Vec2;

// Objects without positive Points get no outline, nor do projectiles, the player, the dead or
// anything inactive in the scene.
bool EnemyOutline::IsOutlined(const AceObject& object) {
    return object.State != ObjectState::Dead && object.Points > 0 && !object.IsProjectile() &&
           !object.IsKindOf(ObjectKind::Player) && object.Object().ActiveInHierarchy();
}

void EnemyOutline::Collect(const ObjectManager& objects, const engine::DrawContext& context,
                           engine::DrawList& out) {
    // The option is read on every call, so switching it takes effect at the next collection, and
    // no list is built while it is off.
    if (!Accessibility::Current.OutlineMode)
        return;
    std::vector<const engine::SceneObject*> roots;
    for (const AceObject* o : objects.CollisionObjects()) {
        if (o != nullptr && IsOutlined(*o))
            roots.push_back(&o->Object());
    }
    CollectFor(roots, context.Cam, context.Viewport, out);
}

void EnemyOutline::CollectFor(const std::vector<const engine::SceneObject*>& roots, const engine::Camera& camera,
                              engine::RectF viewport, engine::DrawList& out) {
    // The width is given for a viewport 1080 high and scales with the height, so a viewport of
    // 2160 doubles it and the rim keeps its proportion to the picture.
    const float width = kWidthPixels * viewport.h / 1080.0f;
    // 0.7071 is about one over the square root of two, which puts the diagonal copies at the same
    // distance as the straight ones and keeps the rim even.
    const float d = width * 0.7071f;
    const std::array<Vec2, 8> nudges = {Vec2{width, 0.0f}, Vec2{-width, 0.0f}, Vec2{0.0f, width},
                                        Vec2{0.0f, -width}, Vec2{d, d},         Vec2{-d, d},
                                        Vec2{d, -d},        Vec2{-d, -d}};
    for (const engine::SceneObject* root : roots) {
        // Each sprite under the root gets its own rim, so an enemy built from several parts is
        // outlined part by part.
        for (const engine::SpriteRenderer* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
            const std::optional<engine::SpriteQuad> quad = engine::PlaceSprite(*renderer, camera, viewport);
            if (!quad)
                continue;
            const engine::Sprite& sprite = renderer->SpriteRef;
            const engine::Texture& mask = MaskOf(*sprite.Tex);
            // The mask has the same size as the source texture, so the sprite's region picks out
            // the same pixels in it.
            const std::array<Vec2, 4> uvs = engine::RegionUvs(mask, sprite.Region);
            engine::Color col = kColor;
            // The rim fades along with a sprite that is partly transparent.
            col.a *= renderer->Tint.a;
            for (const Vec2 nudge : nudges) {
                std::array<Vec2, 4> corners = quad->Corners;
                for (Vec2& c : corners) c = c + nudge;
                // Before every sprite at the same depth, so the enemy itself covers the middle.
                out.AddQuad(&mask, corners, uvs, col, engine::kLayerWorld, quad->Depth,
                            std::numeric_limits<int>::min());
            }
        }
    }
}

// The mask is built pixel by pixel on the first request for an Id, and later requests reuse it.
const engine::Texture& EnemyOutline::MaskOf(const engine::Texture& tex) {
    const auto found = masks.find(tex.Id());
    if (found != masks.end())
        return *found->second;
    if (masks.size() >= kMaxMasks)
        masks.clear();
    auto mask = std::make_unique<engine::Texture>(tex.Width(), tex.Height());
    // Copies the source's smoothing so that the silhouette's edge is sampled like the sprite's
    // own.
    mask->Smooth = tex.Smooth;
    for (int y = 0; y < tex.Height(); ++y) {
        for (int x = 0; x < tex.Width(); ++x) {
            const float alpha = tex.GetPixel(x, y).a;
            // Only the alpha is carried over. With the colour set to white, the outline colour
            // alone decides the look, whatever the sprite's own colours, and soft edges stay soft.
            if (alpha > 0.0f)
                mask->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return *masks.emplace(tex.Id(), std::move(mask)).first->second;
}

}  // namespace sortie
