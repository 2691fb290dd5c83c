/*
 * Paints the pictures behind a level in code: sky and water are vertical gradients, and the three
 * hill layers are built in two stages. A layer first fills a Silhouette with a ground height per
 * column, to which the near layer adds standing decor, and PaintLayer then turns that shape into
 * coloured pixels. Colours and the noise seed come from the theme's Palette; the layers add 0, 1
 * or 2 to the seed so that their outlines differ. Row 0 is the bottom of a picture, and decor that
 * runs over one side comes back in at the other.
 */
#include "content/terrain/BackdropArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/terrain/TextureNoise.h"

namespace sortie {

namespace {

using engine::Color;
using engine::Texture;

constexpr int kWidth = BackdropArt::kLayerWidth;

// What stands on the near layer's hills.
enum class Decor { Woods, Palms, Town, Acacias, Domes };

// The palettes below are filled by position, so a field added or moved here must be added or moved
// in all of them.
struct Palette {
    Color Horizon, Zenith;
    Color WaterTop, WaterDeep;  // alpha included
    Color Far, Middle, Near;
    Decor NearDecor;
    bool Desert;
    uint32_t Seed;
};

// Channels must lie in 0 to 255, since the casts wrap: 256 would come out as 0. The multiplication
// by white leaves the colour as it is and brings in the alpha.
Color Rgb(int r, int g, int b, float a = 1.0f) {
    return Color::FromBytes(uint8_t(r), uint8_t(g), uint8_t(b)) * Color(1, 1, 1, a);
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Alpha is left alone. A k above 1 brightens, and nothing is clamped here.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Eases from 0 at e0 to 1 at e1, flat at both ends; the two edges must differ, as their distance
// is the divisor. For edges 0.2 and 0.9, x = 0.375 gives t = 0.25 and a result of about 0.16,
// while the midpoint 0.55 gives 0.5.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

const Palette& PaletteOf(LevelType type) {
    // Temperate skies are a clean blue over pale haze; desert skies are washed out and warm.
    static const Palette kStone{Rgb(214, 232, 242),
                                Rgb(62, 124, 204),
                                Rgb(82, 156, 204, 0.55f),
                                Rgb(16, 58, 104, 0.88f),
                                Rgb(128, 152, 190),
                                Rgb(118, 152, 150),
                                Rgb(178, 204, 164),
                                Decor::Woods,
                                false,
                                301u};
    static const Palette kSand{Rgb(228, 240, 240),
                               Rgb(48, 142, 214),
                               Rgb(84, 192, 206, 0.5f),
                               Rgb(14, 86, 128, 0.86f),
                               Rgb(150, 176, 200),
                               Rgb(146, 172, 166),
                               Rgb(226, 224, 192),
                               Decor::Palms,
                               false,
                               307u};
    static const Palette kRoad{Rgb(232, 224, 216),
                               Rgb(86, 124, 186),
                               Rgb(92, 132, 160, 0.58f),
                               Rgb(26, 52, 84, 0.9f),
                               Rgb(138, 146, 178),
                               Rgb(132, 146, 150),
                               Rgb(184, 192, 172),
                               Decor::Town,
                               false,
                               311u};
    static const Palette kHills{Rgb(250, 232, 198),
                                Rgb(116, 164, 210),
                                Rgb(96, 170, 166, 0.55f),
                                Rgb(26, 84, 92, 0.88f),
                                Rgb(206, 160, 150),
                                Rgb(200, 148, 108),
                                Rgb(196, 172, 150),
                                Decor::Acacias,
                                true,
                                313u};
    static const Palette kOasis{Rgb(248, 238, 208),
                                Rgb(92, 158, 212),
                                Rgb(72, 184, 170, 0.5f),
                                Rgb(14, 92, 96, 0.86f),
                                Rgb(206, 172, 164),
                                Rgb(208, 168, 120),
                                Rgb(204, 186, 160),
                                Decor::Palms,
                                true,
                                317u};
    static const Palette kTown{Rgb(252, 226, 186),
                               Rgb(128, 158, 204),
                               Rgb(104, 160, 168, 0.55f),
                               Rgb(34, 80, 96, 0.88f),
                               Rgb(200, 150, 144),
                               Rgb(196, 152, 114),
                               Rgb(200, 178, 156),
                               Decor::Domes,
                               true,
                               331u};
    switch (type) {
        case LevelType::Stone:
            return kStone;
        case LevelType::Sand:
            return kSand;
        case LevelType::Road:
            return kRoad;
        case LevelType::DesertHills:
            return kHills;
        case LevelType::DesertWater:
            return kOasis;
        case LevelType::DesertTown:
            return kTown;
    }
    // Reached only when the type matches no case above, so that callers still get a valid
    // reference.
    return kStone;
}

// A layer's shape: the ground's outline per column, and what stands on it (trees, palms,
// houses) as a mask of its own, so crowns and fronds may overhang their trunks.
struct Silhouette {
    explicit Silhouette(int height)
        : Height(height), Ground(kWidth, 0.0f), Standing(static_cast<size_t>(kWidth) * height, 0) {}

    int Height;
    std::vector<float> Ground;
    std::vector<uint8_t> Standing;

    float GroundAt(int x) const { return Ground[static_cast<size_t>(Wrap(x))]; }
    // Unlike GroundAt and Set this does not wrap or check: x must be within the width and y within
    // Height.
    bool StandsAt(int x, int y) const {
        return Standing[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] != 0;
    }
    // The second modulo is for negative columns, where C++ leaves a negative remainder: -3 stays
    // -3 after the first, becomes 1021 after adding 1024, and 1021 is kept.
    static int Wrap(int x) { return ((x % kWidth) + kWidth) % kWidth; }

    // Columns wrap but rows are dropped, so a tree at the right edge continues on the left while
    // one that is too tall loses its tip.
    void Set(int x, int y) {
        if (y >= 0 && y < Height)
            Standing[static_cast<size_t>(y) * kWidth + static_cast<size_t>(Wrap(x))] = 1;
    }
    void Box(int x0, int y0, int w, int h) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx) Set(x0 + dx, y0 + dy);
    }
    // Both radii must be above zero, as they are divisors. The box searched is a little larger
    // than the ellipse because the casts cut off fractions; the test inside decides which pixels
    // count.
    void Disc(float cx, float cy, float rx, float ry) {
        for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry) + 1; ++y) {
            for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
                const float u = (float(x) - cx) / rx;
                const float v = (float(y) - cy) / ry;
                if (u * u + v * v <= 1.0f)
                    Set(x, y);
            }
        }
    }
    // A thick line, stamped as small discs.
    void Stroke(float x0, float y0, float x1, float y1, float width) {
        // One stamp per pixel of the longer axis, plus one, keeps the stamps less than a pixel
        // apart and steps above zero even for a line of no length. From (0, 0) to (3, 1) there are
        // 4 steps of 0.75 columns.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            // The extra 0.3 helps thin strokes that might slip between pixel centres: width 0.8
            // gets a radius of 0.7 instead of 0.4.
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f + 0.3f, width * 0.5f + 0.3f);
        }
    }
};

// Paints a layer: the body up to the outline, standing things a shade darker, a lit rim along
// the top of every column, and haze that grows towards the bottom (mist in the valleys).
std::shared_ptr<Texture> PaintLayer(const Silhouette& s, const TextureNoise& n, Color body, Color standing,
                                    Color haze, float hazeTop, float hazeBottom, float rimLight,
                                    float shadeBottom = 0.0f) {
    const int height = s.Height;
    auto tex = std::make_shared<Texture>(kWidth, height);
    std::vector<uint32_t>& px = tex->MutablePixels();
    for (int x = 0; x < kWidth; ++x) {
        // Keeps the outline at least one row below the top of the picture, so the ground never
        // fills a column completely.
        const float ground = std::min(s.Ground[static_cast<size_t>(x)], float(height - 2));
        int top = static_cast<int>(ground);
        // Looks downwards for the highest standing pixel above the ground; if there is none, top
        // stays at the outline.
        for (int y = height - 2; y > top; --y) {
            if (s.StandsAt(x, y)) {
                top = y;
                break;
            }
        }
        for (int y = 0; y < height; ++y) {
            const float fy = static_cast<float>(y);
            const bool onGround = fy <= ground;
            if (!onGround && !s.StandsAt(x, y))
                continue;
            Color c = onGround ? body : standing;
            // Soft mottling, so the slopes are not one flat colour: one octave and a little
            // grain, as the layers are painted while a level starts.
            c = Shade(c, 0.9f + 0.14f * n.Value(float(x), fy, 48) + 0.04f * n.Grain(x, y));
            // On open ground with its outline at 200, rows 199 and 200 are lightened. Under a tree
            // reaching row 230 the limit is 229, which no ground row meets, so the rim breaks off
            // where something stands.
            if (y >= top - 1 && onGround)
                c = Mix(c, Color::White(), rimLight);
            // Runs from 0 at the outline to 1 at row 0; standing pixels above the outline clamp to
            // 0 and so get neither bottom shade nor extra haze. With ground at 200, row 50 gives
            // 0.75, which for the near layer means a shade factor of about 0.81 and a haze of
            // 0.075. The inner maximum avoids dividing by zero on empty ground.
            const float below = std::clamp(1.0f - fy / std::max(ground, 1.0f), 0.0f, 1.0f);
            c = Shade(c, 1.0f - shadeBottom * below);
            c = Mix(c, haze, hazeTop + (hazeBottom - hazeTop) * below);
            c.a = 1.0f;
            px[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = c.ToRGBA8();
        }
    }
    tex->Apply();
    return tex;
}

void Conifer(Silhouette& s, int cx, float base, float height, float halfWidth) {
    // The trunk is five rows high and the boughs begin at the fourth row above the base, so the
    // two overlap and leave no gap.
    s.Box(cx - 1, static_cast<int>(base), 2, 5);
    for (int j = 0; j < static_cast<int>(height); ++j) {
        const float t = float(j) / height;
        // Three tiers of boughs, each wider at its foot.
        const float tier = 1.0f - 0.35f * (t * 3.0f - std::floor(t * 3.0f));
        // The taper (1 - t) narrows the whole tree and tier narrows each third again. With height
        // 30 and half width 8, row 9 reaches 4 columns to each side, but row 11, at the foot of
        // the next tier, reaches 5.
        const int w = static_cast<int>(halfWidth * (1.0f - t) * tier + 0.5f);
        for (int dx = -w; dx <= w; ++dx) s.Set(cx + dx, static_cast<int>(base) + 4 + j);
    }
}

void RoundTree(Silhouette& s, int cx, float base, float radius, float trunk) {
    // The trunk runs up to the crown's centre, because the crown's lower edge lies slightly above
    // the trunk height and would otherwise float.
    s.Box(cx - 1, static_cast<int>(base), 3, static_cast<int>(trunk + radius));
    const float cy = base + trunk + radius;
    s.Disc(float(cx), cy, radius, radius * 0.9f);
    s.Disc(float(cx) - radius * 0.6f, cy - radius * 0.25f, radius * 0.6f, radius * 0.55f);
    s.Disc(float(cx) + radius * 0.55f, cy - radius * 0.1f, radius * 0.65f, radius * 0.6f);
}

void Palm(Silhouette& s, int cx, float base, float height, float lean) {
    float x = float(cx);
    float y = base;
    const int steps = static_cast<int>(height);
    for (int i = 0; i < steps; ++i) {
        const float t = float(i) / float(steps);
        // The square keeps the foot upright and bends the top: with a lean of 1 the stem is 2
        // columns off at half height and almost 8 at the crown.
        const float nx = float(cx) + lean * t * t * 8.0f;
        s.Stroke(x, y, nx, y + 1.0f, 2.0f - t * 0.6f);
        x = nx;
        y += 1.0f;
    }
    // Fronds drooping from the crown, longest to the sides.
    const float dirs[][2] = {{-1.0f, 0.35f}, {1.0f, 0.35f},   {-0.6f, 0.7f},
                             {0.6f, 0.7f},   {-0.95f, -0.1f}, {0.95f, -0.1f}};
    for (const auto& d : dirs) {
        float px = x;
        float py = y;
        for (int i = 1; i <= 8; ++i) {
            const float t = float(i) / 8.0f;
            const float qx = x + d[0] * 15.0f * t;
            // Each frond follows a parabola, rising with its direction and pulled down by the
            // square term. The direction {1, 0.35} ends 15 columns out and 4.8 rows below the
            // crown; {0.6, 0.7} ends 9 out and only 0.6 below.
            const float qy = y + d[1] * 12.0f * t - 9.0f * t * t;
            // Tapers from 2.9 on the first piece to 0.8 at the tip.
            s.Stroke(px, py, qx, qy, 2.4f * (1.0f - t) + 0.8f);
            px = qx;
            py = qy;
        }
    }
}

void Acacia(Silhouette& s, int cx, float base, float height, float halfWidth) {
    const float top = base + height;
    s.Stroke(float(cx), base, float(cx), top - 4.0f, 2.0f);
    // The branches leave the trunk two rows below its end, which joins them to it, and spread to
    // carry the flat crown.
    s.Stroke(float(cx), top - 6.0f, float(cx) - halfWidth * 0.4f, top, 1.5f);
    s.Stroke(float(cx), top - 6.0f, float(cx) + halfWidth * 0.45f, top, 1.5f);
    s.Disc(float(cx), top + 1.0f, halfWidth, 3.5f);
    s.Disc(float(cx) - halfWidth * 0.3f, top + 3.0f, halfWidth * 0.55f, 2.5f);
}

void House(Silhouette& s, int x0, float base, int width, int wall, bool gable, bool chimney) {
    s.Box(x0, static_cast<int>(base), width, wall);
    const int roofFrom = static_cast<int>(base) + wall;
    if (gable) {
        // The eaves hang over by one column on each side, and each row above is two columns
        // shorter: a house 16 wide gets a roof from 18 columns down to 2.
        for (int j = 0; j <= width / 2; ++j) s.Box(x0 - 1 + j, roofFrom + j, width + 2 - 2 * j, 1);
    }
    // The chimney starts at the foot of the roof and merges with it; on a gable it ends one row
    // under the ridge.
    if (chimney)
        s.Box(x0 + width - 5, roofFrom, 3, gable ? width / 2 : 4);
}

void Dome(Silhouette& s, int cx, float base, int wall, float radius) {
    const int w = static_cast<int>(radius) + 3;
    s.Box(cx - w, static_cast<int>(base), 2 * w + 1, wall);
    // The centre sits on the wall's top edge, so the lower half of the disc disappears into the
    // wall for as long as the wall is at least as high as the radius.
    s.Disc(float(cx), base + float(wall), radius, radius);
    s.Box(cx, static_cast<int>(base) + wall + static_cast<int>(radius), 1, 5);
}

void Tower(Silhouette& s, int cx, float base, int height, bool ball) {
    s.Box(cx - 2, static_cast<int>(base), 5, height);
    s.Box(cx - 3, static_cast<int>(base) + height - 8, 7, 2);
    // Without a ball the tower gets a spire that steps in through the integer division j / 4: four
    // rows 5 wide, four rows 3 wide and two rows 1 wide.
    if (ball)
        s.Disc(float(cx), base + float(height) + 1.5f, 2.5f, 3.0f);
    else
        for (int j = 0; j < 10; ++j)
            s.Box(cx - 2 + j / 4, static_cast<int>(base) + height + j, 5 - 2 * (j / 4), 1);
}

void PlaceDecor(Silhouette& s, const TextureNoise& n, Decor decor) {
    // Decor stands in clumps: walk the picture in short strides, skipping where the noise says
    // the ground is open.
    int x = 0;
    int index = 0;
    while (x < kWidth) {
        // Pick chooses what is planted and size scales it. They are read from different noise rows
        // so that, for example, tall trees are not tied to one kind.
        const float pick = n.Grain(index, 7);
        const float size = n.Grain(index, 11);
        const bool open = n.Value(float(x), 0.0f, 9) < 0.4f;
        // Feet are sunk three rows into the ground, as the height is taken at a single column and
        // a wide thing on a slope would show a gap beneath it.
        const float base = s.GroundAt(x) - 3.0f;
        int stride = 14;
        if (!open) {
            switch (decor) {
                case Decor::Woods:
                    if (pick < 0.45f)
                        Conifer(s, x, base, 18.0f + 16.0f * size, 6.0f + 3.0f * size);
                    else
                        RoundTree(s, x, base, 6.0f + 4.0f * size, 4.0f + 3.0f * size);
                    stride = 8 + static_cast<int>(10.0f * pick);
                    break;
                case Decor::Palms:
                    // A pick of 0.5 or more plants nothing but still moves on. A pick of 0.2 gives
                    // a palm leaning left and a stride of 32; a pick of 0.8 leaves a gap of 53
                    // columns.
                    if (pick < 0.5f)
                        Palm(s, x, base, 26.0f + 16.0f * size, pick < 0.25f ? -1.0f : 1.0f);
                    stride = 26 + static_cast<int>(34.0f * pick);
                    break;
                case Decor::Town:
                    if (pick < 0.6f)
                        House(s, x, base, 16 + static_cast<int>(12.0f * size),
                              10 + static_cast<int>(8.0f * size), true, pick < 0.3f);
                    else if (pick < 0.68f)
                        Tower(s, x, base, 40 + static_cast<int>(12.0f * size), false);
                    else
                        RoundTree(s, x + 6, base, 6.0f + 3.0f * size, 4.0f);
                    // Grows by the same term as the house width, so 8 columns stay between the
                    // walls of neighbouring houses: at size 0.5 a house is 22 wide and the stride
                    // is 30.
                    stride = 24 + static_cast<int>(12.0f * size);
                    break;
                case Decor::Acacias:
                    if (pick < 0.35f)
                        Acacia(s, x, base, 12.0f + 10.0f * size, 10.0f + 7.0f * size);
                    stride = 30 + static_cast<int>(40.0f * pick);
                    break;
                case Decor::Domes:
                    // Dome takes its centre column where House takes its left edge, hence the
                    // shift of 10.
                    if (pick < 0.3f)
                        Dome(s, x + 10, base, 12 + static_cast<int>(8.0f * size), 7.0f + 4.0f * size);
                    else if (pick < 0.4f)
                        Tower(s, x, base, 44 + static_cast<int>(10.0f * size), true);
                    else
                        House(s, x, base, 14 + static_cast<int>(12.0f * size),
                              9 + static_cast<int>(10.0f * size), false, false);
                    stride = 20 + static_cast<int>(14.0f * size);
                    break;
            }
        }
        x += stride;
        ++index;
    }
}

}  // namespace

std::shared_ptr<Texture> BackdropArt::Sky(LevelType type) {
    const Palette& p = PaletteOf(type);
    auto tex = std::make_shared<Texture>(8, kSkyHeight);
    for (int y = 0; y < kSkyHeight; ++y) {
        // Dividing by the height less one makes the top row exactly 1, the pure zenith colour. In
        // the desert the blend stays at 0 up to t = 0.35, so about a third of the sky is plain
        // horizon colour; elsewhere t = 0.1 is already about 20 percent zenith.
        const float t = static_cast<float>(y) / static_cast<float>(kSkyHeight - 1);
        // Temperate skies turn blue soon above the horizon; over the desert the warm haze
        // climbs well into the view before the blue comes through.
        const float k = p.Desert ? std::pow(SmoothStep(0.35f, 1.0f, t), 1.2f) : std::pow(t, 0.7f);
        Color c = Mix(p.Horizon, p.Zenith, k);
        c.a = 1.0f;
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, c);
    }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture> BackdropArt::Water(LevelType type) {
    const Palette& p = PaletteOf(type);
    // Wide enough that the visible part of the stretched quad spans whole texels: the software
    // renderer turns a sub-texel source span into a blank white copy.
    auto tex = std::make_shared<Texture>(kWaterWidth, kWaterHeight);
    const int top = kWaterHeight - 1;
    const Color highlight = Mix(p.WaterTop, Color::White(), 0.75f);
    for (int y = 0; y < kWaterHeight; ++y) {
        const int below = top - y;  // rows under the surface
        Color c;
        if (below < 2) {
            c = highlight;
            c.a = 0.92f;
        } else if (below == 2) {
            c = Mix(p.WaterTop, p.WaterDeep, 0.6f);  // the line's shadow side
        } else {
            // Row 0 has depth 1 and so the full deep colour.
            const float depth = static_cast<float>(below) / static_cast<float>(top);
            // The root darkens the water quickly near the surface: a quarter of the way down, the
            // mix is already half, and alpha follows it too. The streaks then fall on rows 5, 14,
            // 23 and 32 under the surface, fading from a strength of about 0.31 to 0.07.
            c = Mix(p.WaterTop, p.WaterDeep, std::sqrt(depth));
            // Faint light streaks in the first rows under the surface.
            if (below < 40 && (below % 9 == 5))
                c = Mix(c, highlight, 0.35f * (1.0f - static_cast<float>(below) / 40.0f));
        }
        for (int x = 0; x < kWaterWidth; ++x) tex->SetPixel(x, y, c);
    }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture> BackdropArt::NearLayer(LevelType type) {
    const Palette& p = PaletteOf(type);
    const TextureNoise n(p.Seed, kWidth);
    // Desert ground reaches 300 rows at most (190 + 110), which leaves 40 for decor on the highest
    // hills; Set cuts off whatever rises above the picture.
    Silhouette s(340);
    for (int x = 0; x < kWidth; ++x) {
        const float roll = n.Fractal(float(x), 0.0f, 5, 3);
        s.Ground[static_cast<size_t>(x)] =
            p.Desert ? 190.0f + 110.0f * SmoothStep(0.2f, 0.9f, roll) : 190.0f + 100.0f * roll;
    }
    // Must follow the loop, since the decor reads the finished ground heights to find its footing.
    PlaceDecor(s, n, p.NearDecor);
    return PaintLayer(s, n, p.Near, Shade(p.Near, 0.72f), p.Horizon, 0.0f, 0.1f, 0.3f, 0.25f);
}

std::shared_ptr<Texture> BackdropArt::MiddleLayer(LevelType type) {
    const Palette& p = PaletteOf(type);
    const TextureNoise n(p.Seed + 1u, kWidth);
    Silhouette s(380);
    for (int x = 0; x < kWidth; ++x) {
        const float fx = float(x);
        float ground;
        if (p.Desert) {
            // Dunes: long gentle backs, short steep faces.
            const float phase = n.Fractal(fx, 0.0f, 6, 2) * 3.0f + fx * 5.0f / float(kWidth);
            // The linear part of the phase grows by exactly 5 over the width. A whole number is
            // needed: with 4.5 the dunes would break off at the seam where the picture repeats.
            const float saw = phase - std::floor(phase);
            // The back climbs over the first 85 percent of each dune and the face falls in the
            // last 15. Halfway up the back (0.425) and halfway down the face (0.925) both add 20
            // of the 40 rows.
            ground = 215.0f + 70.0f * n.Fractal(fx, 0.0f, 3, 2) +
                     40.0f * SmoothStep(0.0f, 0.85f, saw) * (1.0f - SmoothStep(0.85f, 1.0f, saw));
        } else {
            // Wooded hills: a fine ragged tree line along the top.
            ground = 220.0f + 120.0f * n.Fractal(fx, 0.0f, 4, 3) + 6.0f * n.Fractal(fx, 0.0f, 160, 2);
        }
        s.Ground[static_cast<size_t>(x)] = ground;
    }
    return PaintLayer(s, n, p.Middle, p.Middle, p.Horizon, 0.3f, 0.55f, 0.18f);
}

std::shared_ptr<Texture> BackdropArt::FarLayer(LevelType type) {
    const Palette& p = PaletteOf(type);
    const TextureNoise n(p.Seed + 2u, kWidth);
    Silhouette s(440);
    const bool coast = type == LevelType::Sand;
    std::vector<float> snow(kWidth, 1.0e9f);
    for (int x = 0; x < kWidth; ++x) {
        const float fx = float(x);
        float ground;
        if (p.Desert) {
            // Mesas: flat tops over steep flanks, a few low buttes between them.
            const float m = n.Fractal(fx, 0.0f, 6, 2);
            // The narrow window from 0.53 to 0.59 makes the flanks steep: noise of 0.5 adds
            // nothing, 0.56 adds 42 rows and 0.6 the full 84.
            ground = 262.0f + 36.0f * n.Fractal(fx, 0.0f, 20, 2) + 84.0f * SmoothStep(0.53f, 0.59f, m) +
                     4.0f * n.Fractal(fx, 0.0f, 120, 1);
        } else {
            // Ridged noise: sharp peaks and rounded valleys; by the sea only low headlands.
            const float r = 1.0f - std::fabs(2.0f * n.Fractal(fx, 0.0f, 7, 4) - 1.0f);
            // A noise value of 0.5 makes r = 1, a peak of 420 inland or 368 by the sea. Squaring
            // flattens the rest: r = 0.5 gives 292.5 inland. A snow line at 375 is met only where
            // r exceeds about 0.86.
            ground = coast ? 268.0f + 100.0f * r * r : 250.0f + 170.0f * r * r;
            if (!coast)
                snow[static_cast<size_t>(x)] = 375.0f + 12.0f * n.Fractal(fx, 0.0f, 90, 2);
        }
        // The same limit as in PaintLayer, so the snow below ends at the outline that was really
        // painted.
        s.Ground[static_cast<size_t>(x)] = std::min(ground, float(s.Height - 2));
    }
    auto tex = PaintLayer(s, n, p.Far, p.Far, p.Horizon, p.Desert ? 0.58f : 0.5f, 0.85f, 0.2f);
    if (!p.Desert && !coast) {
        // The caps overwrite pixels that already had their haze, so the horizon colour has to be
        // mixed in again here.
        const Color cap = Mix(Rgb(238, 242, 248), p.Horizon, 0.45f);
        for (int x = 0; x < kWidth; ++x) {
            // Rounding the start up leaves the loop empty on lower peaks: snow from 380.2 over
            // ground at 379.9 would run from 381 to 379.
            const int from = static_cast<int>(std::ceil(snow[static_cast<size_t>(x)]));
            const int to = static_cast<int>(s.Ground[static_cast<size_t>(x)]);
            for (int y = from; y <= to; ++y) tex->SetPixel(x, y, cap);
        }
        tex->Apply();
    }
    return tex;
}

Backdrop BackdropArt::For(LevelType type) {
    // The order must match Backdrop's fields. Each call paints all five pictures anew, so keeping
    // them is up to the caller.
    return {Sky(type), Water(type), NearLayer(type), MiddleLayer(type), FarLayer(type)};
}

}  // namespace sortie
