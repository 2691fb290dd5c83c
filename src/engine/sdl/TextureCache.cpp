/*
 * Keeps one SDL texture for each engine texture id and, where asked, a second copy resampled to
 * the size it is drawn at. Pixels enter through Follow, which creates or updates the entry. Base
 * hands out the full-size texture and Sync does both. ResizedCopy works on an entry that Follow or
 * Sync has already made, and catches up on changes they recorded. EndFrame advances the frame
 * counter that every age is measured against, so it belongs once at the end of each frame.
 */
#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Resample.h"

namespace sortie::sdl {

using engine::RectI;

namespace {

// Linear sampling mixes each texel with its neighbours; nearest sampling does not.
int SampleReach(bool smooth) {
    return smooth ? 1 : 0;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Uint32 format) : renderer(renderer), format(format) {}

// SDL_DestroyRenderer also frees the textures made with that renderer, so the cache has to be
// destroyed or cleared while the renderer still exists.
TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [id, e] : entries) {
        DropCopy(e);
        if (e.Tex != nullptr)
            SDL_DestroyTexture(e.Tex);
    }
    entries.clear();
}

SDL_Rect TextureCache::ToSdlRect(const RectI& r, int textureHeight) {
    // The engine's top edge, y + h, becomes SDL's y. On a texture 100 rows tall, engine rows 10 to
    // 29 (y 10, h 20) map to SDL y 70, rows 70 to 89.
    return SDL_Rect{r.x, textureHeight - (r.y + r.h), r.w, r.h};
}

SDL_Texture* TextureCache::Sync(uint64_t id, int w, int h, const uint32_t* pixels, std::optional<RectI> dirty,
                                bool smooth) {
    // Pixels must be the whole image even when the dirty rectangle is small. If the full-size
    // texture was released, Follow updates just the coverage, and Base then uploads everything,
    // the dirty part included.
    if (!Follow(id, w, h, pixels, dirty, smooth))
        return nullptr;
    return Base(id, pixels);
}

bool TextureCache::MakeBase(Entry& entry, const uint32_t* pixels) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, entry.W, entry.H);
    if (tex == nullptr)
        return false;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, entry.Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    entry.Tex = tex;
    entry.BaseUsed = frame;
    // Upload needs entry.Tex already set; with a null Tex it would update the coverage and report
    // success without sending a pixel.
    if (!Upload(entry, pixels, RectI{0, 0, entry.W, entry.H})) {
        SDL_DestroyTexture(tex);
        entry.Tex = nullptr;
        return false;
    }
    return true;
}

bool TextureCache::Follow(uint64_t id, int w, int h, const uint32_t* pixels, std::optional<RectI> dirty,
                          bool smooth) {
    if (w <= 0 || h <= 0 || pixels == nullptr)
        return false;
    auto it = entries.find(id);
    // A change of size is handled as a new texture: the old entry goes with its copy, and the code
    // below builds another from all the pixels.
    if (it != entries.end() && (it->second.W != w || it->second.H != h)) {
        DropCopy(it->second);
        if (it->second.Tex != nullptr)
            SDL_DestroyTexture(it->second.Tex);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        Entry entry;
        entry.W = w;
        entry.H = h;
        entry.LastUsed = frame;
        entry.Smooth = smooth;
        entry.Cover.Reset(w, h, SampleReach(smooth));
        if (!MakeBase(entry, pixels))
            return false;
        // Stored after MakeBase succeeds, so a failure leaves no entry behind and the next call
        // tries again from the start. Entry holds plain pointers and frees nothing itself, so
        // copying it into the map is harmless.
        entries.emplace(id, entry);
        return true;
    }
    Entry& entry = it->second;
    entry.LastUsed = frame;
    if (entry.Smooth != smooth) {
        if (entry.Tex != nullptr)
            SDL_SetTextureScaleMode(entry.Tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        entry.Smooth = smooth;
        // The reach is fixed by Reset, so a new sampling mode means the coverage has to be worked
        // out again over the whole image.
        entry.Cover.Reset(w, h, SampleReach(smooth));
        entry.Cover.Update(pixels, RectI{0, 0, w, h});
        // Its samples are taken another way now.
        DropCopy(entry);
    }
    if (dirty) {
        // Clipped to the texture, because Upload indexes the pixel array straight from the region
        // without checking bounds.
        const RectI region = RectI::Intersect(*dirty, RectI{0, 0, w, h});
        Upload(entry, pixels, region);
        // The copy is not resampled here. Changed regions gather in one rectangle until
        // ResizedCopy is next called, so several updates between two draws cost one resample.
        if (entry.Copy.Tex != nullptr && !region.Empty())
            entry.CopyStale = RectI::Union(entry.CopyStale.value_or(RectI{}), region);
    }
    return true;
}

SDL_Texture* TextureCache::Base(uint64_t id, const uint32_t* pixels) {
    auto it = entries.find(id);
    if (it == entries.end())
        return nullptr;
    Entry& entry = it->second;
    // Without pixels a released texture cannot be rebuilt, so null comes back even though the id
    // is known.
    if (entry.Tex == nullptr && (pixels == nullptr || !MakeBase(entry, pixels)))
        return nullptr;
    entry.BaseUsed = frame;
    return entry.Tex;
}

bool TextureCache::HasBase(uint64_t id) const {
    auto it = entries.find(id);
    return it != entries.end() && it->second.Tex != nullptr;
}

bool TextureCache::Upload(Entry& entry, const uint32_t* pixels, const RectI& region) {
    if (region.Empty())
        return true;
    if (entry.Tex == nullptr) {
        // Made again whole when it is needed.
        entry.Cover.Update(pixels, region);
        return true;
    }
    // Both Upload and Resample fill the shared scratch buffer, and its contents mean nothing after
    // either returns. A region 150 rows tall goes up as bands of 64, 64 and 22 rows.
    const int band = std::min(region.h, kBandRows);
    scratch.resize(size_t(region.w) * size_t(band));
    // Bands from the top SDL row of the region down, which is the highest engine row first.
    for (int top = 0; top < region.h; top += band) {
        const int rows = std::min(band, region.h - top);
        for (int row = 0; row < rows; ++row) {
            // Counts down from the region's highest engine row. For y 10 and h 20, the first row
            // copied is 29 and the last is 10.
            const int engineRow = region.y + region.h - 1 - (top + row);
            uint32_t* to = &scratch[size_t(row) * size_t(region.w)];
            const uint32_t* from = pixels + size_t(engineRow) * size_t(entry.W) + size_t(region.x);
            if (format == SDL_PIXELFORMAT_ARGB8888) {
                for (int x = 0; x < region.w; ++x) {
                    const uint32_t p = from[x];
                    // Alpha and green stay in place while red and blue trade ends: 0xff332211
                    // becomes 0xff112233.
                    to[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
                }
            } else {
                std::memcpy(to, from, size_t(region.w) * sizeof(uint32_t));
            }
        }
        SDL_Rect rect = ToSdlRect(region, entry.H);
        rect.y += top;
        rect.h = rows;
        if (SDL_UpdateTexture(entry.Tex, &rect, scratch.data(), region.w * int(sizeof(uint32_t))) != 0)
            return false;
    }
    entry.Cover.Update(pixels, region);
    return true;
}

void TextureCache::DropCopy(Entry& entry) {
    if (entry.Copy.Tex != nullptr)
        SDL_DestroyTexture(entry.Copy.Tex);
    // Back to a null texture with W 0, which is also what ResizedCopy returns for none.
    entry.Copy = Resized{};
    entry.CopyStale.reset();
}

TextureCache::Resized TextureCache::ResizedCopy(uint64_t id, double w, double h, const uint32_t* pixels) {
    auto it = entries.find(id);
    // Written as a negated test so that a NaN size is refused along with sizes below one pixel.
    if (it == entries.end() || pixels == nullptr || !(w >= 1.0 && h >= 1.0))
        return {};
    Entry& entry = it->second;
    Resized& copy = entry.Copy;
    // A copy 100 wide serves a request for 100.7, but not one for 100.8. Small wobbles in a scaled
    // size therefore do not cause a rebuild.
    if (copy.Tex != nullptr && std::abs(w - copy.W) <= kResizedSlack &&
        std::abs(h - copy.H) <= kResizedSlack) {
        if (entry.CopyStale) {
            // The stale rectangle is in engine rows, bottom first, while the copy's rows run top
            // first, so it is turned over before looking up which copy pixels read it.
            const SDL_Rect texels = ToSdlRect(*entry.CopyStale, entry.H);
            const RectI stale{texels.x, texels.y, texels.w, texels.h};
            entry.CopyStale.reset();
            if (!Resample(entry, pixels,
                          engine::PixelsReading(stale, entry.W, entry.H, copy.W, copy.H, entry.Smooth))) {
                DropCopy(entry);
                return {};
            }
        }
        entry.CopyUsed = frame;
        return copy;
    }
    const int sw = int(std::lround(w));
    const int sh = int(std::lround(h));
    // The border counts towards the limit: 2046 by 2046 makes a 2048 by 2048 texture and just
    // fits. The 64-bit product avoids overflow.
    if (int64_t(sw + 2) * int64_t(sh + 2) > kMaxResizedPixels)
        return {};
    if (copy.Tex != nullptr) {
        // Another size drawn just now: both go the slow way rather than remaking the copy each
        // frame. A copy at a new size is made once that size is asked for two frames in a row.
        if (entry.CopyUsed >= frame - 1)
            return {};
        // Say the old copy was last used in frame 10. A new size asked for in frame 11 is refused
        // above, in frame 12 it is noted here, and in frame 13 it matches and the copy is made.
        if (entry.WantW != sw || entry.WantH != sh || entry.WantedAt < frame - 1) {
            entry.WantW = sw;
            entry.WantH = sh;
            entry.WantedAt = frame;
            return {};
        }
    }
    DropCopy(entry);
    // Streaming, so a CPU renderer can read it back without a copy (SDL_LockTexture).
    SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, sw + 2, sh + 2);
    if (tex == nullptr)
        return {};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    // This writes to entry.Copy through the reference, and must come before Resample, which takes
    // its target texture and size from there.
    copy = Resized{tex, sw, sh};
    // Starts at -1 to include the border, so the whole texture is filled; a new streaming texture
    // has no defined contents.
    if (!Resample(entry, pixels, RectI{-1, -1, sw + 2, sh + 2})) {
        DropCopy(entry);
        return {};
    }
    entry.CopyUsed = frame;
    return copy;
}

bool TextureCache::HasResizedCopy(uint64_t id) const {
    auto it = entries.find(id);
    return it != entries.end() && it->second.Copy.Tex != nullptr;
}

bool TextureCache::Resample(Entry& entry, const uint32_t* pixels, const RectI& region) {
    if (region.Empty())
        return true;
    const int band = std::min(region.h, kBandRows);
    scratch.resize(size_t(region.w) * size_t(band));
    for (int top = 0; top < region.h; top += band) {
        const int rows = std::min(band, region.h - top);
        const RectI part{region.x, region.y + top, region.w, rows};
        // Reads the engine's own pixels rather than entry.Tex, so a copy can be refreshed after
        // the full-size texture has been released.
        engine::ResamplePixels(pixels, entry.W, entry.H, entry.Copy.W, entry.Copy.H, entry.Smooth,
                               format == SDL_PIXELFORMAT_ARGB8888, part, scratch.data());
        // The copy's pixel (-1, -1) is its texture's first.
        const SDL_Rect rect{part.x + 1, part.y + 1, part.w, part.h};
        if (SDL_UpdateTexture(entry.Copy.Tex, &rect, scratch.data(), part.w * int(sizeof(uint32_t))) != 0)
            return false;
    }
    return true;
}

// The pointer leads into the map's entry. Adding other textures leaves it valid, but eviction,
// Clear or a change of this texture's size ends it.
const engine::TextureCoverage* TextureCache::Coverage(uint64_t id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second.Cover;
}

void TextureCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        const bool large = int64_t(it->second.W) * it->second.H >= kLargePixels;
        // LastUsed is set in Follow alone, so drawing through Base or ResizedCopy without it does
        // not keep an entry alive. A 512 by 512 texture already counts as large and goes once its
        // age reaches 121 frames.
        if (frame - it->second.LastUsed > (large ? kEvictLargeAfterFrames : kEvictAfterFrames)) {
            DropCopy(it->second);
            if (it->second.Tex != nullptr)
                SDL_DestroyTexture(it->second.Tex);
            it = entries.erase(it);
        } else {
            // The unused copy is dropped before the full-size texture is considered, so an entry
            // cannot lose both in one pass.
            Entry& e = it->second;
            // A copy no longer drawn from goes as soon as a large texture would.
            if (e.Copy.Tex != nullptr && frame - e.CopyUsed > kEvictLargeAfterFrames)
                DropCopy(e);
            // While the copy serves, the full-size texture is only memory.
            if (e.Copy.Tex != nullptr && e.Tex != nullptr && frame - e.BaseUsed > kReleaseBaseAfterFrames) {
                SDL_DestroyTexture(e.Tex);
                e.Tex = nullptr;
            }
            ++it;
        }
    }
}

}  // namespace sortie::sdl
