/*
 * Clips textured quads against rectangles and checks the vertices and triangle indices that
 * QuadClipper appends to the caller's lists. Texture coordinates and red are tied to position, so
 * a cut vertex with wrongly interpolated values shows up without a table of expected vertices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/QuadClipper.h"

namespace sortie::sdl {
namespace {

using engine::RectF;

// A quad over (x0, y0)..(x1, y1) whose texture coordinates are position / 100 and whose red
// channel is x * 2.55, so any cut vertex can be checked against its position.
std::array<SDL_Vertex, 4> Quad(float x0, float y0, float x1, float y1) {
    // Red reaches 255 at x = 100, so x has to stay within 0 to 100 to fit the byte.
    auto v = [](float x, float y) {
        return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{Uint8(std::lround(x * 2.55f)), 0, 0, 255},
                          SDL_FPoint{x / 100, y / 100}};
    };
    return {v(x0, y0), v(x1, y0), v(x1, y1), v(x0, y1)};
}

TEST(QuadClipperTest, KeepsCutsOrDropsAccordingToTheClip) {
    struct Case {
        const char* name;
        std::array<SDL_Vertex, 4> quad;
        RectF clip;
        size_t vertices;
        size_t indices;
    };
    SDL_Vertex c{SDL_FPoint{50, 50}, SDL_Color{0, 0, 0, 255}, SDL_FPoint{0.5f, 0.5f}};
    // Copies the centre vertex and replaces position, texture coordinates and red by the same rule
    // as Quad, for shapes that are not upright rectangles.
    auto at = [&c](float x, float y) {
        SDL_Vertex v = c;
        v.position = {x, y};
        v.tex_coord = {x / 100, y / 100};
        v.color.r = Uint8(std::lround(x * 2.55f));
        return v;
    };
    // A diamond through the middles of a 0..100 square's sides, clipped to 10..90: an octagon.
    std::array<SDL_Vertex, 4> diamond = {at(50, 0), at(100, 50), at(50, 100), at(0, 50)};
    // A polygon of n corners needs n - 2 triangles, so 4 vertices give 6 indices and 8 give 18.
    // Sharing just an edge leaves no area, so nothing is appended. The diamond loses its four
    // tips, each replaced by two corners: its top is cut at y = 10 between x = 40 and x = 60.
    const Case cases[] = {
        {"inside", Quad(10, 10, 20, 20), RectF{0, 0, 100, 100}, 4, 6},
        {"outside", Quad(10, 10, 20, 20), RectF{30, 0, 10, 100}, 0, 0},
        {"touching edge only", Quad(10, 10, 20, 20), RectF{20, 0, 10, 100}, 0, 0},
        {"empty clip", Quad(10, 10, 20, 20), RectF{0, 0, 0, 0}, 0, 0},
        {"cut on two sides", Quad(0, 0, 100, 100), RectF{25, -10, 50, 60}, 4, 6},
        {"diamond corners", diamond, RectF{10, 10, 80, 80}, 8, 18},
    };
    for (const Case& k : cases) {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        QuadClipper::Append(k.quad, k.clip, vertices, indices);
        ASSERT_EQ(vertices.size(), k.vertices) << k.name;
        ASSERT_EQ(indices.size(), k.indices) << k.name;
        for (const SDL_Vertex& v : vertices) {
            EXPECT_GE(v.position.x, k.clip.x - 1e-3f) << k.name;
            EXPECT_LE(v.position.x, k.clip.x + k.clip.w + 1e-3f) << k.name;
            EXPECT_GE(v.position.y, k.clip.y - 1e-3f) << k.name;
            EXPECT_LE(v.position.y, k.clip.y + k.clip.h + 1e-3f) << k.name;
            EXPECT_NEAR(v.tex_coord.x, v.position.x / 100, 1e-4f) << k.name;
            EXPECT_NEAR(v.tex_coord.y, v.position.y / 100, 1e-4f) << k.name;
            // Colour is kept in whole steps, so rounding allows a difference of about one, far
            // more than for the coordinates.
            EXPECT_NEAR(v.color.r, v.position.x * 2.55f, 1.01f) << k.name;
        }
        for (int i : indices) EXPECT_LT(size_t(i), vertices.size()) << k.name;
    }
}

TEST(QuadClipperTest, AppendsAfterWhatIsAlreadyBatched) {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    QuadClipper::Append(Quad(0, 0, 10, 10), RectF{0, 0, 100, 100}, vertices, indices);
    // The clip runs from 50 to 150 both ways, leaving the quad's part from 50 to 100.
    QuadClipper::Append(Quad(0, 0, 100, 100), RectF{50, 50, 100, 100}, vertices, indices);
    ASSERT_EQ(vertices.size(), 8u);
    ASSERT_EQ(indices.size(), 12u);
    // The second quad's vertices sit at 4 to 7, so its indices must be offset by the four already
    // there; counting from 0 would draw the first quad again.
    for (size_t i = 6; i < 12; ++i) EXPECT_GE(indices[i], 4) << i;
    for (size_t i = 4; i < 8; ++i) {
        EXPECT_GE(vertices[i].position.x, 50) << i;
        EXPECT_GE(vertices[i].position.y, 50) << i;
    }
}

}  // namespace
}  // namespace sortie::sdl
