#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/ShapeRaster.h"
#include "engine/ui/UiSkin.h"

namespace sortie::engine {
namespace {

// A pixel at fractions (fx, fy) of the sprite, y up.
Color At(const Sprite& s, float fx, float fy) {
    const int x = s.Region.x + static_cast<int>(fx * static_cast<float>(s.Region.w - 1));
    const int y = s.Region.y + static_cast<int>(fy * static_cast<float>(s.Region.h - 1));
    return s.Tex->GetPixel(x, y);
}

float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST(UiSkinTest, ShapeDistancesAreSignedAndExact) {
    struct Case {
        Vec2 P;
        float Rect;  // half 10 x 5, radius 2
    };
    const std::vector<Case> cases = {
        {{0, 0}, -5.0f},                    // centre: 5 from the long sides
        {{12, 0}, 2.0f},                    // beyond the right side
        {{0, 5}, 0.0f},                     // on the top edge
        {{10, 5}, std::sqrt(8.0f) - 2.0f},  // the corner is cut by the radius
    };
    for (const Case& c : cases) EXPECT_NEAR(RoundedRectDistance(c.P, {10, 5}, 2), c.Rect, 1e-5f);

    const std::vector<Vec2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_NEAR(PolygonDistance({2, 2}, square), -2.0f, 1e-5f);
    EXPECT_NEAR(PolygonDistance({7, 2}, square), 3.0f, 1e-5f);
    std::vector<Vec2> reversed(square.rbegin(), square.rend());
    EXPECT_NEAR(PolygonDistance({1, 2}, reversed), -1.0f, 1e-5f) << "either winding";

    const std::vector<Vec2> star = StarPoints({0, 0}, 10, 4);
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(star[0].y, 10.0f, 1e-5f) << "first point straight up";
    EXPECT_LT(PolygonDistance({0, 0}, star), 0.0f);
    // Between two arms, at the arms' reach, lies outside.
    EXPECT_GT(PolygonDistance({8.0f * std::cos(1.885f), 8.0f * std::sin(1.885f)}, star), 0.0f);
}

TEST(UiSkinTest, PaintedArtHasItsShapesStatesAndTransparentCorners) {
    const std::shared_ptr<const UiSkin> skin = UiSkin::BuildDefault();
    for (const Sprite* s : {&skin->Button, &skin->ButtonPressed, &skin->Panel, &skin->Focus, &skin->Star,
                            &skin->StarEmpty, &skin->Lock}) {
        ASSERT_FALSE(s->Empty());
        EXPECT_EQ(At(*s, 0, 0).a, 0.0f) << "rounded or pointed: the corner stays clear";
        EXPECT_TRUE(s->Tex->HasPendingUpload());
    }
    // The button: a dark outline, a light face, a darker lip below it so it looks raised.
    const Color face = At(skin->Button, 0.5f, 0.6f);
    const Color lip = At(skin->Button, 0.5f, 0.12f);
    EXPECT_EQ(face.a, 1.0f);
    EXPECT_GT(Brightness(face), 0.85f) << "near white, so a tint gives its colour";
    EXPECT_LT(Brightness(lip), Brightness(face) - 0.1f);
    EXPECT_LT(Brightness(At(skin->Button, 0.0f, 0.5f)), 0.3f);
    EXPECT_LT(Brightness(At(skin->ButtonPressed, 0.5f, 0.6f)), Brightness(face)) << "pressed is darker";

    // The glow: clear in the middle, where its widget is, and solid at the widget's edge.
    const float edge = skin->FocusMargin / 96.0f;
    EXPECT_EQ(At(skin->Focus, 0.5f, 0.5f).a, 0.0f);
    EXPECT_EQ(At(skin->Focus, 0.5f, 1.0f - edge).a, 1.0f);

    // The stars: gold and dim in the middle, clear between the arms.
    const Color gold = At(skin->Star, 0.5f, 0.5f);
    EXPECT_EQ(gold.a, 1.0f);
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.g, 0.6f);
    EXPECT_LT(gold.b, 0.4f);
    EXPECT_LT(Brightness(At(skin->StarEmpty, 0.5f, 0.5f)), 0.3f);
    EXPECT_GT(At(skin->StarEmpty, 0.5f, 0.5f).a, 0.5f);
    EXPECT_EQ(At(skin->Star, 0.5f, 0.98f).a, 0.0f) << "no square: clear above the top point";
    EXPECT_EQ(At(skin->Star, 0.2f, 0.9f).a, 0.0f);

    // The lock: a light body with a dark keyhole, a shackle above it with a gap inside.
    EXPECT_GT(Brightness(At(skin->Lock, 0.3f, 0.3f)), 0.7f);
    EXPECT_LT(Brightness(At(skin->Lock, 0.5f, 0.33f)), 0.3f) << "the keyhole";
    EXPECT_EQ(At(skin->Lock, 0.5f, 0.75f).a, 1.0f) << "the shackle's top";
    EXPECT_EQ(At(skin->Lock, 0.5f, 0.66f).a, 0.0f) << "the gap under it";
    EXPECT_EQ(At(skin->Lock, 0.5f, 0.95f).a, 0.0f);
}

}  // namespace
}  // namespace sortie::engine
