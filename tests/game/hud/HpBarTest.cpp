/*
 * Steps a scene by hand and reads what the health bar does to its widgets: the bar's horizontal
 * scale and which of the two labels is active. The unit shown reaches the bar through SetUnit,
 * which picks the label at once, while the scale follows at the next scene update. The second test
 * also gives the bar an object manager, whose list decides whether the unit is kept.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/hud/HpBar.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie {
namespace {

// The kind is fixed at construction, so one class serves as jeep, tank or boss.
class Unit : public AceObject {
public:
    explicit Unit(ObjectKind kind) : kind(kind) {}
    ObjectKind Kind() const override { return kind; }

private:
    ObjectKind kind;
};

TEST(HpBarTest, RedrawsOnlyOnChangeWithinItsFrameAndLabelsTheUnit) {
    engine::Scene scene;
    engine::Widget bar;
    engine::Widget boss;
    engine::Widget jeep;
    HpBar& hpBar = scene.CreateObject("HpBar").AddComponent<HpBar>();
    hpBar.Bar = &bar;
    hpBar.BossText = &boss;
    hpBar.JeepText = &jeep;
    Unit& unit = scene.CreateObject("jeep").AddComponent<Unit>(ObjectKind::Jeep);
    unit.startHp = 100.0f;
    unit.hp = 40.0f;
    hpBar.SetUnit(&unit);
    EXPECT_TRUE(jeep.ActiveSelf());
    EXPECT_FALSE(boss.ActiveSelf());
    scene.UpdateAll();
    EXPECT_FLOAT_EQ(bar.Scale.x, 0.4f);
    // No change of health, no redraw.
    bar.Scale.x = 7.0f;
    // The 7 written by hand survives the update, which a redraw at health 40 would have turned
    // back into 0.4.
    scene.UpdateAll();
    EXPECT_FLOAT_EQ(bar.Scale.x, 7.0f);
    // -20 / 100 would give -0.2, so the fraction is held at 0 and the bar never flips over.
    unit.hp = -20.0f;
    scene.UpdateAll();
    EXPECT_FLOAT_EQ(bar.Scale.x, 0.0f);
    EXPECT_FLOAT_EQ(bar.Scale.y, 1.0f);
    // Boosted above its own maximum (the tenfold armour), the bar stays in its frame.
    unit.hp = 1000.0f;
    scene.UpdateAll();
    EXPECT_FLOAT_EQ(bar.Scale.x, 1.0f);

    Unit& tank = scene.CreateObject("boss").AddComponent<Unit>(ObjectKind::BigTank);
    hpBar.SetUnit(&tank);
    EXPECT_FALSE(jeep.ActiveSelf());
    EXPECT_TRUE(boss.ActiveSelf());
}

TEST(HpBarTest, AUnitTheManagerNoLongerListsIsLetGo) {
    engine::Scene scene;
    engine::Widget bar;
    ObjectManager& manager = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    HpBar& hpBar = scene.CreateObject("HpBar").AddComponent<HpBar>();
    hpBar.Bar = &bar;
    hpBar.ObjectManager = &manager;
    Unit& unit = scene.CreateObject("boss").AddComponent<Unit>(ObjectKind::Tank);
    unit.startHp = 100.0f;
    unit.hp = 50.0f;
    hpBar.SetUnit(&unit);
    // A marker value: a redraw at 50 of 100 would overwrite it with 0.5. Nothing here adds the
    // unit to the manager's list, so the update drops the pointer before any drawing.
    bar.Scale.x = 3.0f;
    scene.UpdateAll();
    EXPECT_EQ(hpBar.Unit, nullptr);
    EXPECT_FLOAT_EQ(bar.Scale.x, 3.0f);
}

}  // namespace
}  // namespace sortie
