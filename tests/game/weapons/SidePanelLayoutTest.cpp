/*
 * Builds the weapon side panel on a bare canvas and scene and checks that its controls exist, stay
 * inside the area their layout allows and respond once the scene is updated. The first test takes
 * both layouts through the same checks with no art, then drives the lights, labels and visibility.
 * The second builds the open layout with marked sprites to see which control receives which one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/weapons/SidePanelArt.h"
#include "content/weapons/SidePanelLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/hud/HpBar.h"
#include "game/weapons/SideController.h"

namespace sortie {
namespace {

using W = SpecialWeapon;

TEST(SidePanelLayoutTest, BothLayoutsWireEveryControl) {
    struct Case {
        SidePanelLayout Layout;
        const char* Name;
        float MinX, MaxX;  // where the buttons may lie on the 1920-wide canvas
    };
    const Case cases[] = {
        // The strip stays within the 190 units that tap-to-fly ignores.
        {SidePanelLayout::Panel, "PanelController", 0.0f, 190.0f},
        {SidePanelLayout::Open, "OpenController", 1300.0f, 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // GameCore state is static and outlives the canvas and scene. Without a reset, the 17
        // stars stored for the first layout would still be there when the second one is built.
        GameCore::ResetProcessState();
        engine::Canvas canvas;
        engine::Scene scene;
        SideController& side = BuildSidePanel(scene, canvas.Root(), c.Layout, nullptr);
        EXPECT_EQ(side.Object().Name, c.Name);
        ASSERT_NE(side.Root, nullptr);
        for (engine::Button* b : {side.BombButton, side.BulletButton, side.NextWeaponButton}) {
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->RaycastTarget);
        }
        for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i) {
            const auto w = static_cast<W>(i);
            ASSERT_NE(side.SpecialButton(w), nullptr) << ToString(w);
            // A button exists for each special weapon, but a fresh panel shows the Rocket's alone;
            // the others are there and inactive.
            EXPECT_EQ(side.SpecialButton(w)->ActiveSelf(), w == W::Rocket) << ToString(w);
        }
        EXPECT_EQ(side.BombReloadController.Lights.size(), 5u);
        EXPECT_EQ(side.MachineGunReloadController.Lights.size(), 5u);
        EXPECT_EQ(side.SpecialReloadController.Lights.size(), 5u);
        ASSERT_NE(side.EnemyArrow, nullptr);
        ASSERT_NE(side.ScoreText, nullptr);
        ASSERT_NE(side.StarDisplayController, nullptr);
        ASSERT_NE(side.TargetStarPos, nullptr);
        ASSERT_NE(side.HpBar, nullptr);
        for (const engine::Widget* control : SidePanelBoxes(side)) {
            const engine::RectF box = control->Rect();
            // The whole box must fit, not just its corner: in the Panel layout a control at x 150
            // that is 50 wide ends at 200 and fails the limit of 190.
            EXPECT_GE(box.x, c.MinX);
            EXPECT_LE(box.x + box.w, c.MaxX);
            EXPECT_GE(box.y, 0.0f);
            EXPECT_LE(box.y + box.h, 1080.0f);
        }

        // The panel runs: lights follow the belt, the score and star labels take their texts.
        scene.UpdateAll();
        side.MachineGunReloadController.SetMaxCapacity(5);
        // With 2 of 5 rounds loaded, Lights[1], the second light, must be green after the next
        // update.
        side.MachineGunReloadController.SetCapacity(2);
        scene.UpdateAll();
        EXPECT_EQ(side.MachineGunReloadController.Lights[1]->State(), LightController::LightState::Green);
        EXPECT_FALSE(side.EnemyArrow->ActiveSelf());
        GameCore::PersistantState.NumStars = 17;
        side.OnPersistantStateChanged(GameCore::PersistantState);
        EXPECT_EQ(side.StarDisplayController->StarText.Text, "17");
        side.Show(false);
        EXPECT_FALSE(side.Root->ActiveSelf());
        GameCore::ResetProcessState();
    }
}

TEST(SidePanelLayoutTest, ArtGoesToTheButtonsAndLights) {
    auto art = std::make_shared<SidePanelArt>();
    auto tex = std::make_shared<engine::Texture>(8, 8);
    // The sprites share one texture and differ only in Region.x, so that number tells which piece
    // of art a control was given.
    const auto sprite = [&](int x) { return engine::Sprite{tex, {x, 0, 1, 1}}; };
    art->Bomb = sprite(0);
    art->GunReleased = sprite(1);
    art->GunPressed = sprite(2);
    art->LightUnlit = sprite(3);
    art->LightGreen = sprite(4);
    art->Specials[static_cast<size_t>(W::Mine)] = sprite(5);
    engine::Canvas canvas;
    engine::Scene scene;
    SideController& side = BuildSidePanel(scene, canvas.Root(), SidePanelLayout::Open, art);
    EXPECT_EQ(side.BombButton->SpriteRef->Region.x, 0);
    EXPECT_EQ(side.BulletButton->SpriteRef->Region.x, 1);
    EXPECT_EQ(side.MgPressed->Region.x, 2);
    EXPECT_EQ(side.MineButton->SpriteRef->Region.x, 5);
    // No update has run, so the light still shows the unlit sprite 3 while it holds sprite 4 in
    // Green for later.
    EXPECT_EQ(side.BombReloadController.Lights[0]->SpriteRef->Region.x, 3);
    EXPECT_EQ(side.BombReloadController.Lights[0]->Green.Region.x, 4);
}

}  // namespace
}  // namespace sortie
