#include <gtest/gtest.h>

#include <memory>

#include "engine/render/TurnedSprite.h"

namespace sortie::engine {
namespace {

// A 10 x 10 sprite inside a larger texture, opaque, with one marked texel near its top-right.
Sprite Marked() {
    auto tex = std::make_shared<Texture>(16, 12, Color::Clear());
    for (int y = 1; y < 11; ++y) {
        for (int x = 3; x < 13; ++x) tex->SetPixel(x, y, Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
    tex->SetPixel(3 + 7, 1 + 8, Color(1.0f, 0.0f, 0.0f, 1.0f));
    Sprite s;
    s.Tex = tex;
    s.Region = {3, 1, 10, 10};
    return s;
}

// The colour a copy shows at an offset (dx, dy) from its centre, in texels.
Color At(TurnedSprite& turned, float degrees, int dx, int dy) {
    const RectI frame = turned.Frame(degrees);
    const int half = turned.Side() / 2;
    return turned.Atlas()->GetPixel(frame.x + half + dx, frame.y + half + dy);
}

TEST(TurnedSpriteTest, CopiesShowTheSpriteTurnedAboutItsCentre) {
    TurnedSprite turned(Marked(), 4);
    EXPECT_EQ(turned.Side(), 16) << "room for the corners: 10 * sqrt(2), rounded up to an even side";
    EXPECT_NEAR(turned.Scale(), 1.6f, 1e-6f);
    // The marked texel sits at (+2.5, +3.5) from the sprite's centre; a quarter turn lands every
    // texel centre on a texel centre, so the samples are exact.
    struct Case {
        float Degrees;
        int Dx, Dy;
    };
    const Case marks[] = {{0, 2, 3}, {90, -4, 2}, {180, -3, -4}, {270, 3, -3}, {-90, 3, -3}, {450, -4, 2}};
    for (const Case& c : marks) {
        const Color red = At(turned, c.Degrees, c.Dx, c.Dy);
        EXPECT_NEAR(red.r, 1.0f, 0.01f) << c.Degrees;
        EXPECT_NEAR(red.g, 0.0f, 0.01f) << c.Degrees;
        EXPECT_NEAR(red.a, 1.0f, 0.01f) << c.Degrees;
    }
    // The corners of a copy stay clear; its middle is the sprite's grey.
    EXPECT_EQ(At(turned, 0, -7, -7).a, 0.0f);
    EXPECT_NEAR(At(turned, 90, 0, 0).r, 0.5f, 0.01f);
    // Each angle has its own copy; nearby angles share the nearest.
    EXPECT_EQ(turned.Frame(10.0f), turned.Frame(0.0f));
    EXPECT_EQ(turned.Frame(80.0f), turned.Frame(90.0f));
    EXPECT_NE(turned.Frame(0.0f), turned.Frame(90.0f));
}

TEST(TurnedSpriteTest, CopiesArePaintedWhenFirstAskedForAndSharedPerSprite) {
    const Sprite sprite = Marked();
    std::shared_ptr<TurnedSprite> turned = TurnedSprite::For(sprite);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned, TurnedSprite::For(sprite));
    Sprite other = sprite;
    other.Region = {3, 1, 8, 8};
    EXPECT_NE(turned, TurnedSprite::For(other)) << "another region of the same texture";
    EXPECT_EQ(TurnedSprite::For(Sprite{}), nullptr);

    turned->Atlas()->TakeDirty();
    EXPECT_FALSE(turned->Atlas()->HasPendingUpload());
    const RectI frame = turned->Frame(33.0f);
    EXPECT_EQ(turned->Atlas()->PendingDirty(), frame) << "painted now, and only it";
    turned->Atlas()->TakeDirty();
    turned->Frame(33.0f);
    EXPECT_FALSE(turned->Atlas()->HasPendingUpload()) << "painted once";
}

}  // namespace
}  // namespace sortie::engine
