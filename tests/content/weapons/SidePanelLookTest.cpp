#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/weapons/SidePanelArt.h"
#include "content/weapons/SidePanelLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "game/core/GameCore.h"
#include "game/hud/HpBar.h"
#include "game/weapons/SideController.h"

namespace sortie {
namespace {

// The strip's back is the skin's opaque framed panel, so the world never shows through it.
TEST(SidePanelLookTest, StripBackIsTheSkinsSolidPanel) {
    GameCore::ResetProcessState();
    engine::Canvas canvas;
    engine::Scene scene;
    SideController& side = BuildSidePanel(scene, canvas.Root(), SidePanelLayout::Panel, nullptr);
    auto* back = side.Root->FindChild<engine::Image>("Back");
    ASSERT_NE(back, nullptr);
    const engine::UiSkin& skin = canvas.Skin();
    ASSERT_TRUE(back->SpriteRef.has_value());
    EXPECT_EQ(back->SpriteRef->Tex, skin.Panel.Tex);
    EXPECT_EQ(back->Slice, skin.PanelSlice);
    EXPECT_EQ(back->Tint.a, 1.0f);
    EXPECT_EQ(back->Alpha, 1.0f);
}

// Both layouts show the skin's star beside the star count, left of it and on its line, where the
// won stars fly to; the count grows to the right, away from the star.
TEST(SidePanelLookTest, StarCountHasTheSkinsStarBesideIt) {
    for (SidePanelLayout layout : {SidePanelLayout::Panel, SidePanelLayout::Open}) {
        SCOPED_TRACE(layout == SidePanelLayout::Panel ? "panel" : "open");
        GameCore::ResetProcessState();
        engine::Canvas canvas;
        engine::Scene scene;
        SideController& side = BuildSidePanel(scene, canvas.Root(), layout, nullptr);
        auto* icon = side.Root->FindChild<engine::Image>("StarIcon");
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->SpriteRef.has_value());
        EXPECT_EQ(icon->SpriteRef->Tex, canvas.Skin().Star.Tex);
        const engine::RectF star = icon->Rect();
        const engine::RectF count = side.StarDisplayController->StarText.Root->Rect();
        EXPECT_LE(star.x + star.w, count.x);
        EXPECT_GT(star.x + star.w + 20.0f, count.x);
        EXPECT_FLOAT_EQ(star.y + star.h / 2.0f, count.y + count.h / 2.0f);
        const engine::RectF target = side.TargetStarPos->Rect();
        EXPECT_FLOAT_EQ(target.x, star.x);
        EXPECT_FLOAT_EQ(target.y, star.y);
        EXPECT_EQ(side.StarDisplayController->StarText.Front->Align, engine::TextAlign::Left);
    }
}

// The player's health bar reads as health: a heart just left of it, on its line, in both
// layouts; the heart is the art's picture when there is one, a red tile without.
TEST(SidePanelLookTest, TheHealthBarHasAHeartBesideIt) {
    auto art = std::make_shared<SidePanelArt>();
    art->HealthIcon = engine::Sprite{std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4}};
    for (SidePanelLayout layout : {SidePanelLayout::Panel, SidePanelLayout::Open}) {
        for (const bool withArt : {false, true}) {
            SCOPED_TRACE(std::string(layout == SidePanelLayout::Panel ? "panel" : "open") +
                         (withArt ? ", art" : ", no art"));
            GameCore::ResetProcessState();
            engine::Canvas canvas;
            engine::Scene scene;
            SideController& side =
                BuildSidePanel(scene, canvas.Root(), layout, withArt ? art : std::shared_ptr<SidePanelArt>());
            auto* heart = side.Root->FindChild<engine::Image>("HealthIcon");
            ASSERT_NE(heart, nullptr);
            EXPECT_EQ(heart->SpriteRef.has_value(), withArt);
            if (!withArt) {
                EXPECT_GT(heart->Tint.r, 2.0f * heart->Tint.g);
            }
            const engine::RectF icon = heart->Rect();
            const engine::RectF bar = side.HpBar->Root->Rect();
            EXPECT_LE(icon.x + icon.w, bar.x);
            EXPECT_GT(icon.x + icon.w + 20.0f, bar.x);
            EXPECT_FLOAT_EQ(icon.y + icon.h / 2.0f, bar.y + bar.h / 2.0f);
        }
    }
}

}  // namespace
}  // namespace sortie
