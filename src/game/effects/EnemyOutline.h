#pragma once
// The high-contrast outline drawn behind every enemy while the outline option is on.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace sortie {

namespace engine {
class Camera;
class DrawList;
class SceneObject;
struct DrawContext;
}  // namespace engine

class AceObject;
class ObjectManager;

// Each sprite of an enemy gets eight copies of its silhouette, in one bright colour, nudged a
// couple of pixels around it and drawn just behind it. The silhouettes are white masks of the
// sprite's texture, made once per texture, so the cost is a few extra quads per enemy.
class EnemyOutline {
public:
    static constexpr float kWidthPixels = 3.0f;  // on the 1080-pixel-high design canvas
    static constexpr engine::Color kColor{1.0f, 0.93f, 0.15f, 1.0f};
    // Masks of textures that are gone are dropped past this many.
    static constexpr size_t kMaxMasks = 256;

    // What counts as an enemy: a living, collidable object worth points that is neither the
    // player nor a shot.
    static bool IsOutlined(const AceObject& object);

    // Outlines the manager's enemies when Accessibility asks for it.
    void Collect(const ObjectManager& objects, const engine::DrawContext& context, engine::DrawList& out);
    // Outlines every active sprite under these objects, whatever the option says.
    void CollectFor(const std::vector<const engine::SceneObject*>& roots, const engine::Camera& camera,
                    engine::RectF viewport, engine::DrawList& out);

    // The white silhouette of `tex` (alpha kept), made on first use.
    const engine::Texture& MaskOf(const engine::Texture& tex);
    size_t MaskCount() const { return masks.size(); }

private:
    std::unordered_map<uint64_t, std::unique_ptr<engine::Texture>> masks;
};

}  // namespace sortie
