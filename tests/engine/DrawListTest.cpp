/*
 * Checks how sprites become a sorted list of screen quads. SpriteScene builds a small scene,
 * CollectSprites turns it into a DrawList, and the tests compare vertices, UVs, tint, depth and
 * layer with values worked out by hand from the viewport constants. Tests about order call Sort
 * after the items are in the list. Corners run top-left, top-right, bottom-right, bottom-left of
 * the image, not of the screen, so a mirrored sprite has its first vertex on the right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace sortie::engine {
namespace {

// 1.8 screen pixels per world unit, centre (832, 468).
constexpr RectF kViewport{0, 0, 1664, 936};
// The default camera shows 520 world units of height, so 936 / 520 = 1.8; with another default
// size the corner checks would fail.
constexpr float kScale = 1.8f;
constexpr Vec2 kCentre{832, 468};

// Holds while the camera stands at x and y zero. World y points up and screen y down, hence the
// minus: (-50, 25) becomes (832 - 90, 468 - 45) = (742, 423).
Vec2 ToScreen(Vec2 worldOffset) {
    return {kCentre.x + worldOffset.x * kScale, kCentre.y - worldOffset.y * kScale};
}

// Compares by image corner in the fixed vertex order, so a quad that covers the right area but is
// mirrored or turned wrongly still fails. The hundredth of a pixel absorbs float error from
// rotation and projection.
void ExpectCorners(const DrawItem& item, const std::array<Vec2, 4>& worldCorners, const std::string& what) {
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 want = ToScreen(worldCorners[i]);
        EXPECT_NEAR(item.V[i].Pos.x, want.x, 1e-2f) << what << " corner " << i;
        EXPECT_NEAR(item.V[i].Pos.y, want.y, 1e-2f) << what << " corner " << i;
    }
}

struct SpriteScene {
    Scene scene;
    Camera camera;
    std::shared_ptr<Texture> tex = std::make_shared<Texture>(100, 50, Color::White());

    // Gives a centred sprite of ±50 × ±25 units, one unit per texture pixel. Tests change the
    // returned renderer before Collect reads it.
    SpriteRenderer& Add(const std::string& name, Vec3 position = {}, Vec3 euler = {}) {
        SceneObject& obj = scene.CreateObject(name);
        obj.LocalPosition = position;
        obj.LocalRotation = Quat::Euler(euler);
        return obj.AddComponent<SpriteRenderer>(Sprite::FromTexture(tex));
    }
    DrawList Collect() {
        DrawList list;
        CollectSprites(scene, camera, kViewport, list);
        return list;
    }
};

TEST(DrawListTest, SpriteQuadFollowsTheFullRotation) {
    struct Case {
        const char* Name;
        Vec3 Euler;
        std::array<Vec2, 4> Corners;  // world offsets of tl, tr, br, bl
    };
    // The view drops z, so a tilt shows as a shorter side: 60 about x leaves 25 × cos 60 = 12.5. A
    // quarter turn about z sends (x, y) to (-y, x), so the top-left corner (-50, 25) lands at
    // (-25, -50).
    const Case cases[] = {
        {"identity", {0, 0, 0}, {{{-50, 25}, {50, 25}, {50, -25}, {-50, -25}}}},
        {"180 about y mirrors left-right", {0, 180, 0}, {{{50, 25}, {-50, 25}, {-50, -25}, {50, -25}}}},
        {"60 about x halves the height",
         {60, 0, 0},
         {{{-50, 12.5f}, {50, 12.5f}, {50, -12.5f}, {-50, -12.5f}}}},
        {"180 about x turns it upside down", {180, 0, 0}, {{{-50, -25}, {50, -25}, {50, 25}, {-50, 25}}}},
        {"90 about z turns it", {0, 0, 90}, {{{-25, -50}, {-25, 50}, {25, 50}, {25, -50}}}},
        {"roll then mirror", {60, 180, 0}, {{{50, 12.5f}, {-50, 12.5f}, {-50, -12.5f}, {50, -12.5f}}}},
    };
    for (const Case& c : cases) {
        SpriteScene s;
        s.Add("plane", {0, 0, 0}, c.Euler);
        const DrawList list = s.Collect();
        ASSERT_EQ(list.Size(), 1u) << c.Name;
        ExpectCorners(list.Items()[0], c.Corners, c.Name);
    }
}

TEST(DrawListTest, FlipsMirrorAboutThePivot) {
    struct Case {
        const char* Name;
        bool FlipX, FlipY;
        std::array<Vec2, 4> Corners;
    };
    // Pivot a quarter across and a fifth up, object at (10, 20).
    const Case cases[] = {
        {"none", false, false, {{{-15, 60}, {85, 60}, {85, 10}, {-15, 10}}}},
        {"x", true, false, {{{35, 60}, {-65, 60}, {-65, 10}, {35, 10}}}},
        {"y", false, true, {{{-15, -20}, {85, -20}, {85, 30}, {-15, 30}}}},
        {"both", true, true, {{{35, -20}, {-65, -20}, {-65, 30}, {35, 30}}}},
    };
    for (const Case& c : cases) {
        SpriteScene s;
        SpriteRenderer& r = s.Add("p", {10, 20, 0});
        // Of the 100 × 50 sprite, 25 units now lie left of the pivot and 75 right, 10 below and 40
        // above. A flip swaps the sides around the pivot, not around the sprite's middle: the
        // image's left edge moves from 10 - 25 = -15 to 10 + 25 = 35.
        r.SpriteRef.Pivot = {0.25f, 0.2f};
        r.FlipX = c.FlipX;
        r.FlipY = c.FlipY;
        const DrawList list = s.Collect();
        ASSERT_EQ(list.Size(), 1u) << c.Name;
        ExpectCorners(list.Items()[0], c.Corners, c.Name);
    }
}

TEST(DrawListTest, QuadUsesTheWholeHierarchyAndPixelsPerUnit) {
    SpriteScene s;
    SceneObject& parent = s.scene.CreateObject("parent");
    parent.LocalPosition = {40, -30, 0};
    parent.LocalRotation = Quat::Euler(0, 0, 90);
    parent.LocalScale = {2, 2, 1};
    SceneObject& child = s.scene.CreateObject("child", &parent);
    // Doubled and turned by the parent, (5, 0) becomes (0, 10), which puts the child at (40, -20).
    // Its z of 4 comes through unchanged, as the parent has z 0 and z scale 1.
    child.LocalPosition = {5, 0, 4};
    child.LocalScale = {1, 0.5f, 1};
    auto& r = child.AddComponent<SpriteRenderer>(Sprite::FromTexture(s.tex, 10.0f));  // 10 × 5 units

    const DrawList list = s.Collect();
    ASSERT_EQ(list.Size(), 1u);
    const Vec2 local[4] = {{-5, 2.5f}, {5, 2.5f}, {5, -2.5f}, {-5, -2.5f}};
    std::array<Vec2, 4> want;
    // Taking the expected corners from the object's own transform shows that quad and hierarchy
    // agree; the fixed numbers further down would catch a mistake in the transform itself.
    for (size_t i = 0; i < 4; ++i) want[i] = child.TransformPoint({local[i], 0}).XY();
    ExpectCorners(list.Items()[0], want, "child");
    // The child's origin is (40, -20); its 10 × 5 quad, scaled to 20 × 5 and turned upright,
    // has its top-left image corner at (37.5, -30).
    const DrawItem& item = list.Items()[0];
    EXPECT_NEAR(item.V[0].Pos.x, ToScreen({37.5f, -30}).x, 1e-2f);
    EXPECT_NEAR(item.V[0].Pos.y, ToScreen({37.5f, -30}).y, 1e-2f);
    EXPECT_NEAR(item.V[2].Pos.x, ToScreen({42.5f, -10}).x, 1e-2f);
    EXPECT_NEAR(item.V[2].Pos.y, ToScreen({42.5f, -10}).y, 1e-2f);
    EXPECT_FLOAT_EQ(item.Depth, 4.0f);
    EXPECT_EQ(item.Tex, r.SpriteRef.Tex.get());
}

TEST(DrawListTest, RegionUvsFlipTextureRows) {
    struct Case {
        RectI Region;
        Vec2 TopLeft, BottomRight;
    };
    const Case cases[] = {
        {{0, 0, 64, 32}, {0, 0}, {1, 1}},
        {{16, 8, 32, 16}, {0.25f, 0.25f}, {0.75f, 0.75f}},
        {{0, 0, 32, 8}, {0, 0.75f}, {0.5f, 1}},    // bottom rows of the texture
        {{32, 24, 32, 8}, {0.5f, 0}, {1, 0.25f}},  // top rows
    };
    // Power-of-two sizes keep the fractions exact in float, which is why the UVs can be compared
    // without a tolerance.
    const Texture atlas(64, 32);
    for (const Case& c : cases) {
        // Region y counts from the bottom row while v counts from the top, so v runs from 1 - (y +
        // h) / 32 to 1 - y / 32. Region {0, 0, 32, 8} gives 0.75 for the top edge and 1 for the
        // bottom.
        const auto uv = RegionUvs(atlas, c.Region);
        EXPECT_EQ(uv[0], c.TopLeft);
        EXPECT_EQ(uv[2], c.BottomRight);
        EXPECT_EQ(uv[1], (Vec2{c.BottomRight.x, c.TopLeft.y}));
        EXPECT_EQ(uv[3], (Vec2{c.TopLeft.x, c.BottomRight.y}));
    }

    SpriteScene s;
    auto shared = std::make_shared<Texture>(64, 32);
    SpriteRenderer& r = s.Add("atlas");
    // Through a renderer, the same UVs and the tint have to reach all four vertices. The layer is
    // not set here, so the world layer checked below is the default for sprites.
    r.SpriteRef = Sprite{shared, {16, 8, 32, 16}, {0.5f, 0.5f}, 1.0f};
    r.Tint = {1, 0.5f, 0.25f, 0.75f};
    r.Order = 7;
    const DrawList list = s.Collect();
    ASSERT_EQ(list.Size(), 1u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Items()[0].V[i].Uv, RegionUvs(*shared, {16, 8, 32, 16})[i]);
        EXPECT_EQ(list.Items()[0].V[i].Col, r.Tint);
    }
    EXPECT_EQ(list.Items()[0].Order, 7);
    EXPECT_EQ(list.Items()[0].Layer, kLayerWorld);
}

TEST(DrawListTest, CullsQuadsFullyOutsideTheView) {
    struct Case {
        Vec3 Position;
        Vec3 Euler;
        bool Drawn;
    };
    // The view is ±462.2 × ±260; the sprite ±50 × ±25.
    const Case cases[] = {
        {{0, 0, 0}, {}, true},           {{500, 0, 0}, {}, true},   {{600, 0, 0}, {}, false},
        {{-513, 0, 0}, {}, false},       {{0, 280, 0}, {}, true},   {{0, 300, 0}, {}, false},
        {{0, 300, 0}, {0, 0, 90}, true},                             // turned upright it reaches back in
        {{0, -290, 50}, {}, false},      {{0, 0, -1000}, {}, true},  // depth never culls
    };
    // A sprite goes when its near edge passes the view's edge: at x 500 its left edge is 450,
    // inside 462.2, while at x -513 its right edge is -463, just outside. At y 300 the flat sprite
    // starts at 275, beyond 260, but turned upright it reaches down to 250.
    for (const Case& c : cases) {
        SpriteScene s;
        s.camera.Position = {0, 0, -10};
        s.Add("p", c.Position, c.Euler);
        EXPECT_EQ(s.Collect().Size(), c.Drawn ? 1u : 0u) << c.Position.x << "," << c.Position.y;
    }
    // The camera moves the view.
    SpriteScene moved;
    // The same spot was culled above with the camera at x zero.
    moved.camera.Position = {600, 0, 0};
    moved.Add("p", {600, 0, 0});
    EXPECT_EQ(moved.Collect().Size(), 1u);
}

TEST(DrawListTest, SkipsWhatHasNothingToDraw) {
    SpriteScene s;
    s.Add("inactive").Object().SetActive(false);
    SceneObject& hiddenParent = s.scene.CreateObject("hidden");
    hiddenParent.SetActive(false);
    // This object's own active flag is untouched; the inactive parent alone must keep it out.
    s.scene.CreateObject("under hidden", &hiddenParent)
        .AddComponent<SpriteRenderer>(Sprite::FromTexture(s.tex));
    s.Add("disabled").Enabled = false;
    s.Add("no texture").SpriteRef.Tex = nullptr;
    // Pixels are divided by this value to get units, so zero gives no usable size.
    s.Add("zero scale").SpriteRef.PixelsPerUnit = 0;
    s.Add("empty region").SpriteRef.Region = {0, 0, 0, 10};
    // A quarter turn about x leaves the quad without visible height.
    s.Add("rolled edge-on", {}, {90, 0, 0});
    EXPECT_EQ(s.Collect().Size(), 0u);
    // Shows that the zero above comes from the skips and not from a scene that draws nothing at
    // all.
    s.Add("drawn");
    EXPECT_EQ(s.Collect().Size(), 1u);
}

TEST(DrawListTest, SortsByLayerThenFarDepthThenOrderThenInsertion) {
    struct Entry {
        int Layer;
        float Depth;
        int Order;
    };
    const Entry entries[] = {
        {kLayerUi, 0, 0},       // 0
        {kLayerWorld, 0, 2},    // 1
        {kLayerWorld, 5, 9},    // 2
        {kLayerWorld, 0, 1},    // 3
        {kLayerWorld, -3, -5},  // 4
        {kLayerWorld, 0, 1},    // 5: ties with 3, stays after it
        {kLayerUi, 0, -1},      // 6
        {kLayerWorld, NAN, 0},  // 7: taken as depth 0
        {kLayerWorld, 5, 9},    // 8: ties with 2
    };
    DrawList list;
    // Add numbers the items from 0 in Seq, so Seq doubles as the index into entries and identifies
    // the items after sorting.
    for (const Entry& e : entries) {
        DrawItem item;
        item.Layer = e.Layer;
        item.Depth = e.Depth;
        item.Order = e.Order;
        list.Add(item);
    }
    list.Sort();
    // Depth outranks order: item 4 has the lowest order, -5, but its depth of -3 puts it last in
    // the world layer. The NaN item joins those at depth 0 and leads them with order 0.
    const uint64_t expected[] = {2, 8, 7, 3, 5, 1, 4, 6, 0};
    ASSERT_EQ(list.Size(), std::size(expected));
    for (size_t i = 0; i < list.Size(); ++i) EXPECT_EQ(list.Items()[i].Seq, expected[i]) << "position " << i;

    list.Clear();
    EXPECT_TRUE(list.Empty());
    // Numbering starts again after Clear. The rectangle is x, y, width, height, so its third
    // vertex, the bottom right, is (1 + 3, 2 + 4).
    list.AddRect({1, 2, 3, 4}, Color::Black(), kLayerUi);
    EXPECT_EQ(list.Items()[0].Seq, 0u);
    EXPECT_EQ(list.Items()[0].Tex, nullptr);
    EXPECT_EQ(list.Items()[0].V[2].Pos, (Vec2{4, 6}));
}

TEST(DrawListTest, SpritesSortFarFirstThenByOrder) {
    SpriteScene s;
    s.camera.Position = {0, 0, -10};
    s.Add("near", {0, 0, -5});
    s.Add("far", {0, 0, 5});
    s.Add("mid high", {0, 0, 0}).Order = 2;
    s.Add("mid low", {0, 0, 0}).Order = 1;
    DrawList list = s.Collect();
    list.Sort();
    ASSERT_EQ(list.Size(), 4u);
    // Depth is the object's world z, not its distance from the camera at z -10, which would give
    // 15, 10, 10 and 5.
    const float depths[] = {5, 0, 0, -5};
    const int orders[] = {0, 1, 2, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(list.Items()[i].Depth, depths[i]);
        EXPECT_EQ(list.Items()[i].Order, orders[i]);
    }
}

}  // namespace
}  // namespace sortie::engine
