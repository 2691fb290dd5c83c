/*
 * Draws the engine's quad lists through SDL_Renderer. BeginFrame paints the background and fixes
 * the viewport that Submit clips world items to; Submit gathers quads of one texture into a shared
 * batch, and Flush sends that batch to SDL. EndFrame presents the result, after copying the pixels
 * for ReadPixels when asked, and lets the texture cache age its entries. The calls must come in
 * that order, since Submit relies on the viewport of the current frame.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/sdl/QuadClipper.h"

namespace sortie::sdl {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::RectF;

namespace {

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Whole pixels covering a float rectangle; empty rectangles stay empty.
SDL_Rect ToPixels(const RectF& r) {
    // Rounds outwards so that partly covered pixels are included: x 10.4 with width 5.2 ends at
    // 15.6 and becomes pixels 10 to 16, a width of 6.
    int x0 = int(std::floor(r.x));
    int y0 = int(std::floor(r.y));
    int x1 = int(std::ceil(r.x + r.w));
    int y1 = int(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give a negative difference, held at 0: spans 0..10 and 20..25
    // give x0 = 20, x1 = 10 and width 0.
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, const Config& config,
                                                 std::string& error) {
    std::string acceleratedError;
    if (!config.Software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (config.VSync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
            auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, true));
            // Making the white texture doubles as a test of the new renderer. On failure the SDL
            // error is read first; then `out` leaves scope and destroys the renderer, which frees
            // the window for the software one, as SDL allows one renderer per window.
            if (out->white != nullptr)
                return out;
            acceleratedError = std::string("its first texture failed: ") + SDL_GetError();
        } else {
            acceleratedError = SDL_GetError();
        }
    }
    // Otherwise SDL backs the software renderer's window surface with a GL texture: no GPU
    // work here, and no GL driver loaded by a headless run.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r == nullptr) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, false));
    if (out->white == nullptr) {
        error = std::string("cannot create a texture: ") + SDL_GetError();
        return nullptr;
    }
    // Stays empty when the software renderer was asked for, because no accelerated attempt ran.
    out->fallbackReason = acceleratedError;
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool accelerated)
    : renderer(renderer), accelerated(accelerated), cache(renderer) {
    // Solid quads use this so every quad goes through the same textured path and batches.
    white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white != nullptr) {
        // All bits set is opaque white in any byte order. The 4 passed below is the row length in
        // bytes, one pixel of four bytes.
        const uint32_t pixel = 0xffffffffu;
        SDL_UpdateTexture(white, nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // Textures must go before their renderer, because SDL_DestroyRenderer frees whatever textures
    // are left. The cache's own destructor runs after this body, so it has to find no entries by
    // then.
    cache.Clear();
    if (white != nullptr)
        SDL_DestroyTexture(white);
    SDL_DestroyRenderer(renderer);
}

std::string SdlRenderer::Name() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr)
        return "unknown";
    return info.name;
}

// Counts output pixels, which on a high-DPI screen can be more than the window's size in desktop
// units. Gives 0 if SDL cannot tell.
int SdlRenderer::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    viewport = engine::Camera{}.ViewportFor(Width(), Height());
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Color c = ToSdl(clear);
    // The alpha of `clear` is ignored: the view is filled opaque over the black that already
    // covers the whole output.
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_Rect vp = ToPixels(viewport);
    SDL_RenderFillRect(renderer, &vp);
    // The cache may have freed this texture at the end of the last frame, so the pointer isn't
    // carried over.
    batchTexture = nullptr;
}

// An item without a texture gets the white pixel, so its vertex colours come out unchanged. Others
// go to the cache, which uploads what has changed; null means SDL could not provide a texture, and
// Submit then skips the item.
SDL_Texture* SdlRenderer::TextureFor(const engine::Texture* tex) {
    if (tex == nullptr)
        return white;
    return cache.Sync(tex->Id(), tex->Width(), tex->Height(), tex->Pixels().data(), tex->TakeDirty(),
                      tex->Smooth);
}

void SdlRenderer::Submit(const DrawList& list) {
    const engine::Texture* lastTex = nullptr;
    SDL_Texture* lastSdl = nullptr;
    for (const DrawItem& item : list.Items()) {
        // Runs of one texture (particles, tiles) skip the cache lookup.
        if (item.Tex != lastTex || lastSdl == nullptr) {
            // An untextured first item equals the initial null lastTex, so it is the test of
            // lastSdl that makes its lookup happen. The same test retries the lookup after a
            // failed one.
            lastTex = item.Tex;
            lastSdl = TextureFor(item.Tex);
        }
        SDL_Texture* tex = lastSdl;
        if (tex == nullptr)
            continue;
        // The world stays inside the 16:9 view; the interface may use the bars.
        std::optional<RectF> clipF = item.Clip;
        if (item.Layer == engine::kLayerWorld)
            clipF = clipF ? Intersect(*clipF, viewport) : viewport;
        // The gathered quads belong to the old texture and must be drawn before it is replaced.
        // This also keeps the items in list order, so later ones cover earlier ones.
        if (tex != batchTexture) {
            Flush();
            batchTexture = tex;
        }
        std::array<SDL_Vertex, 4> quad;
        for (size_t i = 0; i < 4; ++i) {
            const engine::Vertex& v = item.V[i];
            quad[i] = SDL_Vertex{SDL_FPoint{v.Pos.x, v.Pos.y}, ToSdl(v.Col), SDL_FPoint{v.Uv.x, v.Uv.y}};
        }
        if (clipF) {
            QuadClipper::Append(quad, *clipF, vertices, indices);
        } else {
            // Indices count from the start of the batch: with 8 vertices already gathered, this
            // quad's two triangles are 8, 9, 10 and 8, 10, 11.
            int base = int(vertices.size());
            vertices.insert(vertices.end(), quad.begin(), quad.end());
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
    }
    // Nothing stays in the batch once Submit returns, so two lists never share a draw call.
    Flush();
}

void SdlRenderer::Flush() {
    if (vertices.empty())
        return;
    if (!accelerated) {
        // The software rasteriser truncates fractional quad sizes, which leaves one-pixel seams
        // between neighbours and at the window's edge: it gets whole pixels.
        for (SDL_Vertex& v : vertices) {
            // Neighbours that share an edge round it the same way: 10.5 becomes 11 for both,
            // leaving no gap. Texture coordinates are not touched.
            v.position.x = std::round(v.position.x);
            v.position.y = std::round(v.position.y);
        }
    }
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    // Clearing keeps the allocated memory, so later batches can fill it again without growing the
    // vectors.
    vertices.clear();
    indices.clear();
}

void SdlRenderer::EndFrame() {
    Flush();
    if (keepFrames) {
        int w = Width();
        int h = Height();
        kept.resize(size_t(w) * size_t(h));
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, kept.data(), w * 4) == 0) {
            keptW = w;
            keptH = h;
        } else {
            // A failed read drops the older frame as well, so ReadPixels returns false rather than
            // passing off an earlier picture as this one.
            kept.clear();
            keptW = keptH = 0;
        }
    }
    SDL_RenderPresent(renderer);
    cache.EndFrame();
}

// Hands out a copy of the last frame kept, which remains available after SetKeepFrames(false). The
// outputs are left alone when there is none.
bool SdlRenderer::ReadPixels(std::vector<uint32_t>& rgba8TopDown, int& w, int& h) {
    if (keptW <= 0 || keptH <= 0)
        return false;
    rgba8TopDown = kept;
    w = keptW;
    h = keptH;
    return true;
}

}  // namespace sortie::sdl
