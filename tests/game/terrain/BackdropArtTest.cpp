/*
 * Reads the painted backdrop pictures pixel by pixel and checks the properties the scenery relies
 * on, not exact images. The helpers reduce a layer to its mean colour and outline height, and the
 * tests compare those between layers and with the horizon colour from the sky's bottom row. Each
 * theme goes through the same checks, with desert and temperate themes expected to fall on
 * opposite sides of a warmth limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/terrain/BackdropArt.h"

namespace sortie {
namespace {

using engine::Color;
using engine::Texture;

constexpr LevelType kThemes[] = {LevelType::Stone,       LevelType::Sand,        LevelType::Road,
                                 LevelType::DesertHills, LevelType::DesertWater, LevelType::DesertTown};

bool Desert(LevelType t) {
    return t == LevelType::DesertHills || t == LevelType::DesertWater || t == LevelType::DesertTown;
}

// Red minus blue: above 0 leans warm, below 0 cool. Green is left out.
float Warmth(Color c) {
    return c.r - c.b;
}

// The mean colour of the opaque pixels of a layer, and its outline's mean height.
struct LayerLook {
    Color mean;
    double outline = 0;
};

// Sums the pixels with any alpha and divides by their count, so the layer needs at least one such
// pixel. The outline is in pixels, averaged over the columns.
LayerLook Look(const Texture& tex) {
    LayerLook look;
    double r = 0, g = 0, b = 0, n = 0;
    for (int x = 0; x < tex.Width(); ++x) {
        // Rows count upwards from the bottom, so the last visible pixel met in a column is its
        // top; an empty column would count as -1.
        int top = -1;
        for (int y = 0; y < tex.Height(); ++y) {
            const Color c = tex.GetPixel(x, y);
            if (c.a == 0.0f)
                continue;
            r += c.r, g += c.g, b += c.b, n += 1;
            top = y;
        }
        look.outline += top;
    }
    look.mean = {float(r / n), float(g / n), float(b / n), 1.0f};
    look.outline /= tex.Width();
    return look;
}

// Adds up the differences of the three channels, giving 0 for the horizon colour itself and at
// most 3.
float Contrast(const Texture& tex, Color horizon) {
    const Color m = Look(tex).mean;
    return std::fabs(m.r - horizon.r) + std::fabs(m.g - horizon.g) + std::fabs(m.b - horizon.b);
}

TEST(BackdropArtTest, SkyIsLighterAtTheHorizonAndWarmInTheDesert) {
    for (LevelType t : kThemes) {
        const auto sky = BackdropArt::Sky(t);
        const Color horizon = sky->GetPixel(0, 0);
        const Color zenith = sky->GetPixel(0, sky->Height() - 1);
        // The sums run from 0 to 3, so the horizon must be lighter by a clear 0.4 and not just by
        // a rounding difference.
        EXPECT_GT(horizon.r + horizon.g + horizon.b, zenith.r + zenith.g + zenith.b + 0.4f) << ToString(t);
        EXPECT_GT(zenith.b, zenith.r) << ToString(t);
        // Comparing the two truth values tests both directions: desert horizons must pass 0.1, and
        // the others must not.
        EXPECT_EQ(Warmth(horizon) > 0.1f, Desert(t)) << ToString(t);
        // The top byte of the packed pixel is alpha; a sky pixel below 0xFF would let whatever is
        // behind show through.
        for (int y = 0; y < sky->Height(); ++y) ASSERT_EQ(sky->GetPixel32(0, y) >> 24, 0xFFu);
    }
    EXPECT_NE(BackdropArt::Sky(LevelType::Stone)->Pixels(), BackdropArt::Sky(LevelType::Road)->Pixels());
}

TEST(BackdropArtTest, WaterHasALightSurfaceLineAndDeepens) {
    for (LevelType t : kThemes) {
        const auto water = BackdropArt::Water(t);
        const int top = water->Height() - 1;
        const Color line = water->GetPixel(0, top);
        // Ten rows down is clear of the bright surface line, so this is the colour of the water
        // itself.
        const Color under = water->GetPixel(0, top - 10);
        const Color deep = water->GetPixel(0, 0);
        EXPECT_GT(line.r + line.g + line.b, under.r + under.g + under.b + 0.5f) << ToString(t);
        EXPECT_GT(under.g + under.b, deep.g + deep.b) << ToString(t);
        // Alpha grows with depth: the bottom hides more than the water just under the surface,
        // which stays between 0.3 and 1.
        EXPECT_GT(deep.a, under.a) << ToString(t);
        EXPECT_LT(under.a, 1.0f);
        EXPECT_GT(under.a, 0.3f);
        // One colour across: the quad is stretched wide.
        EXPECT_EQ(water->GetPixel32(0, 300), water->GetPixel32(water->Width() - 1, 300));
    }
    EXPECT_NE(BackdropArt::Water(LevelType::Sand)->GetPixel32(0, 300),
              BackdropArt::Water(LevelType::DesertWater)->GetPixel32(0, 300));
}

TEST(BackdropArtTest, LayersHaveAnOutlineWrapAndRecedeTowardsTheHorizon) {
    for (LevelType t : kThemes) {
        const Color horizon = BackdropArt::Sky(t)->GetPixel(0, 0);
        const auto nearLayer = BackdropArt::NearLayer(t);
        const auto middle = BackdropArt::MiddleLayer(t);
        const auto far = BackdropArt::FarLayer(t);
        for (const auto& layer : {nearLayer, middle, far}) {
            ASSERT_EQ(layer->Width(), BackdropArt::kLayerWidth);
            for (int x = 0; x < layer->Width(); ++x) {
                // A solid bottom row and a fully clear top row mean that the outline lies inside
                // the picture in each column, neither missing nor cut off.
                ASSERT_EQ(layer->GetPixel32(x, 0) >> 24, 0xFFu) << ToString(t) << " column " << x;
                ASSERT_EQ(layer->GetPixel32(x, layer->Height() - 1), 0u) << ToString(t) << " column " << x;
            }
            // The last column runs on into the first: outline heights meet without a step.
            auto topOf = [&](int x) {
                int top = 0;
                for (int y = 0; y < layer->Height(); ++y)
                    if (layer->GetPixel32(x, y) >> 24)
                        top = y;
                return top;
            };
            // The layer repeats sideways, so a larger jump than 12 pixels between its last and
            // first column would show as a cliff at each seam.
            EXPECT_LE(std::abs(topOf(layer->Width() - 1) - topOf(0)), 12) << ToString(t);
        }
        // Farther layers stand taller behind the nearer ones and fade into the haze.
        EXPECT_LT(Look(*nearLayer).outline, Look(*middle).outline) << ToString(t);
        EXPECT_LT(Look(*middle).outline, Look(*far).outline) << ToString(t);
        // Haze is measured as closeness to the horizon colour: the far layer must differ from it
        // less than the middle one does.
        EXPECT_GT(Contrast(*middle, horizon), Contrast(*far, horizon)) << ToString(t);
    }
}

TEST(BackdropArtTest, DesertLayersAreWarmAndTemperateOnesCool) {
    for (LevelType t : kThemes) {
        const Color far = Look(*BackdropArt::FarLayer(t)).mean;
        const Color middle = Look(*BackdropArt::MiddleLayer(t)).mean;
        // Here the limit is 0, not the 0.1 used for the sky, so a layer only has to lean the right
        // way.
        EXPECT_EQ(Warmth(far) > 0.0f, Desert(t)) << ToString(t);
        EXPECT_EQ(Warmth(middle) > 0.0f, Desert(t)) << ToString(t);
    }
}

// Two separate calls must paint identical pixels, so the art may not depend on chance or on
// earlier calls. The last check makes sure that two desert themes still differ.
TEST(BackdropArtTest, SameThemeSamePictures) {
    const Backdrop a = BackdropArt::For(LevelType::DesertTown);
    const Backdrop b = BackdropArt::For(LevelType::DesertTown);
    EXPECT_EQ(a.Near->Pixels(), b.Near->Pixels());
    EXPECT_EQ(a.Far->Pixels(), b.Far->Pixels());
    EXPECT_NE(a.Near->Pixels(), BackdropArt::NearLayer(LevelType::DesertHills)->Pixels());
}

}  // namespace
}  // namespace sortie
