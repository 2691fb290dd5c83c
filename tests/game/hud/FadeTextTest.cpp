/*
 * Runs one floating text through its life in a scene and checks its height, its opacity and its
 * removal.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/hud/FadeText.h"

namespace sortie {
namespace {

TEST(FadeTextTest, RisesSixtyUnitsWhileFadingOverTwoSecondsThenGoes) {
    engine::Scene scene;
    engine::Widget layer;
    engine::SceneObject& object = scene.CreateObject("FadeText");
    object.SetWorldPosition(engine::Vec3(500.0f, 100.0f, 0.0f));
    FadeText& text = object.AddComponent<FadeText>();
    text.Attach(layer, nullptr);
    text.Initialize("Nice!", engine::Color(0.4f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(text.Text.Front->GetText(), "Nice!");
    EXPECT_EQ(layer.Children().size(), 1u);
    // Halfway through two seconds of 300 updates each: 100 + 60 / 2 gives a height of 130, and the
    // opacity is 0.5.
    for (int i = 0; i < 300; ++i) scene.UpdateAll();
    EXPECT_NEAR(object.WorldPosition().y, 130.0f, 0.05f);
    EXPECT_NEAR(text.Text.Opacity, 0.5f, 0.01f);
    // One update more than the remaining 300, so rounding in the summed time cannot leave the text
    // just short of its end.
    for (int i = 0; i < 301; ++i) scene.UpdateAll();
    scene.FlushDestroyed();
    EXPECT_EQ(scene.FindComponents<FadeText>(true).size(), 0u);
    EXPECT_TRUE(layer.Children().empty());
}

}  // namespace
}  // namespace sortie
