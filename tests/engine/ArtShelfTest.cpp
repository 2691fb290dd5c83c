/*
 * Checks that a shelf can drop the pixels of its textures while a screen is hidden and load them
 * again when it is shown. Keep(false) releases, and Keep(true) loads each picture from the path
 * and scale given to Add and fills the same texture object, so whoever holds the pointer sees the
 * picture return. A fake loader counts its calls, which shows when the shelf really loads and when
 * it leaves things alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ArtShelf.h"
#include "engine/render/ImageLoader.h"

namespace sortie::engine {
namespace {

namespace fs = std::filesystem;

// Each file's pixels follow from its name; "gone" fails and "grown" is wider than the others.
class NamedImages : public IImageLoader {
public:
    std::shared_ptr<Texture> Load(const fs::path& path, float scale) override {
        // Counted before the name is looked at, so failed loads count as well.
        ++loads[path.string()];
        const std::string name = path.stem().string();
        if (name == "gone")
            return nullptr;
        const int w = name == "grown" ? 4 : 3;
        auto tex = std::make_shared<Texture>(w, 2);
        for (size_t i = 0; i < tex->MutablePixels().size(); ++i)
            tex->MutablePixels()[i] = static_cast<uint32_t>(std::hash<std::string>{}(name) + i) | 0xff000000u;
        (void)scale;
        return tex;
    }
    std::map<std::string, int> loads;
};

TEST(ArtShelfTest, PixelsGoWhileHiddenAndComeBackTheSame) {
    NamedImages images;
    ArtShelf shelf;
    std::vector<std::shared_ptr<Texture>> held;
    std::vector<std::vector<uint32_t>> first;
    for (const char* name : {"a.svg", "b.svg"}) {
        held.push_back(images.Load(name, 2.0f));
        first.push_back(held.back()->Pixels());
        shelf.Add(held.back(), name, 2.0f);
    }
    EXPECT_TRUE(shelf.Held());
    EXPECT_TRUE(shelf.Keep(true, images));
    EXPECT_EQ(images.loads["a.svg"], 1);

    EXPECT_TRUE(shelf.Keep(false, images));
    EXPECT_FALSE(shelf.Held());
    for (const auto& tex : held) EXPECT_TRUE(tex->PixelsReleased());
    // Hiding twice is harmless: nothing is left to release and nothing is loaded.
    EXPECT_TRUE(shelf.Keep(false, images));
    EXPECT_EQ(images.loads["a.svg"], 1);

    // The ids must survive the round trip, as they show that the textures were refilled and not
    // replaced.
    const std::vector<uint64_t> ids{held[0]->Id(), held[1]->Id()};
    EXPECT_TRUE(shelf.Keep(true, images));
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held[i]->Id(), ids[i]);
        EXPECT_EQ(held[i]->Pixels(), first[i]);
        // Uploaded again whole before it is drawn.
        EXPECT_EQ(held[i]->PendingDirty(), (RectI{0, 0, 3, 2}));
    }
    // One load by the test itself and one by the shelf on its return.
    EXPECT_EQ(images.loads["b.svg"], 2);
}

// A picture that cannot come back stays clear at its size; the others come back, and the shelf
// tries again only after the screen was hidden once more.
TEST(ArtShelfTest, APictureThatCannotComeBackStaysClear) {
    for (const char* bad : {"gone.svg", "grown.svg"}) {
        SCOPED_TRACE(bad);
        NamedImages images;
        ArtShelf shelf;
        auto good = images.Load("a.svg", 1.0f);
        const std::vector<uint32_t> goodPixels = good->Pixels();
        // Made by hand rather than through the loader, so the count for this name holds only the
        // shelf's own tries. At 3x2 it also differs from "grown", which loads as 4x2 and is
        // therefore refused.
        auto failing = std::make_shared<Texture>(3, 2);
        shelf.Add(good, "a.svg", 1.0f);
        shelf.Add(failing, bad, 1.0f);
        shelf.Add(nullptr, "nothing.svg", 1.0f);

        shelf.Keep(false, images);
        EXPECT_FALSE(shelf.Keep(true, images));
        EXPECT_EQ(good->Pixels(), goodPixels);
        EXPECT_TRUE(failing->PixelsReleased());
        EXPECT_EQ(failing->Width(), 3);
        // True although the picture is still missing: the failure was reported once, and this call
        // makes no new try, so the count stays at 1.
        EXPECT_TRUE(shelf.Keep(true, images));
        EXPECT_EQ(images.loads[bad], 1);
        EXPECT_EQ(images.loads.count("nothing.svg"), 0u);
    }
}

}  // namespace
}  // namespace sortie::engine
