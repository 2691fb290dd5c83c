#include <gtest/gtest.h>

#include "content/weapons/SidePanelLayout.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "game/core/GameCore.h"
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

}  // namespace
}  // namespace sortie
