/*
 * Checks the widget tree of a Canvas: rectangles worked out from anchors, pivot, size and scale,
 * then hit tests and lookups by name. Layout is done in units of a 1920 x 1080 design with y
 * pointing up, while ScreenRect and HitTest use window pixels with y pointing down. The tests
 * write fields directly and query at once, with no layout call in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace sortie::engine {
namespace {

// Compares by component with a small tolerance, since scales such as 2/3 do not come out exactly
// in floats.
void ExpectRect(RectF got, RectF want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

TEST(WidgetTest, AnchoredRectsOnScreenAtSeveralWindowSizes) {
    struct Case {
        const char* Name;
        int W, H;
        // With bars the root covers the whole window, without them only the centred 16:9 part. At
        // 2560 x 1080 that part ends at x = 2240, so the same widget starts at 2240 - 20 - 200 =
        // 2020 instead of 2560 - 20 - 200 = 2340.
        bool UseBars;
        // Size is added to the span between the anchors: a width of -40 on a span of 1920 leaves
        // 1880, and the centred pivot splits the inset into 20 on each side.
        Vec2 AnchorMin, AnchorMax, Pivot, Pos, Size;
        RectF Screen;  // expected, screen pixels, top-left origin
    };
    // The scale is the smaller of width / 1920 and height / 1080: 2/3 at 1280 x 720, and 1080 /
    // 1920 = 0.5625 for the tall window, where 100 units become 56.25 pixels.
    const Vec2 topRight{1, 1};
    // clang-format off
    const std::vector<Case> cases = {
        {"top-right corner, design size", 1920, 1080, true, topRight, topRight, topRight, {-20, -20}, {200, 100},
         {1700, 20, 200, 100}},
        {"top-right corner, smaller window", 1280, 720, true, topRight, topRight, topRight, {-20, -20}, {200, 100},
         {1280 - 220 * 2.0f / 3, 20 * 2.0f / 3, 200 * 2.0f / 3, 100 * 2.0f / 3}},
        {"top-right corner sits in the bar of a wide window", 2560, 1080, true, topRight, topRight, topRight,
         {-20, -20}, {200, 100}, {2340, 20, 200, 100}},
        {"top-right corner of the viewport without bars", 2560, 1080, false, topRight, topRight, topRight,
         {-20, -20}, {200, 100}, {2020, 20, 200, 100}},
        {"centred, pivot at the centre", 1280, 720, true, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
         {300, 150}, {640 - 100, 360 - 50, 200, 100}},
        {"bottom-left, pivot bottom-left, tall window", 1080, 1920, true, {0, 0}, {0, 0}, {0, 0}, {10, 10},
         {100, 100}, {5.625f, 1920 - 110 * 0.5625f, 56.25f, 56.25f}},
        {"stretched along the top with insets", 1920, 1080, true, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80},
         {20, 0, 1880, 80}},
        {"stretched across, tall window without bars", 1080, 1920, false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
         {0, 0}, {0, (1920 - 607.5f) / 2, 1080, 607.5f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas canvas;
        canvas.UseBars = c.UseBars;
        canvas.SetScreenSize(c.W, c.H);
        auto& img = canvas.Root().AddChild<Image>("img");
        img.AnchorMin = c.AnchorMin;
        img.AnchorMax = c.AnchorMax;
        img.Pivot = c.Pivot;
        img.AnchoredPosition = c.Pos;
        img.Size = c.Size;
        ExpectRect(img.ScreenRect(), c.Screen);

        const RectF& s = c.Screen;
        // One pixel inside two opposite corners must hit, one pixel beyond the left and bottom
        // edges must miss, so an error in place or size shows up here too.
        EXPECT_EQ(canvas.HitTest({s.x + 1, s.y + 1}), &img);
        EXPECT_EQ(canvas.HitTest({s.x + s.w - 1, s.y + s.h - 1}), &img);
        EXPECT_EQ(canvas.HitTest({s.x - 1, s.y + s.h * 0.5f}), nullptr);
        EXPECT_EQ(canvas.HitTest({s.x + s.w * 0.5f, s.y + s.h + 1}), nullptr);
    }
}

TEST(WidgetTest, ChildrenFollowParentAnchorsPivotAndScale) {
    Canvas canvas;
    canvas.SetScreenSize(1920, 1080);
    auto& panel = canvas.Root().AddChild<Widget>("panel");
    panel.AnchorMin = panel.AnchorMax = {0, 0};
    panel.Pivot = {0, 0};
    panel.AnchoredPosition = {100, 200};
    panel.Size = {400, 300};
    auto& bar = panel.AddChild<Widget>("bar");
    bar.AnchorMin = {0, 0.5f};
    bar.AnchorMax = {0, 0.5f};
    bar.Pivot = {0, 0.5f};
    bar.AnchoredPosition = {50, 0};
    bar.Size = {200, 20};
    // The anchor is the middle of the panel's left side, (100, 200 + 150). Moving 50 right puts
    // the pivot at (150, 350), and half the height below it gives y = 340.
    ExpectRect(bar.Rect(), {150, 340, 200, 20});

    // A bar shrinking from its left end, as health bars do.
    bar.Scale = {0.25f, 1.0f};
    // The pivot is on the left edge, so that edge stays at 150 while the width becomes 200 x 0.25
    // = 50.
    ExpectRect(bar.Rect(), {150, 340, 50, 20});

    auto& tip = bar.AddChild<Widget>("tip");
    tip.AnchorMin = tip.AnchorMax = {1, 0.5f};
    tip.Size = {10, 10};
    // The tip inherits the bar's scale: 10 x 0.25 = 2.5 wide, centred on the bar's right end at x
    // = 200, with its height unchanged.
    ExpectRect(tip.Rect(), {150 + 50 - 1.25f, 345, 2.5f, 10});

    // The parent's scale turns the whole subtree about its pivot.
    panel.Scale = {2, 2};
    // Distances from the panel's pivot (100, 200) double: x goes from 50 to 100 away, y from 140
    // to 280, and the bar's size doubles as well.
    ExpectRect(bar.Rect(), {200, 480, 100, 40});
}

TEST(WidgetTest, TopmostActiveRaycastTargetWins) {
    Canvas canvas;
    canvas.SetScreenSize(1920, 1080);
    auto& back = canvas.Root().AddChild<Image>("back");
    back.Size = {400, 400};
    auto& front = canvas.Root().AddChild<Image>("front");
    front.Size = {200, 200};
    auto& label = front.AddChild<Widget>("label");  // not a target: hits pass to its parent
    label.Size = {200, 200};
    Vec2 centre{960, 540};
    // All three widgets cover this point, so the answer depends on order and flags, not on place.
    EXPECT_EQ(canvas.HitTest(centre), &front);
    front.Order = -1;  // drawn first, so under the back panel
    EXPECT_EQ(canvas.HitTest(centre), &back);
    front.Order = 0;
    front.SetActive(false);
    EXPECT_EQ(canvas.HitTest(centre), &back);
    // Only the parent was switched off; the label is inactive through it.
    EXPECT_FALSE(label.ActiveInHierarchy());
    back.RaycastTarget = false;
    EXPECT_EQ(canvas.HitTest(centre), nullptr);
}

TEST(WidgetTest, FindChildByNameAndPath) {
    Canvas canvas;
    auto& menu = canvas.Root().AddChild<Widget>("Menu");
    auto& row = menu.AddChild<Widget>("Row");
    auto& play = row.AddChild<Image>("Play");
    auto& other = menu.AddChild<Widget>("Other");
    auto& otherPlay = other.AddChild<Image>("Play");
    EXPECT_EQ(canvas.Root().FindChild("Menu"), &menu);
    EXPECT_EQ(canvas.Root().FindChild("Menu/Row/Play"), &play);
    EXPECT_EQ(canvas.Root().FindChild("Menu/Other/Play"), &otherPlay);
    // A bare name is searched for at any depth, whereas the paths above name each step from the
    // root.
    EXPECT_EQ(canvas.Root().FindChild("Play"), &play) << "depth-first, first added";
    EXPECT_EQ(canvas.Root().FindChild<Image>("Menu/Row/Play"), &play);
    EXPECT_EQ(canvas.Root().FindChild("Menu/Nope"), nullptr);
    EXPECT_TRUE(play.IsDescendantOf(menu));
    EXPECT_FALSE(menu.IsDescendantOf(play));
    EXPECT_EQ(play.GetCanvas(), &canvas);
    EXPECT_TRUE(menu.RemoveChild(row));
    EXPECT_EQ(canvas.Root().FindChild("Menu/Row"), nullptr);
    // Uses the Play under Other, because the one under Row has left the tree along with its
    // parent.
    EXPECT_FALSE(menu.RemoveChild(otherPlay)) << "not a direct child";
}

}  // namespace
}  // namespace sortie::engine
