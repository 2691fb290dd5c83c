#pragma once
// The terrain of the current level: its tiles and their editable pixel masks, water and sky.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/levels/Level.h"

namespace sortie::engine {
class Image;
}

namespace sortie {

class Random;

// Owns one editable texture per tile; ground is every pixel with alpha > 0. Tiles sit 1021
// columns apart while their textures are 1024 wide, so neighbours share three columns.
// Pixel edits collect a changed rectangle per tile; ApplyChanges hands only those to the
// textures, so an edit's upload does not grow with the level's length.
class GroundController : public engine::Component {
public:
    // The editable band: rows 0 to 509.
    static constexpr int Height = 510;
    static constexpr int kTileOverlap = 3;
    // Air as generation writes it; reads back as (1, 1, 1, 0).
    static constexpr uint32_t kGeneratedAir = 0x00FFFFFFu;

    std::vector<engine::SceneObject*> BackgroundTiles;
    // Recipe of one tile: an object showing one sprite at one pixel per world unit. When it
    // builds no SpriteRenderer the tile gets one.
    engine::Template BackgroundObject;
    // The game core's background width; the tile textures' width.
    int TextureWidth = 1024;
    // Read-only artwork per LevelType (index = the enum's value).
    std::vector<std::shared_ptr<const engine::Texture>> GroundTexture;
    // Surface layer per LevelType; null: the theme has none.
    std::vector<std::shared_ptr<const engine::Texture>> TopTexture;
    engine::SceneObject* Water = nullptr;
    engine::Image* SkyImage = nullptr;
    engine::Image* SkyImage2 = nullptr;
    engine::Sprite Sky1;
    sortie::Level Level;
    // Craters char the ground around their rim (colour only; the mask is the same either way).
    bool ScorchCraters = false;
    // Told the new level as soon as a level's mask is made, so the scene can dress its backdrop
    // before the next frame is drawn.
    std::function<void(const sortie::Level&)> LevelChanged;

    void Awake() override;

    int TilePitch() const { return TextureWidth - kTileOverlap; }
    const std::vector<std::shared_ptr<engine::Texture>>& Textures() const { return _textures; }
    engine::SceneObject* Decors() const { return decors; }

    // Discards the previous level's terrain, builds the tiles and cuts the mask; `rand` is the
    // shared generator (one draw). Returns the height curve.
    std::vector<int32_t> GenerateMask(const sortie::Level& level, Random& rand);
    void CloneTextures();
    std::vector<int32_t> RenderMasks(const sortie::Level& level, Random& rand);
    // Paints the theme's surface layer along `heightCurve`; once per level, after the decor.
    void PaintTopLayer(const std::vector<int32_t>& heightCurve);

    // Writes colour into columns x … x+xw−1, rows y … y+yw−1 of a pixel array `width` wide.
    static void Fill(std::vector<uint32_t>& pixels, int x, int y, int xw, int yw, uint32_t colour, int width);

    // Parents obj under "Decors" at world (x, y, 19), behind the tiles.
    void AddBackgroundObject(engine::SceneObject& obj, float x, float y);
    void ClearDecor();

    // World-position pixel access (z ignored). Writes stay in memory until ApplyChanges.
    void SetPixel(engine::Vec3 p, engine::Color colour) { SetPixel32(p, colour.ToRGBA8()); }
    void SetPixel32(engine::Vec3 p, uint32_t rgba8);
    // (0, 0, 0, 0) outside the tiles and the editable band.
    engine::Color GetPixel(engine::Vec3 p) const { return engine::Color::FromRGBA8(GetPixel32(p)); }
    uint32_t GetPixel32(engine::Vec3 p) const;
    // Gives a ground pixel the colour of rgba8 and keeps its alpha; air is left as it is. Where
    // tiles overlap, the left tile's copy of the column gets the same colour if it is ground.
    void SetGroundColour32(engine::Vec3 p, uint32_t rgba8);
    // Marks the rectangles changed since the last call for upload.
    void ApplyChanges();

private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty while x1 < x0
    };
    // A top-layer pixel: opaque enough to be written as it is, or its blend weights. The blend
    // is p·w + c·(1 − w) per channel with w = alpha / 2, the result opaque.
    struct TopPixel {
        uint32_t Rgba = 0;
        bool Solid = false;
        float R = 0, G = 0, B = 0, Keep = 1;  // p·w per channel, and 1 − w
    };

    void DiscardTiles();
    // The top texture's pixels as TopPixels, column by column (the order painting reads them),
    // kept for the next level while the theme's artwork stays the same texture.
    const std::vector<TopPixel>& TopLayerTable(const engine::Texture& top);
    void Touch(size_t tile, int column, int row);

    std::vector<std::shared_ptr<engine::Texture>> _textures;
    // The previous level's textures while the next level's tiles are built: their memory is
    // reused instead of faulting in megabytes of fresh pages for every level.
    std::vector<std::shared_ptr<engine::Texture>> retired;
    std::vector<Span> pending;
    engine::SceneObject* decors = nullptr;
    std::vector<TopPixel> topTable;
    uint64_t topTableId = 0;
};

}  // namespace sortie
