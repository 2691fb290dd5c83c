/*
 * Puts a theme's pictures on the sky, water and hill layers, and works out where those layers
 * stand. Update compares the theme last applied with the one the ground holds and calls Apply when
 * they differ. Apply fetches the pictures from the theme art, which lets the other themes go.
 */
#include "content/terrain/BackdropThemer.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/terrain/GroundController.h"

namespace sortie {

namespace {

constexpr float kLayerShift = -300.0f;

void Dress(engine::SceneObject* layer, const std::shared_ptr<engine::Texture>& art) {
    if (layer == nullptr)
        return;
    for (engine::SpriteRenderer* r : layer->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->SpriteRef = engine::Sprite::FromTexture(art, 1.0f, {0.0f, 0.0f});
}

}  // namespace

float NearLayerX(float viewX) {
    return viewX * 10.0f / 40.0f + kLayerShift;
}

float MiddleLayerX(float viewX) {
    return viewX * 20.0f / 40.0f + kLayerShift;
}

float FarLayerX(float viewX) {
    return viewX * 30.0f / 40.0f + kLayerShift;
}

// Undoes MiddleLayerX: a view at 1024 puts the middle layer at 212, and (212 + 300) * 2 gives 1024
// back.
float ViewXFromMiddle(float middleX) {
    return (middleX - kLayerShift) * 40.0f / 20.0f;
}

void BackdropThemer::Apply(LevelType type) {
    if (Pictures == nullptr)
        Pictures = std::make_shared<ThemeArt>();
    shown = Pictures->Use(type);
    if (shown == nullptr)
        return;
    const Backdrop& art = shown->Back;
    const engine::Sprite sky = engine::Sprite::FromTexture(art.Sky);
    // The ground controller puts its sky back on at every level; it must be this theme's.
    if (Ground != nullptr)
        Ground->Sky1 = sky;
    for (engine::Image* image : {SkyImage, SkyImage2}) {
        if (image != nullptr)
            image->SpriteRef = sky;
    }
    if (Water != nullptr) {
        if (auto* r = Water->GetComponent<engine::SpriteRenderer>())
            r->SpriteRef = engine::Sprite::FromTexture(art.Water, 1.0f, {0.0f, 1.0f});
    }
    Dress(Near, art.Near);
    Dress(Middle, art.Middle);
    Dress(Far, art.Far);
    // Set only once pictures were found, so after an unknown theme Update tries again on its next
    // call.
    applied = type;
}

void BackdropThemer::Update() {
    // An empty `applied` differs from every theme, so the first update with a ground dresses the
    // scene.
    if (Ground != nullptr && applied != Ground->Level.LevelType)
        Apply(Ground->Level.LevelType);
    if (Far != nullptr && Middle != nullptr)
        Far->LocalPosition.x = FarLayerX(ViewXFromMiddle(Middle->LocalPosition.x));
}

}  // namespace sortie
