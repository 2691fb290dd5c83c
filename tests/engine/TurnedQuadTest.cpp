/*
 * Builds rectangles turned by a known angle and checks that AsTurned recovers their centre, size,
 * angle and mirroring from four corners alone. The same rectangle is then spoiled in one way at a
 * time, and each result must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/TurnedQuad.h"

namespace sortie::engine {
namespace {

// The corners tl, tr, br, bl of a w x h rectangle about (cx, cy) turned `degrees` clockwise on
// screen, with the whole texture on it.
std::array<Vertex, 4> Turned(float cx, float cy, float w, float h, float degrees) {
    const float t = degrees * std::numbers::pi_v<float> / 180.0f;
    // Half the width along the turned top edge. Screen y points down, so a positive angle turns
    // clockwise: for 40 x 12 at 90 degrees the top-left corner lands at (+6, -20) from the centre.
    const Vec2 along{std::cos(t) * w * 0.5f, std::sin(t) * w * 0.5f};
    const Vec2 across{-std::sin(t) * h * 0.5f, std::cos(t) * h * 0.5f};
    const Vec2 c{cx, cy};
    return {Vertex{c - along - across, {0, 0}}, Vertex{c + along - across, {1, 0}},
            Vertex{c + along + across, {1, 1}}, Vertex{c - along + across, {0, 1}}};
}

TEST(TurnedQuadTest, RectanglesAtAnyAngleAreFoundWithTheirSizeAndTurn) {
    for (const float degrees : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f, 179.0f}) {
        const std::optional<TurnedQuad> q = AsTurned(Turned(100.5f, 50.25f, 40.0f, 12.0f, degrees));
        ASSERT_TRUE(q) << degrees;
        EXPECT_NEAR(q->Centre.x, 100.5f, 1e-3f) << degrees;
        EXPECT_NEAR(q->Centre.y, 50.25f, 1e-3f) << degrees;
        EXPECT_NEAR(q->Width, 40.0f, 1e-3f) << degrees;
        EXPECT_NEAR(q->Height, 12.0f, 1e-3f) << degrees;
        // Angles a full turn apart are equal, so -60 and 300 both pass: the remainder of 360 by
        // 360 is 0.
        EXPECT_NEAR(std::remainder(q->Degrees - degrees, 360.0f), 0.0f, 1e-3f) << degrees;
        EXPECT_FALSE(q->MirroredX() || q->MirroredY()) << degrees;
    }
}

TEST(TurnedQuadTest, AReflectedCornerOrderIsAVerticalMirror) {
    std::array<Vertex, 4> v = Turned(50, 50, 40, 12, 30);
    // The image's top on the other side: tl and bl trade places, as do tr and br.
    std::swap(v[0].Pos, v[3].Pos);
    // Only positions are swapped, not texture coordinates. The shape is still a true rectangle,
    // but its corners now run the other way round, which no turn can produce.
    std::swap(v[1].Pos, v[2].Pos);
    const std::optional<TurnedQuad> q = AsTurned(v);
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->MirroredY());
    EXPECT_FALSE(q->MirroredX());
}

TEST(TurnedQuadTest, OtherShapesAndColoursAreNotTurnedRectangles) {
    struct Case {
        const char* Name;
        void (*Spoil)(std::array<Vertex, 4>&);
    };
    const Case cases[] = {
        {"sheared",
         [](std::array<Vertex, 4>& v) {
             // Shifting the two bottom corners alike keeps opposite sides parallel but loses the
             // right angles.
             v[2].Pos.x += 3.0f;
             v[3].Pos.x += 3.0f;
         }},
        {"tapered", [](std::array<Vertex, 4>& v) { v[2].Pos.y += 4.0f; }},
        {"two colours", [](std::array<Vertex, 4>& v) { v[2].Col = Color(1, 0, 0); }},
        {"texture turned against the quad", [](std::array<Vertex, 4>& v) { std::swap(v[1].Uv, v[3].Uv); }},
        {"no area",
         [](std::array<Vertex, 4>& v) {
             // The bottom edge falls onto the top one, leaving a height of zero.
             v[3].Pos = v[0].Pos;
             v[2].Pos = v[1].Pos;
         }},
        {"not finite", [](std::array<Vertex, 4>& v) { v[1].Pos.x = INFINITY; }},
    };
    for (const Case& c : cases) {
        // A fresh rectangle for each case, so that no spoiling carries over to the next.
        std::array<Vertex, 4> v = Turned(50, 50, 40, 12, 30);
        c.Spoil(v);
        EXPECT_FALSE(AsTurned(v)) << c.Name;
    }
}

}  // namespace
}  // namespace sortie::engine
