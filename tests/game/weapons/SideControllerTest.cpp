/*
 * Runs the side panel's controller on bare widgets and checks that its buttons follow the
 * ammunition. Panel creates the buttons, hands them to the controller and lets the scene update
 * it. Tests change ammunition through the controller's three reload controllers, run frames and
 * then read which buttons are shown or interactable. Button state is refreshed by frames, so a
 * change must be followed by at least one before it is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/weapons/SideController.h"

namespace sortie {
namespace {

using W = SpecialWeapon;

// A panel with every button and an arrow on a detached widget tree, ticked through a scene.
class Panel {
public:
    Panel() {
        GameCore::ResetProcessState();
        GameCore::GamePaused = false;
        side = &scene.CreateObject("Side").AddComponent<SideController>();
        side->BombButton = &Add("Bomb");
        side->BulletButton = &Add("Bullet");
        side->NextWeaponButton = &Add("Next");
        // Treats the weapon values as running from 0 to kWeaponCount - 1 without gaps, as do Shown
        // and Live.
        for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i) {
            engine::Button& b = Add(ToString(static_cast<W>(i)));
            // Slot returns a reference to the controller's own pointer, so this assignment wires
            // the button into the controller.
            Slot(static_cast<W>(i)) = &b;
        }
        side->EnemyArrow = &root.AddChild<engine::Widget>("Arrow");
        auto tex = std::make_shared<engine::Texture>(2, 2);
        // Both looks share one texture and differ in their region, so comparing regions is enough
        // to tell them apart.
        pressedLook = engine::Sprite{tex, {0, 0, 1, 1}};
        releasedLook = engine::Sprite{tex, {1, 1, 1, 1}};
        side->MgPressed = pressedLook;
        side->MgReleased = releasedLook;
    }
    ~Panel() { GameCore::ResetProcessState(); }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    engine::Button*& Slot(W w) {
        switch (w) {
            case W::Rocket:
                return side->RocketButton;
            case W::Napalm:
                return side->NapalmButton;
            case W::MiniRockets:
                return side->MiniRocketsButton;
            case W::ClusterBombs:
                return side->ClusterBombsButton;
            case W::MM30:
                return side->MM30Button;
            case W::SideWinder:
                return side->SideWindersButton;
            case W::Cloak:
                return side->CloakButton;
            case W::ABomb:
                return side->ABombButton;
            case W::Mine:
                return side->MineButton;
            case W::GuidedBomb:
                return side->GuidedBombButton;
            case W::Sraam:
                return side->SraamButton;
            case W::Amraam:
                return side->AmraamButton;
            // Reached for MultiNapalm. A weapon added without its own case would also land here
            // and overwrite that button in the constructor.
            default:
                return side->MultiNapalmButton;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.UpdateAll();
    }
    // The special buttons that are shown, and those that are interactable.
    std::vector<W> Shown() {
        std::vector<W> out;
        for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i)
            if (Slot(static_cast<W>(i))->ActiveSelf())
                out.push_back(static_cast<W>(i));
        return out;
    }
    // Looks at Interactable alone, so a hidden button that was left live would show up here.
    std::vector<W> Live() {
        std::vector<W> out;
        for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i)
            if (Slot(static_cast<W>(i))->Interactable)
                out.push_back(static_cast<W>(i));
        return out;
    }

    // Declared before the scene and therefore destroyed after it, so the widgets outlive the
    // controller that points at them.
    engine::Widget root;
    engine::Scene scene;
    SideController* side = nullptr;
    engine::Sprite pressedLook;
    engine::Sprite releasedLook;

private:
    engine::Button& Add(const char* name) { return root.AddChild<engine::Button>(name); }
};

TEST(SideControllerTest, StartHidesTheArrowNapalmAndNextWeapon) {
    Panel p;
    // The controller hides these widgets once the scene runs it, not when it is created.
    p.Frames(1);
    EXPECT_FALSE(p.side->EnemyArrow->ActiveSelf());
    EXPECT_FALSE(p.side->NapalmButton->ActiveSelf());
    EXPECT_FALSE(p.side->NextWeaponButton->ActiveSelf());
    p.side->SetEnemyArrow(true);
    EXPECT_TRUE(p.side->EnemyArrow->ActiveSelf());
    p.side->SetEnemyArrow(false);
    EXPECT_FALSE(p.side->EnemyArrow->ActiveSelf());
}

TEST(SideControllerTest, ButtonsFollowTheAmmunition) {
    Panel p;
    SideController& s = *p.side;
    s.BombReloadController.SetCapacity(1);
    s.MachineGunReloadController.SetMaxCapacity(5);
    s.MachineGunReloadController.SetCapacity(1);
    // Napalm is loaded but is not the current weapon. Its button stays hidden, and its shot is the
    // reason the next-weapon button appears.
    s.GiveSpecial(W::Napalm, 1);
    s.GiveSpecial(W::Rocket, 2);
    p.Frames(1);
    EXPECT_EQ(p.Shown(), std::vector<W>{W::Rocket});
    EXPECT_EQ(p.Live(), std::vector<W>{W::Rocket});
    EXPECT_TRUE(s.NextWeaponButton->ActiveSelf());
    // The slot turns green during the first tick, so the bomb button follows one frame later.
    EXPECT_FALSE(s.BombButton->Interactable);
    p.Frames(1);
    EXPECT_TRUE(s.BombButton->Interactable);
    EXPECT_TRUE(s.BulletButton->Interactable);

    // An empty belt greys the gun out with its pressed look; refilling brings the released one.
    s.MachineGunReloadController.Fire(8);
    // The 8 rounds fired were the whole belt of one burst, and one frame does not refill it.
    p.Frames(1);
    EXPECT_FALSE(s.BulletButton->Interactable);
    EXPECT_EQ(s.BulletButton->SpriteRef->Region, p.pressedLook.Region);
    // 8 rounds at 3 a second take 8 / 3 s, or 800 frames at 300 a second; 10 more give some
    // margin.
    p.Frames(300 * 8 / 3 + 10);
    EXPECT_TRUE(s.BulletButton->Interactable);
    EXPECT_EQ(s.BulletButton->SpriteRef->Region, p.releasedLook.Region);

    // Next weapon: to napalm, whose button alone is shown and live.
    s.NextWeaponButton->Click();
    // The click changes the weapon, and the frame after it updates the buttons.
    p.Frames(1);
    EXPECT_EQ(p.Shown(), std::vector<W>{W::Napalm});
    EXPECT_EQ(p.Live(), std::vector<W>{W::Napalm});
    // Out of napalm, the magazine switches back to the rockets and shows their button.
    s.SpecialReloadController.Fire();
    p.Frames(1);
    EXPECT_EQ(p.Shown(), std::vector<W>{W::Rocket});
    EXPECT_EQ(p.Live(), std::vector<W>{W::Rocket});
    // Napalm is used up and rockets alone are left, so there is nothing to switch to.
    EXPECT_FALSE(s.NextWeaponButton->ActiveSelf());
}

TEST(SideControllerTest, NothingMovesWhilePaused) {
    Panel p;
    SideController& s = *p.side;
    s.BombReloadController.SetCapacity(1);
    // Enough frames for the slot to become ready and for the button to follow it.
    p.Frames(3);
    s.BombReloadController.Fire();
    GameCore::GamePaused = true;
    // More frames than the 760 that complete the reload below, so a reload that ignored the pause
    // would be noticed.
    p.Frames(1000);
    EXPECT_FALSE(s.BombReloadController.MayFire());
    EXPECT_TRUE(s.BombButton->Interactable);  // left as it was
    GameCore::GamePaused = false;
    // The reload starts counting only now; the paused frames did not shorten it.
    p.Frames(760);
    EXPECT_TRUE(s.BombReloadController.MayFire());
}

}  // namespace
}  // namespace sortie
