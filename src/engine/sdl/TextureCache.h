#pragma once
// SDL streaming textures mirroring the engine's CPU textures, updated by dirty rectangle.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/TextureCoverage.h"

namespace sortie::sdl {

// Engine textures are keyed by their id. Engine pixels are RGBA8 with row 0 at the bottom; SDL
// wants row 0 at the top, so every upload flips the rows it copies, a band of rows at a time.
// Textures may be held as ARGB8888, the software renderer's own layout (its blits then need no
// conversion): uploads swap red and blue for that. The SDL textures are static: the renderer
// keeps no copy of its own to lock, only the one it draws from. Each texture's coverage follows
// its uploads.
class TextureCache {
public:
    // Textures unused for this many frames are freed; a texture that comes back is uploaded whole.
    static constexpr int64_t kEvictAfterFrames = 600;
    // Large ones (a terrain tile, a backdrop layer) go sooner, once out of view for a moment.
    static constexpr int64_t kEvictLargeAfterFrames = 120;
    static constexpr int64_t kLargePixels = 256 * 1024;
    // Rows flipped and handed to SDL at once.
    static constexpr int kBandRows = 64;

    // `format` is SDL_PIXELFORMAT_RGBA32 or SDL_PIXELFORMAT_ARGB8888.
    explicit TextureCache(SDL_Renderer* renderer, Uint32 format = SDL_PIXELFORMAT_RGBA32);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for engine texture `id`. A new (or resized) one gets all pixels; a known one
    // gets only `dirty` (engine coordinates, y up), nothing when empty. Null when SDL cannot make
    // the texture.
    SDL_Texture* Sync(uint64_t id, int w, int h, const uint32_t* pixels, std::optional<engine::RectI> dirty,
                      bool smooth = true);
    // As Sync, but a texture whose full-size SDL texture was let go (see Base) is not made again:
    // only its coverage follows `dirty`. False when SDL cannot make a new texture.
    bool Follow(uint64_t id, int w, int h, const uint32_t* pixels, std::optional<engine::RectI> dirty,
                bool smooth = true);
    // The full-size SDL texture of a known `id`, made again from `pixels` (all of them) if it was
    // let go. While a resized copy serves a texture and nothing draws from its full-size one for
    // `kReleaseBaseAfterFrames`, that one is freed. Null for an unknown id or when SDL fails.
    SDL_Texture* Base(uint64_t id, const uint32_t* pixels);
    static constexpr int64_t kReleaseBaseAfterFrames = 60;
    bool HasBase(uint64_t id) const;
    // Copies larger than this (pixels) are not made: the stretch each frame costs less memory.
    static constexpr int64_t kMaxResizedPixels = 4 * 1024 * 1024;
    // A size within this (pixels) of a copy's own is drawn from that copy.
    static constexpr double kResizedSlack = 0.75;

    // Texture `id` resampled to about `w` × `h` pixels, as the renderer would sample it, with a
    // pixel more all round that repeats its edges: a CPU renderer copies it 1:1 instead of
    // stretching it every frame; a streaming texture, which the software renderer lets one lock
    // and read without a copy. Made when first asked for (at a new size, once that size is
    // asked for two frames in a row), kept up to date with the uploads Sync makes. None (W 0)
    // for an unknown id, a size too large, or while another size of it is still in use.
    struct Resized {
        SDL_Texture* Tex = nullptr;
        int W = 0;  // without the extra pixels
        int H = 0;
    };
    Resized ResizedCopy(uint64_t id, double w, double h, const uint32_t* pixels);
    bool HasResizedCopy(uint64_t id) const;

    // Which cells of texture `id` are clear or opaque as last uploaded; null for an unknown id.
    const engine::TextureCoverage* Coverage(uint64_t id) const;
    // Frees textures not used since `kEvictAfterFrames` calls ago.
    void EndFrame();
    void Clear();
    size_t Size() const { return entries.size(); }

    // The SDL rectangle of an engine rectangle on a texture `textureHeight` rows tall.
    static SDL_Rect ToSdlRect(const engine::RectI& engineRect, int textureHeight);

private:
    struct Entry {
        SDL_Texture* Tex = nullptr;
        int W = 0;
        int H = 0;
        int64_t LastUsed = 0;
        int64_t BaseUsed = 0;
        bool Smooth = true;
        engine::TextureCoverage Cover;
        // The resized copy, the texels uploaded since it was last brought up to date (engine
        // coordinates) and the size last asked for.
        Resized Copy;
        int64_t CopyUsed = 0;
        std::optional<engine::RectI> CopyStale;
        int WantW = 0;
        int WantH = 0;
        int64_t WantedAt = -2;
    };

    bool MakeBase(Entry& entry, const uint32_t* pixels);
    bool Upload(Entry& entry, const uint32_t* pixels, const engine::RectI& region);
    // Makes the copy's pixels `region` (its coordinates, the outer pixels at -1) again.
    bool Resample(Entry& entry, const uint32_t* pixels, const engine::RectI& region);
    static void DropCopy(Entry& entry);

    SDL_Renderer* renderer;
    Uint32 format;
    std::unordered_map<uint64_t, Entry> entries;
    std::vector<uint32_t> scratch;
    int64_t frame = 0;
};

}  // namespace sortie::sdl
