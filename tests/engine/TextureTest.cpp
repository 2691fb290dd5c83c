/*
 * Checks how a texture stores and bounds its pixels on the CPU, how the region waiting for upload
 * builds up, and when an Id stays or changes. The upload path runs from Apply, which unites
 * regions into one pending rectangle, to TakeDirty or a renderer's frame, which collects that
 * rectangle and leaves none. Releasing, copying and moving are each checked against the same three
 * things: the pixels, the pending region and the Id.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Texture.h"

namespace sortie::engine {
namespace {

TEST(TextureTest, PixelsAreRowsFromTheBottomPackedAsRgbaBytes) {
    Texture tex(4, 3, Color::FromBytes(1, 2, 3, 4));
    ASSERT_EQ(tex.Pixels().size(), 12u);
    // Red sits in the lowest byte and alpha in the highest, so bytes 1, 2, 3, 4 read back as
    // 0x04030201.
    EXPECT_EQ(tex.GetPixel32(3, 2), 0x04030201u);

    tex.SetPixel(2, 1, Color::FromBytes(0x11, 0x22, 0x33, 0x44));
    // The index is y * width + x, here 1 * 4 + 2 = 6.
    EXPECT_EQ(tex.Pixels()[1 * 4 + 2], 0x44332211u);
    // Looking at the bytes in memory holds only on a little-endian machine, where the low byte,
    // red, comes first.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&tex.Pixels()[1 * 4 + 2]);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[3], 0x44);
    EXPECT_EQ(tex.GetPixel(2, 1), Color::FromBytes(0x11, 0x22, 0x33, 0x44));

    tex.SetPixel32(0, 0, 0xdeadbeefu);
    EXPECT_EQ(tex.Pixels()[0], 0xdeadbeefu);
    // The last element is the top-right pixel, (3, 2), as rows run upward from the bottom.
    tex.MutablePixels()[tex.Pixels().size() - 1] = 7u;
    EXPECT_EQ(tex.GetPixel32(3, 2), 7u);
}

TEST(TextureTest, OutOfRangeReadsAreClearAndWritesIgnored) {
    struct Case {
        int X, Y;
    };
    // Each axis has to be checked by itself. On a 5 x 3 texture (5, 0) would give index 5 and (-6,
    // 2) index 4, both inside the 15 stored pixels, so a check of the index alone would read or
    // overwrite some other pixel.
    const Case outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 3}, {5, 3}, {INT_MIN, 0}, {0, INT_MAX}, {-6, 2}};
    Texture tex(5, 3, Color::White());
    const std::vector<uint32_t> before = tex.Pixels();
    for (const Case& c : outside) {
        EXPECT_FALSE(tex.InBounds(c.X, c.Y)) << c.X << "," << c.Y;
        EXPECT_EQ(tex.GetPixel32(c.X, c.Y), 0u) << c.X << "," << c.Y;
        EXPECT_EQ(tex.GetPixel(c.X, c.Y), Color::Clear()) << c.X << "," << c.Y;
        tex.SetPixel32(c.X, c.Y, 0x12345678u);
        tex.SetPixel(c.X, c.Y, Color::Black());
    }
    EXPECT_EQ(tex.Pixels(), before);
    // A refused write must not ask for an upload either.
    EXPECT_FALSE(tex.HasPendingUpload());

    // A negative side counts as zero, which leaves no pixels, and then even a whole Apply has
    // nothing to mark.
    Texture empty(-4, 2);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_TRUE(empty.Pixels().empty());
    EXPECT_EQ(empty.GetPixel32(0, 0), 0u);
    empty.Apply();
    EXPECT_FALSE(empty.TakeDirty().has_value());
}

TEST(TextureTest, SetPixelsRefusesTheWrongSize) {
    Texture tex(2, 2, Color::Black());
    const std::vector<uint32_t> before = tex.Pixels();
    // Three values cannot fill 2 x 2, so the call reports false and keeps the old content whole,
    // not partly overwritten.
    EXPECT_FALSE(tex.SetPixels(std::vector<uint32_t>(3, 1u)));
    EXPECT_EQ(tex.Pixels(), before);
    EXPECT_TRUE(tex.SetPixels({1u, 2u, 3u, 4u}));
    EXPECT_EQ(tex.GetPixel32(1, 1), 4u);
}

// Let-go pixels keep the size and the Id; meanwhile the texture reads clear and nothing is written.
TEST(TextureTest, ReleasedPixelsComeBackUnderTheSameId) {
    Texture tex(2, 2, Color::Black());
    tex.SetPixels({1u, 2u, 3u, 4u});
    const uint64_t id = tex.Id();
    // Marked before the release, so that the check below shows the release dropping a pending
    // upload.
    tex.Apply();
    tex.ReleasePixels();
    EXPECT_TRUE(tex.PixelsReleased());
    EXPECT_TRUE(tex.Pixels().empty());
    EXPECT_EQ(tex.Pixels().data(), nullptr);
    EXPECT_FALSE(tex.HasPendingUpload());
    EXPECT_EQ(tex.Width(), 2);
    EXPECT_EQ(tex.Height(), 2);
    EXPECT_EQ(tex.GetPixel32(1, 1), 0u);
    tex.SetPixel32(1, 1, 9u);
    tex.Fill(Color::White());
    EXPECT_TRUE(tex.Pixels().empty());

    // A refused size must not end the released state; only a full set of pixels brings the texture
    // back.
    EXPECT_FALSE(tex.SetPixels({1u, 2u, 3u}));
    EXPECT_TRUE(tex.PixelsReleased());
    EXPECT_TRUE(tex.SetPixels({5u, 6u, 7u, 8u}));
    EXPECT_FALSE(tex.PixelsReleased());
    EXPECT_EQ(tex.Id(), id);
    EXPECT_EQ(tex.GetPixel32(1, 1), 8u);
    // A texture of no size has no pixels either, yet it does not count as released: the state
    // means pixels were let go, not merely that the store is empty.
    EXPECT_FALSE(Texture(0, 0).PixelsReleased());
}

TEST(TextureTest, DirtyRectanglesUniteClipAndClearWhenTaken) {
    struct Case {
        const char* Name;
        std::vector<RectI> Applies;
        std::optional<RectI> Pending;
    };
    // The union is the bounding box: {2, 2, 4, 4} and {10, 1, 2, 20} span x 2 to 12 and y 1 to 21,
    // so {2, 1, 10, 20}, including pixels neither one named. Each region is clipped to 64 x 32
    // before it counts. In the last case x + w of the first region exceeds an int, the second ends
    // at x = -1, and only the third overlaps the texture.
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"one", {{3, 4, 5, 6}}, RectI{3, 4, 5, 6}},
        {"union of two", {{2, 2, 4, 4}, {10, 1, 2, 20}}, RectI{2, 1, 10, 20}},
        {"inside another", {{0, 0, 30, 30}, {5, 5, 1, 1}}, RectI{0, 0, 30, 30}},
        {"clipped left and bottom", {{-5, -3, 10, 10}}, RectI{0, 0, 5, 7}},
        {"clipped right and top", {{60, 30, 10, 10}}, RectI{60, 30, 4, 2}},
        {"larger than the texture", {{-100, -100, 1000, 1000}}, RectI{0, 0, 64, 32}},
        {"fully outside", {{64, 0, 5, 5}, {0, -5, 5, 5}, {-10, 10, 10, 2}}, std::nullopt},
        {"empty and negative sizes", {{3, 3, 0, 5}, {3, 3, -4, 5}}, std::nullopt},
        {"outside leaves the rest", {{100, 100, 5, 5}, {1, 1, 1, 1}}, RectI{1, 1, 1, 1}},
        {"near int limits",
         {{INT_MAX - 1, 0, INT_MAX, 4}, {INT_MIN, 0, INT_MAX, 3}, {60, -5, 2, INT_MAX}},
         RectI{60, 0, 2, 32}},
    };
    for (const Case& c : cases) {
        Texture tex(64, 32);
        for (const RectI& r : c.Applies) tex.Apply(r);
        EXPECT_EQ(tex.HasPendingUpload(), c.Pending.has_value()) << c.Name;
        // PendingDirty only looks, so it has to come before TakeDirty, which hands the region over
        // and clears it.
        EXPECT_EQ(tex.PendingDirty(), c.Pending) << c.Name;
        EXPECT_EQ(tex.TakeDirty(), c.Pending) << c.Name;
        EXPECT_FALSE(tex.HasPendingUpload()) << c.Name;
        EXPECT_FALSE(tex.TakeDirty().has_value()) << c.Name;
    }
}

TEST(TextureTest, WholeApplyAndLaterEdits) {
    Texture tex(16, 8);
    tex.Apply({2, 2, 2, 2});
    tex.Apply();
    // The whole texture absorbs the smaller region marked earlier. Once taken, the next region
    // starts afresh and does not grow from the old one.
    EXPECT_EQ(tex.TakeDirty(), (RectI{0, 0, 16, 8}));
    tex.Apply({5, 5, 1, 1});
    EXPECT_EQ(tex.TakeDirty(), (RectI{5, 5, 1, 1}));
}

TEST(TextureTest, IdsAreUniqueAndCopiesAreNewTextures) {
    std::set<uint64_t> ids;
    // Each temporary is gone before the next is made and may reuse its address, so an Id must not
    // depend on where the texture lives.
    for (int i = 0; i < 50; ++i) ids.insert(Texture(1, 1).Id());
    EXPECT_EQ(ids.size(), 50u);

    Texture a(3, 3, Color::White());
    a.SetPixel32(1, 1, 9u);
    Texture b(a);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.Pixels(), a.Pixels());

    // Assignment replaces the content of an existing texture: same Id, all of it to upload.
    Texture c(2, 2);
    // Kept to show that the Id belongs to the texture assigned to, whatever content it receives.
    const uint64_t cId = c.Id();
    c = a;
    EXPECT_EQ(c.Id(), cId);
    EXPECT_EQ(c.Width(), 3);
    EXPECT_EQ(c.GetPixel32(1, 1), 9u);
    EXPECT_EQ(c.TakeDirty(), (RectI{0, 0, 3, 3}));

    // A move carries the Id and the pending upload along; the source is empty and distinct.
    Texture d(4, 2, Color::White());
    // A region smaller than the texture tells a carried-over upload apart from one that marks
    // everything anew.
    d.Apply({1, 0, 1, 1});
    const uint64_t dId = d.Id();
    Texture e(std::move(d));
    EXPECT_EQ(e.Id(), dId);
    EXPECT_EQ(e.Width(), 4);
    EXPECT_EQ(e.Pixels().size(), 8u);
    EXPECT_EQ(e.TakeDirty(), (RectI{1, 0, 1, 1}));
    // The source may still be used after the move, so it needs an Id of its own; sharing one would
    // make two textures look the same to anything keyed by Id.
    EXPECT_NE(d.Id(), dId);
    EXPECT_EQ(d.Width(), 0);
    EXPECT_TRUE(d.Pixels().empty());
    EXPECT_EQ(d.GetPixel32(0, 0), 0u);

    // Move-assigning into an existing texture replaces its content but keeps its Id.
    c = std::move(e);
    EXPECT_EQ(c.Id(), cId);
    EXPECT_EQ(c.Width(), 4);
    // The pending region of e was already taken, so this one comes from the assignment itself: the
    // content under c's Id is new, and all 4 x 2 of it must go up.
    EXPECT_EQ(c.TakeDirty(), (RectI{0, 0, 4, 2}));
    EXPECT_EQ(e.Width(), 0);
    EXPECT_FALSE(e.HasPendingUpload());
}

TEST(TextureTest, NullRendererTakesPendingUploadsOfDrawnTextures) {
    Texture drawn(32, 32);
    Texture notDrawn(32, 32);
    // 4 x 5 = 20 pixels, the count expected below. The texture is drawn twice but uploaded once,
    // as the first use clears its region, and the plain rectangle adds to the list without
    // uploading anything.
    drawn.Apply({0, 0, 4, 5});
    notDrawn.Apply();

    DrawList list;
    list.AddQuad(&drawn, RectF{0, 0, 10, 10}, RectF{0, 0, 1, 1}, Color::White());
    list.AddQuad(&drawn, RectF{20, 0, 10, 10}, RectF{0, 0, 1, 1}, Color::White());
    list.AddRect(RectF{0, 0, 5, 5}, Color::Black());

    NullRenderer renderer(800, 450);
    renderer.BeginFrame(Color::Black());
    renderer.Submit(list);
    renderer.EndFrame();
    EXPECT_EQ(renderer.UploadedPixels(), 20u);
    EXPECT_EQ(renderer.LastListSize(), 3u);
    EXPECT_EQ(renderer.FramesEnded(), 1);
    EXPECT_FALSE(drawn.HasPendingUpload());
    // Only textures found in the list are collected; this one waits until it is drawn.
    EXPECT_TRUE(notDrawn.HasPendingUpload());

    std::vector<uint32_t> pixels;
    int w = -1, h = -1;
    EXPECT_FALSE(renderer.ReadPixels(pixels, w, h));
    // A failed read leaves the size as the caller set it.
    EXPECT_EQ(w, -1);
}

}  // namespace
}  // namespace sortie::engine
