#include <gtest/gtest.h>

#include <cmath>

#include "content/aircraft/OnScreenSticks.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/input/Joystick.h"

namespace sortie {
namespace {

float AlphaAt(const engine::Texture& tex, float u, float v) {
    return tex
        .GetPixel(static_cast<int>(u * static_cast<float>(tex.Width() - 1)),
                  static_cast<int>(v * static_cast<float>(tex.Height() - 1)))
        .a;
}

// A round base the world shows through, with an opaque rim, and a solid round knob: no square.
TEST(OnScreenSticksTest, TheStickIsARingedDiscWithARoundKnob) {
    const StickArt art = StickArt::Paint();
    ASSERT_NE(art.Base, nullptr);
    ASSERT_NE(art.Knob, nullptr);
    for (const engine::Texture* tex : {art.Base.get(), art.Knob.get()}) {
        for (const auto& [u, v] :
             {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.08f, 0.08f}})
            EXPECT_EQ(AlphaAt(*tex, u, v), 0.0f) << "a corner at " << u << ", " << v;
    }
    EXPECT_GT(AlphaAt(*art.Base, 0.5f, 0.5f), 0.2f);
    EXPECT_LT(AlphaAt(*art.Base, 0.5f, 0.5f), 0.6f) << "the world shows through the base";
    // The outline at the rim, 96 of 100 units out.
    EXPECT_GT(AlphaAt(*art.Base, 0.5f + 0.48f, 0.5f), 0.9f);
    EXPECT_EQ(AlphaAt(*art.Knob, 0.5f, 0.5f), 1.0f);
}

// Each stick shows its art, hidden until its method shows it, and reads the pointer from the
// centre it is drawn at: a push to the right of the drawn centre moves the knob right and asks
// for heading 0, whatever the window's size.
TEST(OnScreenSticksTest, EachStickReadsFromWhereItIsDrawn) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, {1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        GameCore::ResetProcessState();
        engine::Scene scene;
        engine::Canvas canvas;
        canvas.SetScreenSize(w, h);
        for (Joystick* stick : BuildOnScreenSticks(scene, canvas)) {
            SCOPED_TRACE(stick->Object().Name);
            auto& base = dynamic_cast<engine::Image&>(stick->Stick());
            ASSERT_TRUE(base.SpriteRef.has_value());
            ASSERT_NE(stick->Lever, nullptr);
            ASSERT_TRUE(dynamic_cast<engine::Image&>(*stick->Lever).SpriteRef.has_value());
            EXPECT_FALSE(base.ActiveSelf());
            EXPECT_FALSE(base.RaycastTarget) << "the stick takes no click from a control";
            base.SetActive(true);
            const engine::RectF r = base.ScreenRect();
            const engine::Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
            EXPECT_EQ(stick->GetDistance(centre), 0);
            for (int i = 0; i < 200; ++i) stick->Update();  // past the deaf moment
            stick->MouseButtonDown(centre + engine::Vec2(r.w * 0.2f, 0.0f));
            EXPECT_GT(stick->Lever->AnchoredPosition.x, 0.0f);
            EXPECT_NEAR(stick->Lever->AnchoredPosition.y, 0.0f, 1e-3f);
            EXPECT_NEAR(stick->GetAngle(0.0f), 0.0f, 1e-5f);
        }
    }
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
