/*
 * Checks how a Sprite turns its pixel region into units and which field values make it count as
 * empty.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

namespace sortie::engine {
namespace {

TEST(SpriteTest, SizeInUnitsAndEmptiness) {
    auto tex = std::make_shared<Texture>(120, 60);
    const Sprite whole = Sprite::FromTexture(tex, 4.0f, {0, 1});
    EXPECT_EQ(whole.Region, (RectI{0, 0, 120, 60}));
    EXPECT_EQ(whole.Pivot, (Vec2{0, 1}));
    // The region divided by the scale: 120 / 4 = 30 and 60 / 4 = 15.
    EXPECT_EQ(whole.SizeUnits(), (Vec2{30, 15}));
    EXPECT_FALSE(whole.Empty());

    struct Case {
        const char* Name;
        Sprite S;
    };
    const Case empty[] = {
        {"no texture", Sprite{nullptr, {0, 0, 8, 8}}},
        {"zero width", Sprite{tex, {0, 0, 0, 8}}},
        {"negative height", Sprite{tex, {0, 0, 8, -1}}},
        {"zero scale", Sprite{tex, {0, 0, 8, 8}, {0.5f, 0.5f}, 0.0f}},
        {"negative scale", Sprite{tex, {0, 0, 8, 8}, {0.5f, 0.5f}, -2.0f}},
        {"NaN scale", Sprite{tex, {0, 0, 8, 8}, {0.5f, 0.5f}, NAN}},
    };
    for (const Case& c : empty) EXPECT_TRUE(c.S.Empty()) << c.Name;
    // Entry 3 has the zero scale: its size is zero rather than the infinity a plain division would
    // give.
    EXPECT_EQ(empty[3].S.SizeUnits(), (Vec2{0, 0}));
    EXPECT_EQ(Sprite::FromTexture(nullptr).Region, (RectI{}));
}

}  // namespace
}  // namespace sortie::engine
