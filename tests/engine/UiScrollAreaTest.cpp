/*
 * Checks how a ScrollArea turns requested offsets, wheel turns and drags into a clamped scroll
 * position, and how that position moves and clips its content. List puts the area on a canvas and
 * adds rows at a given distance below the content's top. The offset's y grows as the view moves
 * down the content, although canvas y points up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"

namespace sortie::engine {
namespace {

// A 400 x 400 area at the canvas' bottom-left over a column of content.
struct List {
    Canvas canvas;
    // Created from canvas, which therefore has to stay declared above it.
    ScrollArea& area = canvas.Root().AddChild<ScrollArea>("list");

    explicit List(Vec2 content, bool horizontal = false, bool vertical = true) {
        area.AnchorMin = area.AnchorMax = area.Pivot = {0, 0};
        area.Size = {400, 400};
        area.Horizontal = horizontal;
        area.Vertical = vertical;
        area.Content().Size = content;
    }
    // Spans the full width of the content: the anchors run from 0 to 1 across, so a width of 0
    // adds nothing to the parent's. top is negated because y points up from the anchor at the
    // content's upper edge.
    Image& Row(float top, float height) {
        auto& row = area.Content().AddChild<Image>("row");
        row.AnchorMin = {0, 1};
        row.AnchorMax = {1, 1};
        row.Pivot = {0, 1};
        row.AnchoredPosition = {0, -top};
        row.Size = {0, height};
        return row;
    }
};

TEST(UiScrollAreaTest, OffsetIsClampedToTheContent) {
    struct Case {
        const char* Name;
        Vec2 Content;
        bool Horizontal, Vertical;
        Vec2 Asked, Got;
    };
    // Each enabled axis is held between 0 and content minus area, here 1000 - 400 = 600. Content
    // shorter than the area would make that limit negative, so it stays at 0, as does an axis that
    // is not enabled.
    const std::vector<Case> cases = {
        {"inside", {400, 1000}, false, true, {0, 300}, {0, 300}},
        {"above the top", {400, 1000}, false, true, {0, -50}, {0, 0}},
        {"past the end", {400, 1000}, false, true, {0, 700}, {0, 600}},
        {"content shorter than the area", {400, 300}, false, true, {0, 100}, {0, 0}},
        {"horizontal locked when not enabled", {1000, 1000}, false, true, {200, 100}, {0, 100}},
        {"both ways", {1000, 1000}, true, true, {900, -1}, {600, 0}},
        {"horizontal only", {1000, 1000}, true, false, {250, 250}, {250, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        List l(c.Content, c.Horizontal, c.Vertical);
        l.area.SetOffset(c.Asked);
        EXPECT_EQ(l.area.Offset(), c.Got);
    }
}

TEST(UiScrollAreaTest, ShrinkingContentPullsTheOffsetBack) {
    List l({400, 1000});
    l.area.SetOffset({0, 600});
    l.area.Content().Size = {400, 500};
    DrawList list;
    l.canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
    // The limit falls from 600 to 500 - 400 = 100, and the offset follows without another
    // SetOffset.
    EXPECT_EQ(l.area.Offset(), (Vec2{0, 100}));
}

TEST(UiScrollAreaTest, WheelAndDragMoveTheContent) {
    List l({400, 1000});
    l.area.OnWheel(-2);
    EXPECT_FLOAT_EQ(l.area.Offset().y, 2 * l.area.WheelStep) << "wheel toward the player scrolls down";
    l.area.OnWheel(1);
    EXPECT_FLOAT_EQ(l.area.Offset().y, l.area.WheelStep);
    l.area.OnDrag({0, 30});
    EXPECT_FLOAT_EQ(l.area.Offset().y, l.area.WheelStep + 30) << "content follows the finger up";
    // Far more upward travel than there is left, to run into the upper limit.
    l.area.OnWheel(100);
    EXPECT_FLOAT_EQ(l.area.Offset().y, 0.0f);
}

TEST(UiScrollAreaTest, EnsureVisibleScrollsTheLeastNeeded) {
    List l({400, 1000});
    Image& first = l.Row(0, 100);
    Image& middle = l.Row(450, 100);
    Image& last = l.Row(900, 100);
    l.area.EnsureVisible(middle);
    // The row ends at 450 + 100 = 550, and 550 - 400 = 150 just brings that end into view.
    EXPECT_FLOAT_EQ(l.area.Offset().y, 150.0f) << "its bottom at the area's bottom";
    l.area.EnsureVisible(middle);
    EXPECT_FLOAT_EQ(l.area.Offset().y, 150.0f) << "already visible";
    l.area.EnsureVisible(last);
    EXPECT_FLOAT_EQ(l.area.Offset().y, 600.0f);
    l.area.EnsureVisible(first);
    EXPECT_FLOAT_EQ(l.area.Offset().y, 0.0f);
}

TEST(UiScrollAreaTest, ContentIsClippedToTheArea) {
    List l({400, 1000});
    l.Row(0, 100);    // fully visible
    l.Row(350, 100);  // half below the bottom edge
    l.Row(600, 100);  // hidden
    l.area.RaycastTarget = false;
    DrawList list;
    l.canvas.Collect(list, Camera{}.ViewportFor(1920, 1080));
    // The third row starts at 600, below the 400 visible units, and emits no item at all.
    ASSERT_EQ(list.Size(), 2u);
    const DrawItem& half = list.Items()[1];
    // Screen y: the area spans 680..1080; the row is clipped at 1080.
    EXPECT_FLOAT_EQ(half.V[0].Pos.y, 680 + 350);
    EXPECT_FLOAT_EQ(half.V[2].Pos.y, 1080);
    // Unclipped, the row would end at 1130; 50 of its 100 pixels remain, so the texture is cut at
    // one half instead of being squeezed.
    EXPECT_FLOAT_EQ(half.V[2].Uv.y, 0.5f);
    EXPECT_FLOAT_EQ(half.V[0].Uv.y, 0.0f);

    // Hits respect the clip too: the first row, scrolled above the area, no longer answers there.
    l.area.SetOffset({0, 200});
    // Scrolled by 200, the first row would lie at screen y 480..580, around this point at 530 but
    // above the area's top at 680. The second row moves to 830..930 and answers at 880.
    EXPECT_EQ(l.canvas.HitTest({200, 1080 - 550}), nullptr);
    EXPECT_EQ(l.canvas.HitTest({200, 1080 - 200}), l.area.Content().Children()[1].get());
}

}  // namespace
}  // namespace sortie::engine
