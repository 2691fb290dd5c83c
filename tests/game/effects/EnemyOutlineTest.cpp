/*
 * Covers the outline around enemies in three stages: a white mask derived from a texture, the
 * shifted copies of a sprite's quad that CollectFor adds to a draw list, and the choice of objects
 * that Collect makes from a whole world. The first two stages need only a texture or a small
 * scene. The last one also depends on the shared Accessibility::Current, which the test switches
 * on for a single call and then resets.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "../objects/projectiles/ProjectileWorld.h"
#include "engine/app/Engine.h"
#include "game/effects/Accessibility.h"
#include "game/effects/EnemyOutline.h"

namespace sortie {
namespace {

using engine::Color;
using engine::Vec2;

// A 4 × 2 texture whose left half is opaque red, one half-transparent pixel and the rest clear.
std::shared_ptr<engine::Texture> Art() {
    auto tex = std::make_shared<engine::Texture>(4, 2);
    for (int y = 0; y < 2; ++y) {
        tex->SetPixel(0, y, Color(1.0f, 0.0f, 0.0f, 1.0f));
        tex->SetPixel(1, y, Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // The half-transparent pixel shows whether the mask carries alpha over as it is; a mask that
    // rounded alpha to clear or solid would fail here.
    tex->SetPixel(2, 0, Color(0.0f, 0.0f, 1.0f, 0.5f));
    return tex;
}

TEST(EnemyOutline, MaskIsAWhiteSilhouetteMadeOncePerTexture) {
    EnemyOutline outline;
    const auto tex = Art();
    // The mask is held by reference, so the second call is compared by address: equal pixels in a
    // fresh texture would not be enough.
    const engine::Texture& mask = outline.MaskOf(*tex);
    EXPECT_EQ(&outline.MaskOf(*tex), &mask);
    EXPECT_EQ(outline.MaskCount(), 1u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color src = tex->GetPixel(x, y);
            const Color m = mask.GetPixel(x, y);
            // The tolerance is one step of an 8-bit channel, since 0.5 × 255 = 127.5 falls between
            // two byte values.
            EXPECT_NEAR(m.a, src.a, 1.0f / 255.0f) << x << "," << y;
            // Colour matters only where something shows, so the mask's colour under fully clear
            // pixels is left open.
            if (src.a > 0.0f) {
                EXPECT_EQ(m.r, 1.0f);
                EXPECT_EQ(m.g, 1.0f);
                EXPECT_EQ(m.b, 1.0f);
            }
        }
    }
}

// Eight silhouettes in the outline colour around the sprite's own quad, all before the sprite
// at its depth; a switched-off sprite or one under an inactive object gets none.
TEST(EnemyOutline, SurroundsEachVisibleSpriteBehindIt) {
    engine::Scene scene;
    engine::SceneObject& enemy = scene.CreateObject("Tank");
    enemy.LocalPosition = engine::Vec3(10.0f, 20.0f, 3.0f);
    auto& body = enemy.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(Art(), 0.1f), 5);
    // The outline has to fade along with its sprite: this alpha is expected again in the outline's
    // vertices below, while red comes from kColor.
    body.Tint.a = 0.5f;
    // Only the parent is handed to CollectFor, which looks through the children as well. This
    // child would bring the count to 16 if its inactive state were ignored.
    engine::SceneObject& hidden = scene.CreateObject("Hidden", &enemy);
    hidden.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(Art(), 0.1f));
    hidden.SetActive(false);

    engine::Camera camera;
    camera.Position = engine::Vec3(0.0f, 0.0f, -10.0f);
    const engine::RectF viewport = camera.ViewportFor(1920, 1080);
    EnemyOutline outline;
    engine::DrawList list;
    outline.CollectFor({&enemy}, camera, viewport, list);

    // PlaceSprite gives the quad the sprite itself would occupy, which is the reference for
    // measuring how far each copy was moved.
    const std::optional<engine::SpriteQuad> quad = engine::PlaceSprite(body, camera, viewport);
    ASSERT_TRUE(quad.has_value());
    ASSERT_EQ(list.Size(), 8u);
    float maxNudge = 0.0f;
    for (const engine::DrawItem& item : list.Items()) {
        EXPECT_EQ(item.Tex, &outline.MaskOf(*body.SpriteRef.Tex));
        EXPECT_EQ(item.Order, std::numeric_limits<int>::min());
        EXPECT_EQ(item.Depth, quad->Depth);
        EXPECT_EQ(item.V[0].Col.r, EnemyOutline::kColor.r);
        EXPECT_EQ(item.V[0].Col.a, 0.5f);
        // A copy must be shifted as a whole, not enlarged: the offset found at the first corner
        // has to hold at the other three.
        const Vec2 nudge = item.V[0].Pos - quad->Corners[0];
        for (size_t i = 1; i < 4; ++i) {
            EXPECT_NEAR(item.V[i].Pos.x - quad->Corners[i].x, nudge.x, 1e-3f);
            EXPECT_NEAR(item.V[i].Pos.y - quad->Corners[i].y, nudge.y, 1e-3f);
        }
        // Adding both axes singles out the diagonal copies. For a width w a straight copy gives w,
        // a diagonal one 2 × 0.7071 × w, about 1.41 w; diagonals moved by the full width on both
        // axes would give 2 w and fail.
        maxNudge = std::max(maxNudge, std::abs(nudge.x) + std::abs(nudge.y));
    }
    // Three design pixels out, straight or diagonally.
    EXPECT_NEAR(maxNudge, 2.0f * 0.7071f * EnemyOutline::kWidthPixels, 0.01f);

    body.Enabled = false;
    // A fresh list keeps the eight items of the first call out of the count.
    engine::DrawList none;
    outline.CollectFor({&enemy}, camera, viewport, none);
    EXPECT_TRUE(none.Empty());
}

// Living enemies worth points are outlined while the option is on; the dead, the worthless,
// shots and the player never are.
TEST(EnemyOutline, OnlyLivingEnemiesAndOnlyWhileTheOptionIsOn) {
    projectiles_test::ProjectileWorld world;
    const auto art = Art();
    // Returns the object it was given, so that it can wrap AddTarget in one expression.
    auto withSprite = [&](AceObject& o) -> AceObject& {
        o.Object().AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(art, 0.1f));
        return o;
    };
    const float y = world.Surface() + 20.0f;
    // The tank keeps what AddTarget sets, and the two targets after it each change a single field,
    // so a refusal can be traced to that field.
    AceObject& tank = withSprite(world.AddTarget({1250.0f, y, 0.0f}));
    AceObject& dead = withSprite(world.AddTarget({1260.0f, y, 0.0f}));
    dead.State = ObjectState::Dead;
    AceObject& worthless = withSprite(world.AddTarget({1270.0f, y, 0.0f}));
    worthless.Points = 0;
    EXPECT_TRUE(EnemyOutline::IsOutlined(tank));
    EXPECT_FALSE(EnemyOutline::IsOutlined(dead));
    EXPECT_FALSE(EnemyOutline::IsOutlined(worthless));
    EXPECT_FALSE(EnemyOutline::IsOutlined(*world.player));

    engine::Camera camera;
    camera.Position = engine::Vec3(1250.0f, y, -10.0f);
    const engine::RectF viewport = camera.ViewportFor(1920, 1080);
    const engine::DrawContext ctx{camera, viewport, 1920, 1080};
    EnemyOutline outline;
    engine::DrawList off;
    outline.Collect(*world.manager, ctx, off);
    EXPECT_TRUE(off.Empty());
    Accessibility::Current.OutlineMode = true;
    engine::DrawList on;
    outline.Collect(*world.manager, ctx, on);
    // The option is shared by the whole process, so it is put back before the check, whatever the
    // outcome.
    Accessibility::Reset();
    // One tank times eight copies. The dead and the worthless target carry sprites as well and
    // must add nothing.
    EXPECT_EQ(on.Size(), 8u);
}

}  // namespace
}  // namespace sortie
