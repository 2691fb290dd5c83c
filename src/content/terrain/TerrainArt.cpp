/*
 * Paints the ground and surface textures of the level themes pixel by pixel from seeded noise.
 * Ground and Top choose a colour function by LevelType, Paint runs it over the texture, and Layer
 * wraps Paint to fade the lower rows. Row 0 is the bottom, so a larger y is higher up and, in the
 * ground, lighter. The colour functions build up in order: base colour, then details, then
 * shading, and a later step covers or tints what came before it.
 */
#include "content/terrain/TerrainArt.h"

#include <algorithm>
#include <cmath>

#include "content/terrain/TextureNoise.h"

namespace sortie {

namespace {

using engine::Color;
using engine::Texture;

// Three less than kGroundWidth, so columns 1021 to 1023 repeat columns 0 to 2 and neighbouring
// tiles overlap slightly. Noise periods and column wrapping must both use this value, or a seam
// appears.
constexpr int kTilePitch = 1021;
constexpr float kPi = 3.14159265f;

Color Rgb(int r, int g, int b, float a = 1.0f) {
    return Color::FromBytes(uint8_t(r), uint8_t(g), uint8_t(b)) * Color(1, 1, 1, a);
}

Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Deeper rows are darker, so the cut face of a crater reads as depth.
float DepthShade(int y, int height) {
    // Runs from 0.72 in the bottom row to 1 in the top one. The height must be above 1, or the
    // division is by zero.
    return 0.72f + 0.28f * static_cast<float>(y) / static_cast<float>(height - 1);
}

template <class F>
std::shared_ptr<Texture> Paint(int w, int h, F&& pixel) {
    auto tex = std::make_shared<Texture>(w, h);
    std::vector<uint32_t>& px = tex->MutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = pixel(x, y).ToRGBA8();
    }
    tex->Apply();
    return tex;
}

// Wavy horizontal layers: a value in [0, 1) that repeats every `thickness` rows.
float Strata(const TextureNoise& n, int x, int y, float thickness, float wobble) {
    // Subtracting 0.5 lets the noise push a layer both up and down. With thickness 46, row 100 and
    // an offset of 15, s is 2.5 and the result 0.5.
    const float offset = (n.Fractal(float(x), float(y) * 0.3f, 4, 2) - 0.5f) * wobble;
    const float s = (float(y) + offset) / thickness;
    // Floor rather than a cast, since a negative offset near row 0 can make s negative: -0.2 must
    // become 0.8.
    return s - std::floor(s);
}

// Small rounded stones, at most one per grid cell and never across a cell's edge, lit from
// above. The grid wraps at the tile pitch like everything else.
Color Pebbles(const TextureNoise& n, int x, int y, Color c, int cell, float chance, Color stone, int salt) {
    // Wrapping before the cell is chosen makes column 1022 find the same stone as column 1; the
    // second modulo keeps a negative x in range.
    const int wx = ((x % kTilePitch) + kTilePitch) % kTilePitch;
    const int cx = wx / cell;
    const int cy = y / cell;
    // Each call in this file passes its own salt, all below 131, so two passes over one ground
    // never share a key and their stones are placed independently.
    const int key = cy * 131 + salt;
    if (n.Grain(cx, key) >= chance)
        return c;
    const int x0 = cx * cell;
    // The pitch is rarely a multiple of the cell, so the last cell is narrower: with cell 44 it
    // starts at 1012 and is 9 wide. Stones too wide for it are dropped below.
    const float w = static_cast<float>(std::min(cell, kTilePitch - x0));
    const float r = 1.5f + (static_cast<float>(cell) * 0.35f - 1.5f) * n.Grain(cx + 257, key);
    if (w < 2.6f * r + 2.0f)
        return c;
    // A stone is 2.6 r wide, so the random part moves it only within what is left after a
    // one-pixel margin on both sides.
    const float px = float(x0) + 1.3f * r + 1.0f + (w - 2.6f * r - 2.0f) * n.Grain(cx + 511, key);
    const float py = float(cy * cell) + r + 1.0f + (float(cell) - 2.0f * r - 2.0f) * n.Grain(cx + 769, key);
    const float dx = (float(wx) - px) / (1.3f * r);
    const float dy = (float(y) - py) / r;
    // Squared distance in units of the stone's own radii: 1 is the outline of an ellipse 1.3 times
    // as wide as it is tall.
    const float d2 = dx * dx + dy * dy;
    if (d2 > 1.0f)
        return c;
    Color p = Scale(stone, 0.85f + 0.3f * n.Grain(cx + 1013, key));
    // dy runs from -1 at the stone's foot to 1 at its top, so the factor goes from 0.52 to 1.12.
    p = Scale(p, 0.82f + 0.3f * dy);
    // A dark rim where the stone meets the soil.
    if (d2 > 0.7f)
        p = Mix(p, Scale(c, 0.55f), 0.6f);
    return p;
}

Color StoneGround(int x, int y) {
    static const TextureNoise n(11u, kTilePitch);
    const float layer = Strata(n, x, y, 46.0f, 90.0f);
    // A full sine turn per layer gives the same colour at 0 and 1, so the jump in Strata's value
    // leaves no hard edge in the base colour.
    Color c = Mix(Rgb(112, 118, 114), Rgb(146, 150, 142), 0.5f + 0.5f * std::sin(layer * 2.0f * kPi));
    c = Scale(c, 0.85f + 0.3f * n.Fractal(float(x), float(y), 16, 3));
    // Thin dark seams where the layers meet, and scattered lighter pebbles.
    if (layer < 0.05f)
        c = Scale(c, 0.7f);
    // Testing for values close to 0.5 picks the line where the noise crosses it, which gives thin
    // cracks instead of patches.
    const float crack = std::fabs(n.Value(float(x), float(y) * 0.5f, 40) - 0.5f);
    if (crack < 0.008f)
        c = Scale(c, 0.78f);
    if (n.Grain(x, y) < 0.006f)
        c = Mix(c, Rgb(196, 198, 190), 0.7f);
    c = Pebbles(n, x, y, c, 14, 0.2f, Rgb(170, 166, 152), 1);
    c = Pebbles(n, x, y, c, 44, 0.1f, Rgb(166, 162, 152), 2);
    // Depth shading comes last so that pebbles and seams darken with the soil around them.
    return Scale(c, DepthShade(y, 512));
}

Color SandGround(int x, int y) {
    static const TextureNoise n(23u, kTilePitch);
    // Seven ripple crests per tile pitch, so the pattern wraps with the tiles.
    const float phase =
        2.0f * kPi * 7.0f * static_cast<float>(x % kTilePitch) / static_cast<float>(kTilePitch);
    const float ripple = std::sin(phase + float(y) * 0.32f + 9.0f * n.Fractal(float(x), float(y), 8, 2));
    // The weight stays between 0.15 and 0.85, so neither end colour is reached in full.
    Color c = Mix(Rgb(214, 178, 118), Rgb(232, 202, 146), 0.5f + 0.35f * ripple);
    c = Scale(c, 0.92f + 0.12f * n.Grain(x, y));
    // Darker shell grit and the odd pebble settled in the troughs.
    c = Pebbles(n, x, y, c, 18, 0.08f, Rgb(238, 226, 204), 3);
    c = Pebbles(n, x, y, c, 9, 0.05f, Rgb(150, 122, 88), 4);
    return Scale(c, DepthShade(y, 512));
}

Color RoadGround(int x, int y) {
    static const TextureNoise n(37u, kTilePitch);
    Color c = Mix(Rgb(104, 80, 58), Rgb(132, 104, 76), n.Fractal(float(x), float(y), 12, 3));
    // Rubble and old foundations buried in the soil.
    const float rock = n.Value(float(x), float(y), 48);
    if (rock > 0.74f)
        c = Mix(Rgb(138, 132, 124), Rgb(112, 108, 102), (rock - 0.74f) * 6.0f);
    if (n.Grain(x, y) < 0.01f)
        c = Scale(c, 0.7f);
    c = Pebbles(n, x, y, c, 12, 0.22f, Rgb(150, 140, 128), 5);
    // Broken brick among the rubble.
    c = Pebbles(n, x, y, c, 20, 0.08f, Rgb(156, 84, 62), 6);
    return Scale(c, DepthShade(y, 512));
}

Color DesertHillsGround(int x, int y) {
    static const TextureNoise n(41u, kTilePitch);
    const float layer = Strata(n, x, y, 34.0f, 120.0f);
    Color c = Mix(Rgb(196, 132, 74), Rgb(172, 98, 58), 0.5f + 0.5f * std::sin(layer * 2.0f * kPi));
    c = Scale(c, 0.88f + 0.24f * n.Fractal(float(x), float(y), 10, 3));
    if (n.Grain(x, y) < 0.008f)
        c = Mix(c, Rgb(226, 178, 118), 0.6f);
    c = Pebbles(n, x, y, c, 15, 0.06f, Rgb(126, 80, 52), 7);
    c = Pebbles(n, x, y, c, 36, 0.08f, Rgb(208, 150, 96), 8);
    return Scale(c, DepthShade(y, 512));
}

Color DesertWaterGround(int x, int y) {
    static const TextureNoise n(53u, kTilePitch);
    Color c = Mix(Rgb(226, 200, 146), Rgb(238, 216, 166), n.Fractal(float(x), float(y), 10, 3));
    // Sand below the usual water line is damp and darker.
    const float wet = std::clamp((150.0f - float(y)) / 60.0f, 0.0f, 1.0f);
    // Full dampness holds up to row 90 and ends at row 150; row 120 gives a wetness of 0.5 and so
    // a weight of 0.4.
    c = Mix(c, Rgb(176, 148, 102), wet * 0.8f);
    c = Scale(c, 0.94f + 0.1f * n.Grain(x, y));
    c = Pebbles(n, x, y, c, 16, 0.07f, Rgb(190, 164, 120), 9);
    return Scale(c, DepthShade(y, 512));
}

Color DesertTownGround(int x, int y) {
    static const TextureNoise n(67u, kTilePitch);
    // Sandstone blocks in courses, every other course shifted by half a block.
    const int course = y / 26;
    const int shifted = x + (course % 2) * 31;
    // The half-block shift is added before wrapping, so column 1021 of an odd course becomes 1052
    // and then 31, the same as column 0.
    const int wrapped = ((shifted % kTilePitch) + kTilePitch) % kTilePitch;
    const int block = wrapped / 62;
    const bool mortar = y % 26 < 2 || wrapped % 62 < 2;
    // One grain sample for the whole block gives it a single tone; the fractal noise after it
    // varies the surface within.
    Color c = Mix(Rgb(196, 156, 104), Rgb(214, 176, 120), n.Grain(block, course + 100000));
    c = Scale(c, 0.92f + 0.14f * n.Fractal(float(x), float(y), 20, 2));
    if (mortar)
        c = Scale(c, 0.72f);
    return Scale(c, DepthShade(y, 512));
}

// A surface layer: `solidRows` opaque rows on top, fading to nothing over the rows below.
template <class F>
std::shared_ptr<Texture> Layer(int rows, int solidRows, F&& colour) {
    // For 16 rows with 10 solid, alpha climbs from about 0.12 in row 0 to 0.73 in row 5, and row 6
    // is opaque. The added 1 keeps the lowest row from vanishing entirely.
    const int fadeRows = rows - solidRows;
    return Paint(TerrainArt::kGroundWidth, rows, [&](int x, int y) {
        Color c = colour(x, y);
        if (y < fadeRows)
            c.a = 0.85f * static_cast<float>(y + 1) / static_cast<float>(fadeRows + 1);
        return c;
    });
}

}  // namespace

std::shared_ptr<Texture> TerrainArt::Ground(LevelType type) {
    auto paint = [](auto&& f) { return Paint(kGroundWidth, kGroundHeight, f); };
    switch (type) {
        case LevelType::Stone:
            return paint(StoneGround);
        case LevelType::Sand:
            return paint(SandGround);
        case LevelType::Road:
            return paint(RoadGround);
        case LevelType::DesertHills:
            return paint(DesertHillsGround);
        case LevelType::DesertWater:
            return paint(DesertWaterGround);
        case LevelType::DesertTown:
            return paint(DesertTownGround);
    }
    // Reached only by a value outside the named themes, which gets stone so that the caller still
    // has a texture.
    return paint(StoneGround);
}

std::shared_ptr<Texture> TerrainArt::Top(LevelType type) {
    switch (type) {
        case LevelType::Stone: {
            const TextureNoise n(101u, kTilePitch);
            return Layer(16, 10, [n](int x, int y) {
                // Tufts: where the noise is high the blades are taller and their tips catch the
                // light; each column is a blade of its own shade.
                const float tuft = n.Value(float(x), 0.0f, 170);
                // A fixed row number makes the sample the same all the way up a column. Roots and
                // flowers use other fixed rows, so their draws differ from the blade's.
                const float blade = n.Grain(x, 3);
                // With tuft and blade both 0.5 the tip is 12: rows 10 to 12 are sunlit and rows
                // above 12 shaded.
                const float tip = 9.0f + 6.0f * tuft + 2.0f * (blade - 0.5f);
                Color c = Mix(Rgb(52, 108, 40), Rgb(96, 160, 58), n.Value(float(x), float(y) * 0.2f, 256));
                c = Scale(c, 0.86f + 0.26f * blade);
                if (float(y) > tip)
                    c = Mix(c, Rgb(40, 84, 34), 0.55f);  // shade between the tufts
                else if (float(y) > tip - 3.0f)
                    c = Mix(c, Rgb(168, 210, 96), 0.45f);  // sunlit tips
                // Neither draw depends on y, so a flower keeps one colour through its rows, 13 to
                // 15; the top row is then tinted green like the rest.
                if (y >= 13 && n.Grain(x, 7) < 0.012f)
                    c = n.Grain(x, 9) < 0.5f ? Rgb(246, 226, 92) : Rgb(240, 240, 232);  // flowers
                if (y == 15)
                    c = Mix(c, Rgb(150, 200, 90), 0.5f);
                if (y < 6) {
                    // Soil and roots under the turf.
                    Color soil = Scale(Rgb(84, 66, 44), 0.85f + 0.3f * n.Grain(x, y));
                    if (n.Grain(x, 5) < 0.2f)
                        soil = Mix(soil, Rgb(64, 96, 40), 0.5f);
                    // Row 0 is pure soil, row 3 half soil and half turf, and row 6 is the first
                    // left as turf.
                    c = Mix(soil, c, float(y) / 6.0f);
                }
                return c;
            });
        }
        case LevelType::Road: {
            const TextureNoise n(103u, kTilePitch);
            return Layer(18, 12, [n](int x, int y) {
                const int wrapped = x % kTilePitch;
                // The kerb rows return early, so patches, cracks and lane dashes cannot mark them.
                if (y >= 16)
                    return Rgb(184, 182, 176);
                if (y == 15)
                    return Rgb(120, 118, 114);
                Color c = Scale(Rgb(64, 66, 70), 0.9f + 0.2f * n.Grain(x, y));
                // Patched asphalt and the odd crack.
                if (n.Value(float(x), 0.0f, 24) > 0.68f)
                    c = Scale(c, 0.82f);
                if (y >= 6 && std::fabs(n.Value(float(x), float(y) * 3.0f, 90) - 0.5f) < 0.02f)
                    c = Scale(c, 0.6f);
                // At most a quarter of the asphalt shows through the paint, which makes the dashes
                // look worn.
                if ((y == 10 || y == 11) && (wrapped % 50) < 26)
                    c = Mix(Rgb(236, 232, 206), c, 0.25f * n.Grain(x, y + 40));
                // Placed last to replace patches and cracks with gravel in the six rows that Layer
                // fades out.
                if (y < 6)
                    c = Mix(Rgb(102, 96, 88), Rgb(124, 118, 108), n.Grain(x, y));
                return c;
            });
        }
        case LevelType::DesertHills: {
            const TextureNoise n(107u, kTilePitch);
            return Layer(12, 6, [n](int x, int y) {
                Color c = Mix(Rgb(158, 102, 58), Rgb(180, 124, 72), n.Fractal(float(x), float(y), 64, 2));
                if (n.Grain(x, y) < 0.12f)
                    c = Rgb(112, 72, 42);
                // Sun-baked crust on top, loose stones in it.
                if (y >= 10)
                    c = Mix(c, Rgb(206, 150, 92), 0.5f);
                c = Pebbles(n, x, y, c, 6, 0.18f, Rgb(96, 62, 40), 10);
                return c;
            });
        }
        case LevelType::DesertTown: {
            const TextureNoise n(109u, kTilePitch);
            return Layer(16, 8, [n](int x, int y) {
                const int wrapped = x % kTilePitch;
                Color c = Scale(Rgb(214, 190, 150), 0.94f + 0.1f * n.Grain(x, y));
                // Slabs of slightly different stone, worn in the middle.
                c = Scale(c, 0.92f + 0.12f * n.Grain(wrapped / 42, 17));
                if (y > 8 && y < 15 && wrapped % 42 > 10 && wrapped % 42 < 32)
                    c = Scale(c, 1.04f);
                // Joints replace the slab's tint instead of scaling it. Row 8 is the lowest opaque
                // row, so it closes the slabs off above the fade.
                if (wrapped % 42 < 2 || y == 8)
                    c = Rgb(150, 126, 96);
                // Drawn after the joints so the bright top edge runs on unbroken.
                if (y == 15)
                    c = Rgb(234, 214, 178);
                return c;
            });
        }
        case LevelType::Sand:
        case LevelType::DesertWater:
            return nullptr;
    }
    return nullptr;
}

}  // namespace sortie
