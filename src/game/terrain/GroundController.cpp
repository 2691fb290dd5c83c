#include "game/terrain/GroundController.h"

#include <algorithm>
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
constexpr int kTopLayerSkipHeight = 550;

// Whole-number part of a world coordinate, or false when it cannot be one (NaN, huge).
bool TruncateCoordinate(float v, int64_t& out) {
    if (!(std::fabs(v) < 1.0e15f)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

}  // namespace

void GroundController::Awake() {
    decors = Object().FindChild("Decors");
    if (decors == nullptr || decors->Parent() != &Object()) {
        decors = &GetScene().CreateObject("Decors", &Object());
    }
}

std::vector<int32_t> GroundController::GenerateMask(const sortie::Level& level, Random& rand) {
    if (SkyImage != nullptr) SkyImage->SpriteRef = Sky1;
    if (SkyImage2 != nullptr) SkyImage2->SpriteRef = Sky1;
    Level = level;
    if (Water != nullptr) {
        Water->SetActive(true);
        engine::Vec3 p = Water->WorldPosition();
        p.y = static_cast<float>(level.WaterHeight);
        Water->SetWorldPosition(p);
    }
    DiscardTiles();
    CloneTextures();
    return RenderMasks(level, rand);
}

void GroundController::DiscardTiles() {
    _textures.clear();
    pending.clear();
    for (engine::SceneObject* tile : BackgroundTiles) {
        // Hidden at once; freed at the end of the step.
        tile->SetActive(false);
        GetScene().Destroy(*tile);
    }
    BackgroundTiles.clear();
}

void GroundController::CloneTextures() {
    const auto typeIndex = static_cast<size_t>(Level.LevelType);
    std::shared_ptr<const engine::Texture> source;
    if (typeIndex < GroundTexture.size()) source = GroundTexture[typeIndex];
    // Missing or misshapen artwork still gives a playable level: plain opaque ground.
    if (source == nullptr || source->Width() != TextureWidth) {
        source = std::make_shared<engine::Texture>(TextureWidth, kTileTextureHeight,
                                                   engine::Color::FromBytes(110, 96, 80));
    }
    for (int t = 0; t < Level.Length; ++t) {
        engine::SceneObject& tile = BackgroundObject ? GetScene().Instantiate(BackgroundObject, &Object())
                                                     : GetScene().CreateObject("Tile", &Object());
        tile.SetWorldPosition({static_cast<float>(TilePitch()) * static_cast<float>(t),
                               static_cast<float>(kTileTextureHeight), 0.0f});
        // Sprites carry no name here; the tile takes the sprite's.
        tile.Name = "CloneSprite" + std::to_string(t);

        auto texture = std::make_shared<engine::Texture>(*source);
        engine::Sprite sprite;
        sprite.Tex = texture;
        sprite.Region = {0, 0, texture->Width(), texture->Height()};
        sprite.Pivot = {0.0f, 1.0f};
        sprite.PixelsPerUnit = 1.0f;
        auto* renderer = tile.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (renderer == nullptr) renderer = &tile.AddComponent<engine::SpriteRenderer>();
        renderer->SpriteRef = std::move(sprite);

        _textures.push_back(std::move(texture));
        pending.emplace_back();
        BackgroundTiles.push_back(&tile);
    }
}

std::vector<int32_t> GroundController::RenderMasks(const sortie::Level& level, Random& rand) {
    const int32_t seed = DrawTerrainSeed(rand);
    const int tileHeight = _textures.empty() ? kTileTextureHeight : _textures.front()->Height();
    const HeightProfile profile(level, seed, TextureWidth, tileHeight);
    const int64_t length = std::max<int64_t>(profile.CurveLength(), 0);
    std::vector<int32_t> heightCurve(static_cast<size_t>(length), 0);

    for (size_t t = 0; t < _textures.size(); ++t) {
        engine::Texture& texture = *_textures[t];
        const int w = texture.Width();
        const int h = texture.Height();
        std::vector<uint32_t>& pixels = texture.MutablePixels();
        Fill(pixels, 0, 0, 1, h, 0u, w);
        Fill(pixels, TextureWidth - 1, 0, 1, h, 0u, w);
        for (int j = 0; j < TextureWidth; ++j) {
            const int32_t v = profile.Column(static_cast<int>(t), j);
            const int64_t index = profile.CurveIndex(static_cast<int>(t), j);
            // Only a one-tile level reaches past the curve's end.
            if (index < length) heightCurve[static_cast<size_t>(index)] = v;
            if (j >= 1 && j <= TextureWidth - 2 && v < h) {
                const int from = std::max(v, 0);
                Fill(pixels, j, from, 1, h - from, kGeneratedAir, w);
            }
        }
        texture.Apply();
    }
    return heightCurve;
}

void GroundController::PaintTopLayer(const std::vector<int32_t>& heightCurve) {
    const auto typeIndex = static_cast<size_t>(Level.LevelType);
    if (typeIndex >= TopTexture.size() || TopTexture[typeIndex] == nullptr) return;
    const engine::Texture& top = *TopTexture[typeIndex];
    const std::vector<uint32_t>& topPixels = top.Pixels();
    const int wT = top.Width();
    const int hT = top.Height();
    // The column edge writes: air that reads back as (1, 1, 1, 0).
    const uint32_t edgeAir = engine::Color(171, 200, 71, 0).ToRGBA8();

    int64_t k = -1;
    for (size_t t = 0; t < BackgroundTiles.size() && t < _textures.size(); ++t) {
        engine::Texture& texture = *_textures[t];
        for (int i = 0; i < TextureWidth; ++i) {
            ++k;
            if (k < 0 || k >= static_cast<int64_t>(heightCurve.size())) continue;
            const int32_t h = heightCurve[static_cast<size_t>(k)];
            // Wall columns, and columns past the artwork's width, get no surface layer.
            if (h >= kTopLayerSkipHeight || i >= wT) continue;
            const bool edge = i == 0 || i == TextureWidth - 1;
            for (int r = 0; r < hT; ++r) {
                const int64_t y = int64_t{h} + r - hT;
                if (y < 9 || y > 508) continue;
                const int row = static_cast<int>(y) + 1;
                const uint32_t p32 = topPixels[static_cast<size_t>(i) + static_cast<size_t>(r) * wT];
                const engine::Color p = engine::Color::FromRGBA8(p32);
                const bool solid = p.a >= 0.9f;
                if (edge) {
                    if (solid) texture.SetPixel32(i, row, edgeAir);
                    continue;
                }
                if (solid) {
                    texture.SetPixel32(i, row, p32);
                    continue;
                }
                const engine::Color c = texture.GetPixel(i, row);
                const float wgt = p.a / 2.0f;
                const float keep = 1.0f - wgt;
                texture.SetPixel(i, row, engine::Color(p.r * wgt + c.r * keep, p.g * wgt + c.g * keep,
                                                       p.b * wgt + c.b * keep, 1.0f));
            }
        }
        texture.Apply();
        k -= kTileOverlap;
    }
}

void GroundController::Fill(std::vector<uint32_t>& pixels, int x, int y, int xw, int yw, uint32_t colour,
                            int width) {
    if (xw <= 0 || yw <= 0 || width <= 0) return;
    const int64_t rows = static_cast<int64_t>(pixels.size()) / width;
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
    obj.SetWorldPosition({x, y, kDecorDepth});
}

void GroundController::ClearDecor() {
    const std::vector<engine::SceneObject*> children = decors->Children();
    for (engine::SceneObject* child : children) GetScene().Destroy(*child);
}

void GroundController::SetPixel32(engine::Vec3 p, uint32_t rgba8) {
    int64_t xi = 0;
    if (!TruncateCoordinate(p.x, xi)) return;
    const int64_t pitch = TilePitch();
    const int64_t tile = xi / pitch;
    // A negative tile would be left of the level: nothing there to write.
    if (tile < 0 || tile >= static_cast<int64_t>(_textures.size())) return;
    const int64_t column = xi - pitch * tile;
    if (column < 0) return;
    if (!(p.y >= 0.0f && p.y < static_cast<float>(Height))) return;
    const int row = static_cast<int>(p.y);
    const auto t = static_cast<size_t>(tile);
    _textures[t]->SetPixel32(static_cast<int>(column), row, rgba8);
    Touch(t, static_cast<int>(column), row);
    // A cut on a seam also clears the left tile's whole overlap, so no sliver stays standing.
    if (tile >= 1 && std::fmod(p.x, static_cast<float>(pitch)) == 0.0f) {
        for (int c = TilePitch(); c < TextureWidth; ++c) _textures[t - 1]->SetPixel32(c, row, rgba8);
        Touch(t - 1, TilePitch(), row);
        Touch(t - 1, TextureWidth - 1, row);
    }
}

uint32_t GroundController::GetPixel32(engine::Vec3 p) const {
    int64_t xi = 0;
    if (!TruncateCoordinate(p.x, xi)) return 0u;
    const int64_t pitch = TilePitch();
    const int64_t tile = xi / pitch;
    if (tile < 0 || tile >= static_cast<int64_t>(_textures.size())) return 0u;
    const int64_t column = xi - pitch * tile;
    if (column < 0 || column >= TextureWidth) return 0u;
    if (!(p.y >= 0.0f && p.y < static_cast<float>(Height))) return 0u;
    return _textures[static_cast<size_t>(tile)]->GetPixel32(static_cast<int>(column), static_cast<int>(p.y));
}

void GroundController::Touch(size_t tile, int column, int row) {
    Span& s = pending[tile];
    if (s.x1 < s.x0) {
        s = {column, row, column, row};
        return;
    }
    s.x0 = std::min(s.x0, column);
    s.x1 = std::max(s.x1, column);
    s.y0 = std::min(s.y0, row);
    s.y1 = std::max(s.y1, row);
}

void GroundController::ApplyChanges() {
    for (size_t t = 0; t < pending.size(); ++t) {
        Span& s = pending[t];
        if (s.x1 < s.x0) continue;
        _textures[t]->Apply(engine::RectI{s.x0, s.y0, s.x1 - s.x0 + 1, s.y1 - s.y0 + 1});
        s = {};
    }
}

}  // namespace sortie
