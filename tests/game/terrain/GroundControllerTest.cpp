/*
 * Checks ground that is cut into textures of 1024 by 512 pixels standing 1021 units apart, so that
 * neighbouring tiles share three columns. GenerateMask turns a level and one random draw into
 * tiles and returns the height curve. Pixel edits go from a world position to a tile and column,
 * then wait in the controller until ApplyChanges marks them for upload. Tests that edit pixels
 * therefore generate first, then compare whole textures or dirty rectangles to catch stray writes.
 */
#include <gtest/gtest.h>

#include "TerrainFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/terrain/GroundController.h"
#include "game/terrain/HeightProfile.h"

namespace sortie {
namespace {

using engine::Color;
using engine::RectI;
using engine::Vec3;
using terrain_test::FlatLevel;
using terrain_test::kGroundColour;
using terrain_test::NoisyLevel;
using terrain_test::TerrainFixture;

constexpr uint32_t kAir = GroundController::kGeneratedAir;
constexpr uint32_t kRed = 0xFF0000FFu;

class GroundControllerTest : public ::testing::Test, public TerrainFixture {};

TEST_F(GroundControllerTest, GenerateMaskBuildsTilesAtThePitch) {
    Generate(NoisyLevel(4));
    ASSERT_EQ(ground->BackgroundTiles.size(), 4u);
    ASSERT_EQ(ground->Textures().size(), 4u);
    for (size_t t = 0; t < 4; ++t) {
        engine::SceneObject& tile = *ground->BackgroundTiles[t];
        EXPECT_EQ(tile.Parent(), &ground->Object());
        // The pivot (0, 1) is the top left corner, so a tile placed at y = 512 reaches down to y =
        // 0 and a pixel row equals world y. Tile 2 starts at 2 × 1021 = 2042, three columns before
        // tile 1 ends at 2045.
        EXPECT_EQ(tile.WorldPosition(), Vec3(1021.0f * float(t), 512.0f, 0.0f));
        const auto* renderer = tile.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->SpriteRef.Tex, ground->Textures()[t]);
        EXPECT_EQ(renderer->SpriteRef.Region, (RectI{0, 0, 1024, 512}));
        EXPECT_EQ(renderer->SpriteRef.Pivot, engine::Vec2(0.0f, 1.0f));
    }
    // Each tile edits its own copy of the artwork.
    EXPECT_NE(ground->Textures()[0].get(), ground->GroundTexture[0].get());
    EXPECT_NE(ground->Textures()[0]->Id(), ground->Textures()[1]->Id());
}

TEST_F(GroundControllerTest, MaskMatchesTheCurveAndTileEdgesAreAir) {
    const Level level = NoisyLevel(4);
    Random rand(99);
    checker.HeightCurve = ground->GenerateMask(level, rand);
    // A second generator with the same seed repeats the draw that GenerateMask made, so the
    // expected profile is built without the controller.
    Random again(99);
    const HeightProfile profile(level, DrawTerrainSeed(again), 1024, 512);
    EXPECT_EQ(checker.HeightCurve, profile.BuildCurve());

    for (size_t t = 0; t < 4; ++t) {
        for (int y = 0; y < 512; ++y) {
            ASSERT_EQ(TilePixel(t, 0, y), 0u) << t << "," << y;
            ASSERT_EQ(TilePixel(t, 1023, y), 0u) << t << "," << y;
        }
        for (int j : {1, 2, 199, 500, 800, 1021, 1022}) {
            // The column's height counts its solid rows: a height of 120 makes rows 0 to 119
            // ground and row 120 air, and 512 or more fills the column.
            const int v = profile.Column(int(t), j);
            for (int y = 0; y < 512; ++y) {
                ASSERT_EQ(TilePixel(t, j, y), y < v ? kGroundColour : kAir) << t << "," << j << "," << y;
            }
        }
        // Generation hands the whole tile to the upload.
        EXPECT_EQ(ground->Textures()[t]->PendingDirty(), (RectI{0, 0, 1024, 512}));
    }
}

TEST_F(GroundControllerTest, GenerationTakesOneDrawAndRepeats) {
    const Level level = NoisyLevel(5, LevelMode::Boss);
    Random rand(31);
    const auto first = ground->GenerateMask(level, rand);
    Random reference(31);
    // Exactly one value may be taken; a second draw would shift whatever the caller takes from
    // this generator next.
    reference.Next();
    EXPECT_EQ(rand.Next(), reference.Next());

    const std::vector<uint32_t> pixels = ground->Textures()[2]->Pixels();
    Random rand2(31);
    EXPECT_EQ(ground->GenerateMask(level, rand2), first);
    EXPECT_EQ(ground->Textures()[2]->Pixels(), pixels);
}

TEST_F(GroundControllerTest, NewLevelReplacesTheOldTiles) {
    Generate(NoisyLevel(6));
    const std::vector<engine::SceneObject*> old = ground->BackgroundTiles;
    Generate(NoisyLevel(4));
    EXPECT_EQ(ground->BackgroundTiles.size(), 4u);
    EXPECT_EQ(ground->Textures().size(), 4u);
    for (engine::SceneObject* tile : old) {
        // Destruction is deferred: the old tiles are marked and switched off at once but stay
        // readable until FlushDestroyed, so this check has to come before it.
        EXPECT_TRUE(tile->IsDestroyed());
        EXPECT_FALSE(tile->ActiveSelf());
    }
    scene.FlushDestroyed();
    EXPECT_EQ(ground->Object().Children().size(), 1u + 4u);  // "Decors" and the new tiles

    // A level after a crater-scarred one is exactly what a fresh controller makes, uploaded whole.
    ground->SetPixel({1500.0f, 100.0f, 0.0f}, Color::Clear());
    // The same seed 3 goes into both controllers, so a difference would come from what the earlier
    // levels left behind, such as the crater pixel in tile 1, column 1500 − 1021 = 479.
    Random rand(3);
    ground->GenerateMask(NoisyLevel(4), rand);
    TerrainFixture fresh;
    fresh.Generate(NoisyLevel(4), 3);
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(ground->Textures()[t]->Pixels(), fresh.ground->Textures()[t]->Pixels()) << t;
        EXPECT_EQ(ground->Textures()[t]->PendingDirty(), (RectI{0, 0, 1024, 512})) << t;
        EXPECT_EQ(ground->BackgroundTiles[t]->GetComponent<engine::SpriteRenderer>()->SpriteRef.Tex,
                  ground->Textures()[t]);
    }
}

TEST_F(GroundControllerTest, WaterMovesToTheLevelsWaterHeight) {
    engine::SceneObject& water = scene.CreateObject("Water");
    water.LocalPosition = {-40.0f, 3.0f, -5.0f};
    // It starts inactive, with x and z of its own, to show that generation switches the water on
    // and replaces only y.
    water.SetActive(false);
    ground->Water = &water;
    Level level = NoisyLevel(4);
    level.WaterHeight = 100;
    Generate(level);
    EXPECT_TRUE(water.ActiveSelf());
    EXPECT_EQ(water.LocalPosition, Vec3(-40.0f, 100.0f, -5.0f));
    EXPECT_EQ(ground->Level.WaterHeight, 100);
}

// A world x is truncated, then divided by 1021: the quotient is the tile and the remainder the
// column, so 1023.9 gives tile 1, column 2. An x that is exactly on a seam also writes the left
// tile's three overlap columns. Writable y runs from 0 up to but not including 510 and is tested
// before truncation, so −0.5 is refused although it would truncate to row 0.
TEST(GroundControllerSeamTest, PixelWritesAroundTheSeam) {
    struct Case {
        float x;
        float y;
        int tile;  // -1: nothing written
        int column;
        bool leftOverlap;  // also columns 1021-1023 of the tile to the left
    };
    const Case cases[] = {
        {1020.0f, 50.0f, 0, 1020, false}, {1021.0f, 50.0f, 1, 0, true},
        {1021.5f, 50.0f, 1, 0, false},  // not an exact multiple of the pitch
        {1022.0f, 50.0f, 1, 1, false},    {1023.9f, 50.0f, 1, 2, false},
        {2042.0f, 50.0f, 2, 0, true},     {4083.0f, 50.0f, 3, 1020, false},
        {-0.5f, 50.0f, 0, 0, false},  // truncates to column 0
        {-1.0f, 50.0f, -1, 0, false},     {-1021.0f, 50.0f, -1, 0, false},
        {4084.0f, 50.0f, -1, 0, false},  // past the last tile
        {100.0f, -0.5f, -1, 0, false},    {100.0f, 510.0f, -1, 0, false},
        {100.0f, 509.9f, 0, 100, false},
    };
    for (const Case& c : cases) {
        TerrainFixture fresh;
        fresh.Generate(FlatLevel(4, 120));
        std::vector<std::vector<uint32_t>> before;
        for (const auto& tex : fresh.ground->Textures()) before.push_back(tex->Pixels());
        fresh.ground->SetPixel({c.x, c.y, 7.0f}, Color::FromRGBA8(kRed));
        const int row = c.y < 0.0f ? 0 : static_cast<int>(c.y);
        for (size_t t = 0; t < 4; ++t) {
            std::vector<uint32_t> expected = before[t];
            if (int(t) == c.tile)
                expected[size_t(row) * 1024 + size_t(c.column)] = kRed;
            if (c.leftOverlap && int(t) == c.tile - 1) {
                for (int col = 1021; col < 1024; ++col) expected[size_t(row) * 1024 + size_t(col)] = kRed;
            }
            EXPECT_EQ(fresh.ground->Textures()[t]->Pixels(), expected)
                << "x " << c.x << " y " << c.y << " tile " << t;
        }
    }
}

TEST_F(GroundControllerTest, PixelReadsNeverLookLeft) {
    Generate(FlatLevel(4, 120));
    // The left tile's overlap columns hold ground; the reads come from tile 1, whose column 0 is air.
    ASSERT_NE(TilePixel(0, 1022, 50), 0u);
    // Truncation puts each of these on column 0 of its tile: 1021.99 becomes 1021, and 3063.5
    // becomes 3 × 1021.
    for (float x : {1021.0f, 1021.99f, 2042.0f, 3063.5f, 0.0f, 0.7f}) {
        EXPECT_EQ(ground->GetPixel({x, 50.0f, 0.0f}), Color::Clear()) << x;
    }
    // This lands in tile 1, column 1, though tile 0 also has a column for x = 1022; the read has
    // to choose the same tile as the write.
    ground->SetPixel({1022.0f, 50.0f, 0.0f}, Color::FromRGBA8(kRed));
    EXPECT_EQ(ground->GetPixel32({1022.0f, 50.0f, 0.0f}), kRed);
    EXPECT_EQ(ground->GetPixel32({1020.0f, 50.0f, 0.0f}), kGroundColour);
    for (Vec3 p : {Vec3{4084.0f, 50.0f, 0.0f}, Vec3{-1.5f, 50.0f, 0.0f}, Vec3{100.0f, 510.0f, 0.0f},
                   Vec3{100.0f, -0.1f, 0.0f}}) {
        EXPECT_EQ(ground->GetPixel32(p), 0u) << p.x << "," << p.y;
    }
    // Row 511 holds air from generation but lies outside the editable band either way.
    EXPECT_EQ(ground->GetPixel32({1500.0f, 511.0f, 0.0f}), 0u);
}

TEST_F(GroundControllerTest, ApplyChangesMarksOnlyTheTouchedRectangles) {
    Generate(FlatLevel(4, 120));
    // x = 1021 is a seam, so this one call touches tile 1 at column 0 and tile 0 at columns 1021
    // to 1023, both in row 40.
    ground->SetPixel({1021.0f, 40.0f, 0.0f}, Color::Clear());
    ground->SetPixel({1030.0f, 44.0f, 0.0f}, Color::Clear());
    ground->SetPixel({10.0f, 5.0f, 0.0f}, Color::Clear());
    for (const auto& tex : ground->Textures()) EXPECT_FALSE(tex->HasPendingUpload());
    ground->ApplyChanges();
    // Tile 0 was touched from (10, 5) to (1023, 40), giving width 1023 − 10 + 1 = 1014 and height
    // 40 − 5 + 1 = 36. Tile 1 spans columns 0 to 9 and rows 40 to 44. TakeDirty also empties the
    // rectangle, which the last loop relies on.
    EXPECT_EQ(ground->Textures()[0]->TakeDirty(), (RectI{10, 5, 1014, 36}));
    EXPECT_EQ(ground->Textures()[1]->TakeDirty(), (RectI{0, 40, 10, 5}));
    EXPECT_FALSE(ground->Textures()[2]->HasPendingUpload());
    EXPECT_FALSE(ground->Textures()[3]->HasPendingUpload());
    // Nothing new: nothing to upload.
    ground->ApplyChanges();
    for (const auto& tex : ground->Textures()) EXPECT_FALSE(tex->HasPendingUpload());
}

TEST_F(GroundControllerTest, FillWritesTheRectangleOnly) {
    struct Case {
        int x, y, xw, yw;
        int written;
    };
    const Case cases[] = {
        {1, 1, 2, 3, 6},   {0, 0, 0, 5, 0}, {0, 0, 4, -1, 0}, {3, 4, 5, 5, 1},  // clipped at the corner
        {-2, -2, 3, 3, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> px(4 * 5, 0u);
        // Fill is told the row width but no height, so the upper row limit has to come from the
        // buffer: 20 pixels at width 4 make 5 rows. A start of −2 with extent 3 leaves only pixel
        // (0, 0).
        GroundController::Fill(px, c.x, c.y, c.xw, c.yw, 9u, 4);
        int count = 0;
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 4; ++col) {
                const bool inside = col >= c.x && col < c.x + c.xw && row >= c.y && row < c.y + c.yw;
                EXPECT_EQ(px[size_t(row * 4 + col)], inside ? 9u : 0u) << c.x << "," << c.y;
                count += px[size_t(row * 4 + col)] == 9u;
            }
        }
        EXPECT_EQ(count, c.written);
    }
}

TEST_F(GroundControllerTest, DecorGoesUnderDecorsAndIsCleared) {
    engine::SceneObject* decors = ground->Object().FindChild("Decors");
    ASSERT_NE(decors, nullptr);
    engine::SceneObject& tree = scene.CreateObject("Tree");
    engine::SceneObject& house = scene.CreateObject("House");
    ground->AddBackgroundObject(tree, 300.0f, 140.0f);
    ground->AddBackgroundObject(house, 900.0f, 120.0f);
    EXPECT_EQ(tree.Parent(), decors);
    EXPECT_EQ(tree.WorldPosition(), Vec3(300.0f, 140.0f, 19.0f));
    ground->ClearDecor();
    // Children are counted after the flush, when the destruction has taken effect; Decors itself
    // must survive it.
    scene.FlushDestroyed();
    EXPECT_TRUE(decors->Children().empty());
    EXPECT_EQ(ground->Object().FindChild("Decors"), decors);
}

// A 4-row surface layer: opaque red on top, opaque green, half-transparent blue, clear.
std::shared_ptr<engine::Texture> TestTopLayer() {
    auto top = std::make_shared<engine::Texture>(1024, 4);
    for (int x = 0; x < 1024; ++x) {
        top->SetPixel32(x, 3, kRed);
        top->SetPixel32(x, 2, 0xFF00FF00u);
        top->SetPixel32(x, 1, 0x80FF0000u);
        // The clear row still carries blue, so a painter that ignored alpha would show up as blue
        // ground.
        top->SetPixel32(x, 0, 0x00FF0000u);
    }
    return top;
}

TEST_F(GroundControllerTest, TopLayerPaintsDownFromTheCurve) {
    Generate(FlatLevel(4, 120));  // ground up to row 119 away from the start wall
    ground->TopTexture[static_cast<size_t>(LevelType::Stone)] = TestTopLayer();
    // A hand-made curve replaces the generated one. Its 100 lies below the real surface, so the
    // four layer rows fall on rows 100 to 97, inside solid ground.
    std::vector<int32_t> curve(4096, 100);
    curve[1021 + 5] = 300;  // tile 1, column 5 (tile t column i reads entry 1021 t + i): over air
    curve[1021 + 6] = 550;  // wall column: skipped
    curve[1021 + 7] = 12;   // the lowest row would be 9: left alone
    ground->PaintTopLayer(curve);

    const Color c = Color::FromRGBA8(kGroundColour);
    const Color blue = Color::FromRGBA8(0x80FF0000u);
    // The layer's weight is half its alpha: 128 / 255 / 2 is about 0.25, so about three quarters
    // of the ground colour stays. The result is opaque whatever the layer's alpha.
    const float w = blue.a / 2.0f;
    const float keep = 1.0f - w;
    const uint32_t blended =
        Color(blue.r * w + c.r * keep, blue.g * w + c.g * keep, blue.b * w + c.b * keep, 1.0f).ToRGBA8();
    EXPECT_EQ(TilePixel(0, 900, 101), kGroundColour);
    EXPECT_EQ(TilePixel(0, 900, 100), kRed);  // the top row lands on the curve's row
    EXPECT_EQ(TilePixel(0, 900, 99), 0xFF00FF00u);
    EXPECT_EQ(TilePixel(0, 900, 98), blended);
    EXPECT_EQ(TilePixel(0, 900, 97), kGroundColour);  // a clear top pixel keeps the ground, opaque
    // Column 1022 of tile 2 reads entry 2042 + 1022 = 3064, which is also tile 3's column 1, so a
    // shared column is painted on the left tile too.
    EXPECT_EQ(TilePixel(2, 1022, 100), kRed);

    // Over air every painted pixel turns into ground, the clear one as opaque white.
    EXPECT_EQ(TilePixel(1, 5, 301), kAir);
    EXPECT_EQ(TilePixel(1, 5, 300), kRed);
    EXPECT_EQ(TilePixel(1, 5, 298) >> 24, 0xFFu);
    EXPECT_EQ(TilePixel(1, 5, 297), 0xFFFFFFFFu);
    EXPECT_EQ(TilePixel(1, 6, 100), kGroundColour);
    EXPECT_EQ(TilePixel(1, 7, 12), kRed);
    EXPECT_EQ(TilePixel(1, 7, 10), blended);
    EXPECT_EQ(TilePixel(1, 7, 9), kGroundColour);

    // Tile edges stay air: opaque top pixels become air, the others leave the pixel alone.
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(TilePixel(t, 0, 100), kAir) << t;
        EXPECT_EQ(TilePixel(t, 0, 99), kAir) << t;
        EXPECT_EQ(TilePixel(t, 0, 98), 0u) << t;
        EXPECT_EQ(TilePixel(t, 1023, 100), kAir) << t;
        // Painting marks the textures for upload itself; no ApplyChanges call is needed here.
        EXPECT_TRUE(ground->Textures()[t]->HasPendingUpload());
    }
}

TEST_F(GroundControllerTest, ThemeWithoutTopLayerIsLeftAlone) {
    Generate(NoisyLevel(4));
    const std::vector<uint32_t> before = ground->Textures()[1]->Pixels();
    // With no texture for the level's type, painting must leave both the pixels and the upload
    // state as they were.
    ground->PaintTopLayer(checker.HeightCurve);
    EXPECT_EQ(ground->Textures()[1]->Pixels(), before);
    EXPECT_FALSE(ground->Textures()[1]->HasPendingUpload());
}

TEST_F(GroundControllerTest, SkyImagesShowTheSkySprite) {
    engine::Image sky("SkyImage");
    engine::Image sky2("SkyImage2");
    ground->SkyImage = &sky;
    ground->SkyImage2 = &sky2;
    // The sprite is set before Generate, since generation is what hands it to both images.
    ground->Sky1 = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2));
    Generate(NoisyLevel(4));
    ASSERT_TRUE(sky.SpriteRef.has_value());
    ASSERT_TRUE(sky2.SpriteRef.has_value());
    EXPECT_EQ(sky.SpriteRef->Tex, ground->Sky1.Tex);
    EXPECT_EQ(sky2.SpriteRef->Tex, ground->Sky1.Tex);
}

}  // namespace
}  // namespace sortie
