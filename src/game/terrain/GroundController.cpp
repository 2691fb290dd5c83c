/*
 * Builds a level's ground as a row of textured tiles and keeps it editable pixel by pixel.
 * GenerateMask retires the old tiles, copies the level type's artwork into new ones, cuts the air
 * out along a generated profile and returns the height curve, which PaintTopLayer needs to lay the
 * surface strip. World x divided by TilePitch gives the tile, and neighbouring tiles share
 * overlapping columns, so edits near a seam may concern two textures. _textures, pending and
 * BackgroundTiles hold one entry per tile in the same order. Later edits grow a tile's pending
 * rectangle until ApplyChanges passes it on.
 */
#include "game/terrain/GroundController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/Random.h"
#include "game/terrain/HeightProfile.h"

namespace sortie {

namespace {

constexpr int kTileTextureHeight = 512;
constexpr float kDecorDepth = 19.0f;
// A column of exactly this height already goes without the surface strip, whereas
// CollisionChecker's wall test starts above 550.
constexpr int kTopLayerSkipHeight = 550;

// Whole-number part of a world coordinate, or false when it cannot be one (NaN, huge).
bool TruncateCoordinate(float v, int64_t& out) {
    // NaN fails the comparison, and anything below the limit fits 64 bits. The cast drops the
    // fraction towards zero, so -0.5 becomes 0.
    if (!(std::fabs(v) < 1.0e15f))
        return false;
    out = static_cast<int64_t>(v);
    return true;
}

// Every column from its air row up becomes generated air, and the first and last columns become
// (0, 0, 0, 0) in every row: the same pixels as filling column by column, but walked row by row
// in blocks of 16 columns (one cache line), so the work is a plain store over the air and a
// per-pixel choice only along the surface.
void CutAir(std::vector<uint32_t>& pixels, int width, int height, const std::vector<int16_t>& airFrom) {
    constexpr int kBlock = 16;
    const int columns = std::min(width, static_cast<int>(airFrom.size()));
    const int blocks = columns / kBlock;
    // The lowest and highest air start in each block. If they are 100 and 108, rows below 100 are
    // left alone, rows from 108 up are filled whole, and rows 100 to 107 choose per pixel.
    std::vector<int16_t> blockLow(static_cast<size_t>(blocks));
    std::vector<int16_t> blockHigh(static_cast<size_t>(blocks));
    for (int b = 0; b < blocks; ++b) {
        const auto first = airFrom.begin() + b * kBlock;
        blockLow[static_cast<size_t>(b)] = *std::min_element(first, first + kBlock);
        blockHigh[static_cast<size_t>(b)] = *std::max_element(first, first + kBlock);
    }
    const int16_t* from = airFrom.data();
    for (int y = 0; y < height; ++y) {
        uint32_t* line = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int b = 0; b < blocks; ++b) {
            if (y < blockLow[static_cast<size_t>(b)])
                continue;
            uint32_t* px = line + b * kBlock;
            if (y >= blockHigh[static_cast<size_t>(b)]) {
                for (int k = 0; k < kBlock; ++k) px[k] = GroundController::kGeneratedAir;
                continue;
            }
            const int16_t* a = from + b * kBlock;
            for (int k = 0; k < kBlock; ++k) {
                // All ones where the row is air and zero where it is ground, so the next line
                // picks between the two colours without a branch.
                const uint32_t air = 0u - static_cast<uint32_t>(y >= a[k]);
                px[k] = (px[k] & ~air) | (GroundController::kGeneratedAir & air);
            }
        }
        // The columns left over when the width is not a multiple of 16.
        for (int j = blocks * kBlock; j < columns; ++j) {
            if (y >= from[j])
                line[j] = GroundController::kGeneratedAir;
        }
        // The tile's first and last columns are cleared whole.
        if (columns > 0) {
            line[0] = 0u;
            line[columns - 1] = 0u;
        }
    }
}

}  // namespace

void GroundController::Awake() {
    // Only a direct child is accepted. AddBackgroundObject and ClearDecor use this pointer without
    // a test, so Awake has to run before them.
    decors = Object().FindChild("Decors");
    if (decors == nullptr || decors->Parent() != &Object()) {
        decors = &GetScene().CreateObject("Decors", &Object());
    }
}

std::vector<int32_t> GroundController::GenerateMask(const sortie::Level& level, Random& rand) {
    if (SkyImage != nullptr)
        SkyImage->SpriteRef = Sky1;
    if (SkyImage2 != nullptr)
        SkyImage2->SpriteRef = Sky1;
    // Set before CloneTextures, which reads the level type and length from the member. Listeners
    // are told while the previous tiles are still in place.
    Level = level;
    if (LevelChanged)
        LevelChanged(level);
    if (Water != nullptr) {
        Water->SetActive(true);
        // Only the height changes; the water keeps its x and z.
        engine::Vec3 p = Water->WorldPosition();
        p.y = static_cast<float>(level.WaterHeight);
        Water->SetWorldPosition(p);
    }
    // The old tiles go first, so that CloneTextures can take over their textures.
    DiscardTiles();
    CloneTextures();
    return RenderMasks(level, rand);
}

void GroundController::DiscardTiles() {
    // Held until CloneTextures has run, which reuses what it can and frees the rest. The clear
    // afterwards is needed because a moved-from vector has no promised contents.
    retired = std::move(_textures);
    _textures.clear();
    pending.clear();
    for (engine::SceneObject* tile : BackgroundTiles) {
        // Hidden at once and freed at the end of the step; its texture is ours alone again.
        if (auto* renderer = tile->GetComponentInChildren<engine::SpriteRenderer>(true))
            renderer->SpriteRef = {};
        tile->SetActive(false);
        GetScene().Destroy(*tile);
    }
    BackgroundTiles.clear();
}

void GroundController::CloneTextures() {
    // A negative type would turn into a huge index here, which the size test below rejects.
    const auto typeIndex = static_cast<size_t>(Level.LevelType);
    std::shared_ptr<const engine::Texture> source;
    if (typeIndex < GroundTexture.size())
        source = GroundTexture[typeIndex];
    // Missing or misshapen artwork still gives a playable level: plain opaque ground.
    if (source == nullptr || source->Width() != TextureWidth) {
        source = std::make_shared<engine::Texture>(TextureWidth, kTileTextureHeight,
                                                   engine::Color::FromBytes(110, 96, 80));
    }
    for (int t = 0; t < Level.Length; ++t) {
        engine::SceneObject& tile = BackgroundObject ? GetScene().Instantiate(BackgroundObject, &Object())
                                                     : GetScene().CreateObject("Tile", &Object());
        // The pivot is the picture's top left corner and a pixel is one unit, so a picture 512
        // rows high has its row 0 at world y 0. That is why the edit methods can use y as the row
        // directly.
        tile.SetWorldPosition({static_cast<float>(TilePitch()) * static_cast<float>(t),
                               static_cast<float>(kTileTextureHeight), 0.0f});
        // Sprites carry no name here; the tile takes the sprite's.
        tile.Name = "CloneSprite" + std::to_string(t);

        // A retired texture of the same size takes the copy into the memory it already has;
        // as a copy it is uploaded whole, like a new one.
        std::shared_ptr<engine::Texture> texture;
        // A use count of 1 means no renderer still shows the texture, so overwriting its pixels
        // cannot change another picture.
        if (!retired.empty() && retired.back().use_count() == 1 &&
            retired.back()->Width() == source->Width() && retired.back()->Height() == source->Height()) {
            texture = std::move(retired.back());
            retired.pop_back();
            *texture = *source;
        } else {
            texture = std::make_shared<engine::Texture>(*source);
        }
        texture->Smooth = false;
        engine::Sprite sprite;
        // The sprite shares the texture kept in _textures, so later pixel edits show on the tile
        // without a new sprite.
        sprite.Tex = texture;
        sprite.Region = {0, 0, texture->Width(), texture->Height()};
        sprite.Pivot = {0.0f, 1.0f};
        sprite.PixelsPerUnit = 1.0f;
        auto* renderer = tile.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (renderer == nullptr)
            renderer = &tile.AddComponent<engine::SpriteRenderer>();
        renderer->SpriteRef = std::move(sprite);

        // The three lists must grow together, since Touch and ApplyChanges find a tile's rectangle
        // and texture by the same index.
        _textures.push_back(std::move(texture));
        pending.emplace_back();
        BackgroundTiles.push_back(&tile);
    }
    // Frees the textures left over, for instance when the new level has fewer tiles.
    retired.clear();
}

std::vector<int32_t> GroundController::RenderMasks(const sortie::Level& level, Random& rand) {
    // Drawn even when the level has no tiles, so the generator moves on in the same way.
    const int32_t seed = DrawTerrainSeed(rand);
    const int tileHeight = _textures.empty() ? kTileTextureHeight : _textures.front()->Height();
    const HeightProfile profile(level, seed, TextureWidth, tileHeight);
    const int64_t length = std::max<int64_t>(profile.CurveLength(), 0);
    std::vector<int32_t> heightCurve(static_cast<size_t>(length), 0);

    // Row where each column's air starts, clamped to the tile; 16-bit so it cannot alias pixels.
    const size_t columns = static_cast<size_t>(std::max(TextureWidth, 0));
    std::vector<int16_t> airFrom(columns);
    for (size_t t = 0; t < _textures.size(); ++t) {
        engine::Texture& texture = *_textures[t];
        const int w = texture.Width();
        const int h = texture.Height();
        for (int j = 0; j < TextureWidth; ++j) {
            // The curve keeps the raw height while the pixels use the clamped one. In a picture
            // 512 rows high, a wall of 600 is stored as 600 and has no air row, and a height of -3
            // is stored as -3 and leaves the column all air.
            const int32_t v = profile.Column(static_cast<int>(t), j);
            const int64_t index = profile.CurveIndex(static_cast<int>(t), j);
            // Only a one-tile level reaches past the curve's end.
            if (index < length)
                heightCurve[static_cast<size_t>(index)] = v;
            airFrom[static_cast<size_t>(j)] = static_cast<int16_t>(std::clamp(v, 0, h));
        }
        CutAir(texture.MutablePixels(), w, h, airFrom);
        // The whole texture is applied, so nothing is added to pending here.
        texture.Apply();
    }
    return heightCurve;
}

// Lays the level type's surface picture along the ground so that its top row falls on the height
// curve. It must be given the curve that belongs to the present tiles; without a picture for the
// type the ground stays as it was cut.
void GroundController::PaintTopLayer(const std::vector<int32_t>& heightCurve) {
    const auto typeIndex = static_cast<size_t>(Level.LevelType);
    if (typeIndex >= TopTexture.size() || TopTexture[typeIndex] == nullptr)
        return;
    const engine::Texture& top = *TopTexture[typeIndex];
    const int wT = top.Width();
    const int hT = top.Height();
    // The column edge writes: air that reads back as (1, 1, 1, 0).
    const uint32_t edgeAir = engine::Color(171, 200, 71, 0).ToRGBA8();

    const std::vector<TopPixel>& layer = TopLayerTable(top);
    std::array<float, 256> unit{};
    for (int b = 0; b < 256; ++b) unit[static_cast<size_t>(b)] = static_cast<float>(b) / 255.0f;
    // One channel of the blend: the strip's share, already weighted in the table, plus the part of
    // the ground that is kept.
    auto channel = [&](uint32_t c, int shift, float pw, float keep) {
        return static_cast<uint32_t>(engine::Color::ToByte(pw + unit[(c >> shift) & 0xFF] * keep)) << shift;
    };

    int64_t k = -1;
    for (size_t t = 0; t < BackgroundTiles.size() && t < _textures.size(); ++t) {
        engine::Texture& texture = *_textures[t];
        std::vector<uint32_t>& pixels = texture.MutablePixels();
        const int w = texture.Width();
        const int rows = texture.Height();
        for (int i = 0; i < TextureWidth; ++i) {
            // Counted before any skip, so k stays on the world column that i stands for.
            ++k;
            if (k < 0 || k >= static_cast<int64_t>(heightCurve.size()))
                continue;
            const int32_t h = heightCurve[static_cast<size_t>(k)];
            // Wall columns, and columns past either picture's width, get no surface layer.
            if (h >= kTopLayerSkipHeight || i >= wT || i >= w)
                continue;
            const bool edge = i == 0 || i == TextureWidth - 1;
            // These limits keep the written row from 10 up to 509 or the texture's last row,
            // whichever is lower. With h 300 and a strip 64 rows high, r runs from 0 to 63 and
            // paints rows 237 to 300. With h 20 it starts at r 53, which is row 10.
            const int64_t rFrom = std::max<int64_t>(0, 9 - int64_t{h} + hT);
            const int64_t rTo = std::min<int64_t>(hT - 1, std::min<int64_t>(508, rows - 2) - int64_t{h} + hT);
            for (int64_t r = rFrom; r <= rTo; ++r) {
                // The strip's top row lands on row h, the first air row, so the ground gains one
                // solid row there in the inner columns.
                const int64_t row = int64_t{h} + r - hT + 1;
                uint32_t* c = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(w) +
                              static_cast<size_t>(i);
                // The rows of a column lie a whole row apart in memory: ask for the next cache
                // line of each while this one's 16 columns are painted.
                if ((i & 15) == 0)
                    __builtin_prefetch(c + 16, 1);
                const TopPixel& p =
                    layer[static_cast<size_t>(i) * static_cast<size_t>(hT) + static_cast<size_t>(r)];
                // Edge columns were cleared by CutAir and must keep alpha 0. They take no blend,
                // since that would force the alpha to 255.
                if (edge) {
                    if (p.Solid)
                        *c = edgeAir;
                } else if (p.Solid) {
                    *c = p.Rgba;
                } else {
                    *c = channel(*c, 0, p.R, p.Keep) | channel(*c, 8, p.G, p.Keep) |
                         channel(*c, 16, p.B, p.Keep) | 0xFF000000u;
                }
            }
        }
        texture.Apply();
        // Steps back over the shared columns, so the next tile's first columns read the same
        // heights as this tile's last ones: the second tile starts at TextureWidth - kTileOverlap.
        k -= kTileOverlap;
    }
}

// Works out the blend figures once per surface picture and keeps them until a picture with another
// id or size is asked for. The returned reference is to the member table, so such a call replaces
// its contents.
const std::vector<GroundController::TopPixel>& GroundController::TopLayerTable(const engine::Texture& top) {
    if (topTableId == top.Id() && topTable.size() == top.Pixels().size())
        return topTable;
    const int wT = top.Width();
    const int hT = top.Height();
    topTable.assign(top.Pixels().size(), {});
    for (int r = 0; r < hT; ++r) {
        for (int i = 0; i < wT; ++i) {
            const uint32_t p32 = top.GetPixel32(i, r);
            const engine::Color p = engine::Color::FromRGBA8(p32);
            // Strip pixels below 0.9 alpha are blended at half their alpha: 0.6 gives 0.3 of the
            // strip's colour and keeps 0.7 of the ground.
            const float w = p.a / 2.0f;
            // Stored column by column, because PaintTopLayer walks down one column at a time and
            // then reads neighbouring entries.
            topTable[static_cast<size_t>(i) * static_cast<size_t>(hT) + static_cast<size_t>(r)] = {
                p32, p.a >= 0.9f, p.r * w, p.g * w, p.b * w, 1.0f - w};
        }
    }
    topTableId = top.Id();
    return topTable;
}

void GroundController::Fill(std::vector<uint32_t>& pixels, int x, int y, int xw, int yw, uint32_t colour,
                            int width) {
    if (xw <= 0 || yw <= 0 || width <= 0)
        return;
    const int64_t rows = static_cast<int64_t>(pixels.size()) / width;
    // The rectangle is clipped to the picture, in 64 bits so that the sums cannot overflow: x -3
    // with xw 5 fills columns 0 and 1.
    const int64_t x0 = std::max<int64_t>(x, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + xw, width);
    const int64_t y0 = std::max<int64_t>(y, 0);
    const int64_t y1 = std::min<int64_t>(int64_t{y} + yw, rows);
    for (int64_t row = y0; row < y1; ++row) {
        uint32_t* line = pixels.data() + row * width;
        for (int64_t col = x0; col < x1; ++col) line[col] = colour;
    }
}

void GroundController::AddBackgroundObject(engine::SceneObject& obj, float x, float y) {
    obj.SetParent(decors);
    // Placed after the change of parent, so the world position holds whatever the parent's own
    // position is.
    obj.SetWorldPosition({x, y, kDecorDepth});
}

void GroundController::ClearDecor() {
    // A copy, so the loop does not depend on the child list staying unchanged while children are
    // destroyed.
    const std::vector<engine::SceneObject*> children = decors->Children();
    for (engine::SceneObject* child : children) GetScene().Destroy(*child);
}

void GroundController::SetPixel32(engine::Vec3 p, uint32_t rgba8) {
    int64_t xi = 0;
    if (!TruncateCoordinate(p.x, xi) || TilePitch() <= 0)
        return;
    // Left of 0 the column (or the tile) is negative, right of the last tile the tile is past
    // the end: nothing there to write. Inside, the numbers are small.
    const int64_t pitch = TilePitch();
    // Must come before the casts to 32 bits below, which would turn a negative x into a large
    // column number.
    if (xi < 0 || xi >= pitch * static_cast<int64_t>(_textures.size()))
        return;
    if (!(p.y >= 0.0f && p.y < static_cast<float>(Height)))
        return;
    const auto tile = static_cast<uint32_t>(xi) / static_cast<uint32_t>(pitch);
    const auto column = static_cast<uint32_t>(xi) - static_cast<uint32_t>(pitch) * tile;
    const int row = static_cast<int>(p.y);
    const auto t = static_cast<size_t>(tile);
    _textures[t]->SetPixel32(static_cast<int>(column), row, rgba8);
    Touch(t, static_cast<int>(column), row);
    // A cut on a seam also clears the left tile's whole overlap, so no sliver stays standing.
    // p.x is an exact multiple of the pitch when it is a whole number at column 0.
    if (tile >= 1 && column == 0 && static_cast<float>(xi) == p.x) {
        // A cut at x = 2 * pitch lands on tile 2, column 0, and also clears that row of tile 1
        // from column pitch to its right edge.
        for (int c = TilePitch(); c < TextureWidth; ++c) _textures[t - 1]->SetPixel32(c, row, rgba8);
        // Marking both ends is enough, because the rectangle grows to hold everything between
        // them.
        Touch(t - 1, TilePitch(), row);
        Touch(t - 1, TextureWidth - 1, row);
    }
}

// Recolours ground without changing its shape: the alpha in rgba8 is ignored, and a pixel that is
// air stays so and is not marked.
void GroundController::SetGroundColour32(engine::Vec3 p, uint32_t rgba8) {
    int64_t xi = 0;
    if (!TruncateCoordinate(p.x, xi) || TilePitch() <= 0 || xi < 0)
        return;
    if (!(p.y >= 0.0f && p.y < static_cast<float>(Height)))
        return;
    const int64_t pitch = TilePitch();
    const int64_t tile = xi / pitch;
    if (tile >= static_cast<int64_t>(_textures.size()))
        return;
    const int row = static_cast<int>(p.y);
    auto recolour = [&](size_t t, int column) {
        engine::Texture& texture = *_textures[t];
        // Each tile's own alpha decides, so a shared column that is cut in one tile and solid in
        // the other is coloured just where it is solid.
        const uint32_t now = texture.GetPixel32(column, row);
        if ((now >> 24) == 0)
            return;
        texture.SetPixel32(column, row, (rgba8 & 0x00FFFFFFu) | (now & 0xFF000000u));
        Touch(t, column, row);
    };
    const auto column = static_cast<int>(xi - pitch * tile);
    recolour(static_cast<size_t>(tile), column);
    // A world column in the overlap exists in both tiles and is coloured in both, or the seam
    // would show the old colour.
    if (tile >= 1 && column < kTileOverlap && pitch + column < TextureWidth)
        recolour(static_cast<size_t>(tile - 1), static_cast<int>(pitch) + column);
}

uint32_t GroundController::GetPixel32(engine::Vec3 p) const {
    int64_t xi = 0;
    if (!TruncateCoordinate(p.x, xi) || TilePitch() <= 0)
        return 0u;
    const int64_t pitch = TilePitch();
    // Division rounds towards zero, so x -5 gives tile 0 and column -5, and the column test below
    // turns it away. In the overlap the right-hand tile is the one read.
    const int64_t tile = xi / pitch;
    if (tile < 0 || tile >= static_cast<int64_t>(_textures.size()))
        return 0u;
    const int64_t column = xi - pitch * tile;
    if (column < 0 || column >= TextureWidth)
        return 0u;
    if (!(p.y >= 0.0f && p.y < static_cast<float>(Height)))
        return 0u;
    return _textures[static_cast<size_t>(tile)]->GetPixel32(static_cast<int>(column), static_cast<int>(p.y));
}

void GroundController::Touch(size_t tile, int column, int row) {
    Span& s = pending[tile];
    // An end before its start marks an empty rectangle; the first pixel then makes it one by one.
    if (s.x1 < s.x0) {
        s = {column, row, column, row};
        return;
    }
    // Pixels (10, 5) and (3, 9) together give columns 3 to 10 and rows 5 to 9, including the
    // untouched pixels between them.
    s.x0 = std::min(s.x0, column);
    s.x1 = std::max(s.x1, column);
    s.y0 = std::min(s.y0, row);
    s.y1 = std::max(s.y1, row);
}

void GroundController::ApplyChanges() {
    for (size_t t = 0; t < pending.size(); ++t) {
        Span& s = pending[t];
        if (s.x1 < s.x0)
            continue;
        // Both ends are inclusive, hence the + 1: columns 3 to 10 and rows 5 to 9 make a rectangle
        // 8 wide and 5 high.
        _textures[t]->Apply(engine::RectI{s.x0, s.y0, s.x1 - s.x0 + 1, s.y1 - s.y0 + 1});
        // Emptied again, so a second call without new edits does nothing.
        s = {};
    }
}

}  // namespace sortie
