/*
 * Gathers quads and puts them in drawing order. PlaceSprite works out where a sprite lands on
 * screen or rejects it, and CollectSprites passes the accepted ones to AddQuad. The AddQuad and
 * AddRect calls end in Add, which stamps the sequence number that settles ties in Sort. Add
 * appends without regard to order, so Sort has to run after the last addition.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace sortie::engine {

void DrawList::Add(const DrawItem& item) {
    // A NaN depth would count as equal to every other depth in the sort's comparison and break the
    // consistent ordering that stable_sort requires.
    DrawItem& added = items.emplace_back(item);
    if (std::isnan(added.Depth))
        added.Depth = 0.0f;
    added.Seq = nextSeq++;
}

void DrawList::AddQuad(const Texture* tex, RectF screenRect, RectF uv, Color col, int layer, float depth,
                       int order) {
    const float x1 = screenRect.x + screenRect.w;
    const float y1 = screenRect.y + screenRect.h;
    const float u1 = uv.x + uv.w;
    const float v1 = uv.y + uv.h;
    // Corners and uvs must run in the same order, here top-left, top-right, bottom-right,
    // bottom-left with y down, because they are paired by index.
    AddQuad(tex,
            {Vec2{screenRect.x, screenRect.y}, Vec2{x1, screenRect.y}, Vec2{x1, y1}, Vec2{screenRect.x, y1}},
            {Vec2{uv.x, uv.y}, Vec2{u1, uv.y}, Vec2{u1, v1}, Vec2{uv.x, v1}}, col, layer, depth, order);
}

void DrawList::AddQuad(const Texture* tex, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                       Color col, int layer, float depth, int order) {
    DrawItem item;
    item.Tex = tex;
    for (size_t i = 0; i < 4; ++i) item.V[i] = {corners[i], uvs[i], col};
    item.Layer = layer;
    item.Depth = depth;
    item.Order = order;
    Add(item);
}

void DrawList::AddRect(RectF screenRect, Color col, int layer, float depth, int order) {
    AddQuad(nullptr, screenRect, RectF{0.0f, 0.0f, 1.0f, 1.0f}, col, layer, depth, order);
}

void DrawList::Sort() {
    // Lower layers come first, then larger depths, so within a layer an item at depth 5 is drawn
    // before, and thus beneath, one at depth 2. Order only matters at exactly equal depth.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Layer != b.Layer)
            return a.Layer < b.Layer;
        if (a.Depth != b.Depth)
            return a.Depth > b.Depth;
        if (a.Order != b.Order)
            return a.Order < b.Order;
        return a.Seq < b.Seq;
    });
}

void DrawList::Clear() {
    items.clear();
    nextSeq = 0;
}

// In a texture 64 high, a region with y 48 and height 16 gets vTop 0 and vBottom 0.25. A texture
// without size gives all-zero uvs instead of a division by zero.
std::array<Vec2, 4> RegionUvs(const Texture& tex, RectI region) {
    if (tex.Width() <= 0 || tex.Height() <= 0)
        return {};
    const float w = static_cast<float>(tex.Width());
    const float h = static_cast<float>(tex.Height());
    const float u0 = static_cast<float>(region.x) / w;
    const float u1 = static_cast<float>(region.x + region.w) / w;
    // Texture rows count up from the bottom; Uv rows count down from the top.
    const float vTop = static_cast<float>(tex.Height() - region.y - region.h) / h;
    const float vBottom = static_cast<float>(tex.Height() - region.y) / h;
    return {Vec2{u0, vTop}, Vec2{u1, vTop}, Vec2{u1, vBottom}, Vec2{u0, vBottom}};
}

// Yields nothing for a disabled renderer, an empty sprite, a quad without area or one outside the
// viewport, so callers need no checks of their own.
std::optional<SpriteQuad> PlaceSprite(const SpriteRenderer& renderer, const Camera& camera, RectF viewport) {
    if (!renderer.Enabled)
        return std::nullopt;
    const Sprite& sprite = renderer.SpriteRef;
    if (sprite.Empty())
        return std::nullopt;

    const Vec2 size = sprite.SizeUnits();
    // The pivot is a fraction of the size and becomes the local origin: width 100 with pivot 0.25
    // spans -25 to 75.
    float left = -sprite.Pivot.x * size.x;
    float right = left + size.x;
    float bottom = -sprite.Pivot.y * size.y;
    float top = bottom + size.y;
    // Mirroring about the pivot keeps the image's corners on their vertices.
    if (renderer.FlipX) {
        // The same sprite flipped has left 25 and right -75. Left is now the greater value on
        // purpose: the uvs stay as they are and the image appears mirrored.
        left = -left;
        right = -right;
    }
    if (renderer.FlipY) {
        bottom = -bottom;
        top = -top;
    }

    // The object's world transform is affine: its origin and two axis images place every corner.
    const SceneObject& object = renderer.Object();
    const Vec3 origin = object.TransformPoint({0.0f, 0.0f, 0.0f});
    const Vec3 axisX = object.TransformPoint({1.0f, 0.0f, 0.0f}) - origin;
    const Vec3 axisY = object.TransformPoint({0.0f, 1.0f, 0.0f}) - origin;
    const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};

    std::array<Vec2, 4> screen;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 world = origin + axisX * local[i].x + axisY * local[i].y;
        screen[i] = camera.WorldToViewport(world.XY(), viewport);
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    // Also drops quads squashed to nothing (a roll of 90°) and NaN positions.
    if (!(maxX > minX && maxY > minY))
        return std::nullopt;
    // Tests the bounding box, so a rotated sprite can pass with only an empty corner of its box in
    // view. A box that merely touches the edge is dropped.
    if (!(maxX > viewport.x && minX < viewport.x + viewport.w && maxY > viewport.y &&
          minY < viewport.y + viewport.h)) {
        return std::nullopt;
    }
    // The whole quad takes the depth of the object's origin, even when a tilt puts its corners at
    // different z.
    return SpriteQuad{screen, origin.z};
}

void CollectSprites(Scene& scene, const Camera& camera, RectF viewport, DrawList& out) {
    for (SpriteRenderer* renderer : scene.FindComponents<SpriteRenderer>()) {
        const std::optional<SpriteQuad> quad = PlaceSprite(*renderer, camera, viewport);
        if (!quad)
            continue;
        const Sprite& sprite = renderer->SpriteRef;
        // Dereferencing Tex relies on PlaceSprite having turned away empty sprites.
        out.AddQuad(sprite.Tex.get(), quad->Corners, RegionUvs(*sprite.Tex, sprite.Region), renderer->Tint,
                    kLayerWorld, quad->Depth, renderer->Order);
    }
}

}  // namespace sortie::engine
