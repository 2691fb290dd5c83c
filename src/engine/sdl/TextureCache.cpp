#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <cstring>

namespace sortie::sdl {

using engine::RectI;

namespace {

// Linear sampling mixes each texel with its neighbours; nearest sampling does not.
int SampleReach(bool smooth) {
    return smooth ? 1 : 0;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Uint32 format) : renderer(renderer), format(format) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [id, e] : entries) SDL_DestroyTexture(e.Tex);
    entries.clear();
}

SDL_Rect TextureCache::ToSdlRect(const RectI& r, int textureHeight) {
    return SDL_Rect{r.x, textureHeight - (r.y + r.h), r.w, r.h};
}

SDL_Texture* TextureCache::Sync(uint64_t id, int w, int h, const uint32_t* pixels, std::optional<RectI> dirty,
                                bool smooth) {
    if (w <= 0 || h <= 0 || pixels == nullptr)
        return nullptr;
    auto it = entries.find(id);
    if (it != entries.end() && (it->second.W != w || it->second.H != h)) {
        SDL_DestroyTexture(it->second.Tex);
        entries.erase(it);
        it = entries.end();
    }
    if (it == entries.end()) {
        SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
        if (tex == nullptr)
            return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        Entry entry{tex, w, h, frame, smooth, {}};
        entry.Cover.Reset(w, h, SampleReach(smooth));
        if (!Upload(entry, pixels, RectI{0, 0, w, h})) {
            SDL_DestroyTexture(tex);
            return nullptr;
        }
        return entries.emplace(id, entry).first->second.Tex;
    }
    Entry& entry = it->second;
    entry.LastUsed = frame;
    if (entry.Smooth != smooth) {
        SDL_SetTextureScaleMode(entry.Tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        entry.Smooth = smooth;
        entry.Cover.Reset(w, h, SampleReach(smooth));
        entry.Cover.Update(pixels, RectI{0, 0, w, h});
    }
    if (dirty)
        Upload(entry, pixels, RectI::Intersect(*dirty, RectI{0, 0, w, h}));
    return entry.Tex;
}

bool TextureCache::Upload(Entry& entry, const uint32_t* pixels, const RectI& region) {
    if (region.Empty())
        return true;
    const int band = std::min(region.h, kBandRows);
    scratch.resize(size_t(region.w) * size_t(band));
    // Bands from the top SDL row of the region down, which is the highest engine row first.
    for (int top = 0; top < region.h; top += band) {
        const int rows = std::min(band, region.h - top);
        for (int row = 0; row < rows; ++row) {
            const int engineRow = region.y + region.h - 1 - (top + row);
            uint32_t* to = &scratch[size_t(row) * size_t(region.w)];
            const uint32_t* from = pixels + size_t(engineRow) * size_t(entry.W) + size_t(region.x);
            if (format == SDL_PIXELFORMAT_ARGB8888) {
                for (int x = 0; x < region.w; ++x) {
                    const uint32_t p = from[x];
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

const engine::TextureCoverage* TextureCache::Coverage(uint64_t id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second.Cover;
}

void TextureCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        const bool large = int64_t(it->second.W) * it->second.H >= kLargePixels;
        if (frame - it->second.LastUsed > (large ? kEvictLargeAfterFrames : kEvictAfterFrames)) {
            SDL_DestroyTexture(it->second.Tex);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sortie::sdl
