#pragma once
// Screen-space quads of one frame, sorted for drawing, and the collector of sprite quads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace sortie::engine {

class Scene;
class Camera;

// Pos in screen pixels (origin top-left, y down). Uv 0..1 across the whole texture as the
// backend holds it after its row flip: u rightward, v downward from the texture's top row
// (row Height() − 1).
struct Vertex {
    Vec2 Pos;
    Vec2 Uv;
    Color Col = Color::White();
};

inline constexpr int kLayerWorld = 0;
inline constexpr int kLayerUi = 1;

// One quad: corners top-left, top-right, bottom-right, bottom-left of the image (mirroring
// and rotation may move them anywhere on screen). The texture must outlive the frame.
struct DrawItem {
    const Texture* Tex = nullptr;  // nullptr = solid colour
    std::array<Vertex, 4> V{};
    int Layer = kLayerWorld;
    float Depth = 0.0f;  // larger is further away, drawn first
    int Order = 0;
    uint64_t Seq = 0;  // insertion order, set by Add
    // Screen pixels outside this rectangle are not drawn (scroll areas).
    std::optional<RectF> Clip;
};

// Sort: layer, then depth (far first), then order, then insertion.
class DrawList {
public:
    // Stamps the insertion sequence. A NaN depth is taken as 0 so the sort stays well defined.
    void Add(const DrawItem& item);
    // An axis-aligned quad; uv is the texture area (x, y = top-left in Uv space, w, h).
    void AddQuad(const Texture* tex, RectF screenRect, RectF uv, Color col, int layer = kLayerWorld,
                 float depth = 0.0f, int order = 0);
    // Any four corners (tl, tr, br, bl of the image) with their texture coordinates.
    void AddQuad(const Texture* tex, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                 Color col, int layer = kLayerWorld, float depth = 0.0f, int order = 0);
    // A solid-colour rectangle.
    void AddRect(RectF screenRect, Color col, int layer = kLayerWorld, float depth = 0.0f, int order = 0);

    void Sort();
    const std::vector<DrawItem>& Items() const { return items; }
    size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    void Clear();

private:
    std::vector<DrawItem> items;
    uint64_t nextSeq = 0;
};

// Uv coordinates (tl, tr, br, bl) of a texture region given in texture pixels with y up.
std::array<Vec2, 4> RegionUvs(const Texture& tex, RectI region);

class SpriteRenderer;

// Where one sprite lands on screen: corners tl, tr, br, bl of the image, and its depth.
struct SpriteQuad {
    std::array<Vec2, 4> Corners;
    float Depth = 0.0f;
};

// The quad of one enabled renderer with a sprite, as CollectSprites places it; none when it is
// switched off, empty, squashed to nothing or entirely outside the viewport.
std::optional<SpriteQuad> PlaceSprite(const SpriteRenderer& renderer, const Camera& camera, RectF viewport);

// Adds a quad for every enabled SpriteRenderer of an active object: the sprite's region
// around its pivot, flipped, scaled and turned by the object's full 3-D world transform and
// projected orthographically (z dropped), tinted, at depth = world z. Quads entirely outside
// the viewport are skipped. Does not sort.
void CollectSprites(Scene& scene, const Camera& camera, RectF viewport, DrawList& out);

}  // namespace sortie::engine
