#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/render/Resample.h"
#include "engine/render/Texture.h"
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

// The texture layout the software renderer's window surface has, so its blits convert nothing.
Uint32 TextureFormatFor(SDL_Renderer* renderer, bool accelerated) {
    if (accelerated)
        return SDL_PIXELFORMAT_RGBA32;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 surface =
        window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    if (surface == SDL_PIXELFORMAT_RGB888 || surface == SDL_PIXELFORMAT_ARGB8888)
        return Uint32(SDL_PIXELFORMAT_ARGB8888);
    return Uint32(SDL_PIXELFORMAT_RGBA32);
}

// Upright quads smaller than this (pixels) are not cut along their coverage.
constexpr float kCutArea = 96.0f * 96.0f;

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
            auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, true, config.CutQuads));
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
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, false, config.CutQuads));
    if (out->white == nullptr) {
        error = std::string("cannot create a texture: ") + SDL_GetError();
        return nullptr;
    }
    out->fallbackReason = acceleratedError;
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool accelerated, bool cutQuads)
    : renderer(renderer),
      accelerated(accelerated),
      cutQuads(cutQuads),
      cache(renderer, TextureFormatFor(renderer, accelerated)),
      windowPixels(renderer) {
    fillsTurned = !accelerated && cutQuads &&
                  TextureFormatFor(renderer, accelerated) == SDL_PIXELFORMAT_ARGB8888 &&
                  SDL_RenderGetWindow(renderer) != nullptr;
    // Solid quads use this so every quad goes through the same textured path and batches.
    white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white != nullptr) {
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

bool SdlRenderer::WaitsForVSync() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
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
    batchTexture = nullptr;
    // A GPU clears fastest of all, and one that draws in tiles (Mesa's CPU rasteriser) then needs
    // not read the old frame back. Otherwise the clear goes with the first list, where what covers
    // it anyway is not cleared.
    if (accelerated) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    clearColour = clear;
    clearColour.a = 1.0f;
    clearPending = true;
}

void SdlRenderer::AddClear() {
    clearPending = false;
    const RectF window{0.0f, 0.0f, float(Width()), float(Height())};
    const SDL_Rect vp = ToPixels(viewport);
    const RectF inside{float(vp.x), float(vp.y), float(vp.w), float(vp.h)};
    const auto fill = [&](const RectF& r, Color c) {
        SDL_Texture* tex = white;
        engine::UprightQuad q;
        q.Screen = r;
        q.Col = c;
        AddUpright(q, r, tex, nullptr);
    };
    if (!accelerated && !(inside == window))
        fill(window, Color::Black());
    fill(inside, clearColour);
}

SDL_Texture* SdlRenderer::TextureFor(const engine::Texture* tex) {
    if (tex == nullptr)
        return white;
    cache.Follow(tex->Id(), tex->Width(), tex->Height(), tex->Pixels().data(), tex->TakeDirty(), tex->Smooth);
    return nullptr;
}

SDL_Texture* SdlRenderer::BaseOf(const engine::Texture& tex) {
    SDL_Texture* sdl = cache.Base(tex.Id(), tex.Pixels().data());
    const engine::TextureCoverage* coverage = cache.Coverage(tex.Id());
    // A vertical gradient copied larger: sampling across a row changes nothing, and nearest
    // sampling is several times cheaper than linear, for the software renderer and for a CPU
    // rasteriser behind OpenGL alike; down the rows a gradient's neighbours are within a level
    // of each other.
    if (sdl != nullptr && coverage != nullptr && tex.Smooth)
        SDL_SetTextureScaleMode(sdl,
                                coverage->RowsOfOneColour() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return sdl;
}

void SdlRenderer::Submit(const DrawList& list) {
    const engine::Texture* lastTex = nullptr;
    SDL_Texture* lastSdl = nullptr;
    const engine::TextureCoverage* lastCoverage = nullptr;
    const RectF window{0.0f, 0.0f, float(Width()), float(Height())};
    ops.clear();
    shapeVertices.clear();
    shapeIndices.clear();
    if (clearPending)
        AddClear();
    for (const DrawItem& item : list.Items()) {
        // Runs of one texture (particles, tiles) skip the cache lookup.
        if (item.Tex != lastTex || lastCoverage == nullptr) {
            lastTex = item.Tex;
            lastSdl = TextureFor(item.Tex);
            lastCoverage = item.Tex != nullptr ? cache.Coverage(item.Tex->Id()) : nullptr;
        }
        SDL_Texture* tex = lastSdl;
        // Known but without its full-size texture: a copy may serve it.
        if (tex == nullptr && lastCoverage == nullptr)
            continue;
        // The world stays inside the 16:9 view; the interface may use the bars.
        std::optional<RectF> clipF = item.Clip;
        if (item.Layer == engine::kLayerWorld)
            clipF = clipF ? Intersect(*clipF, viewport) : viewport;
        const std::optional<engine::UprightQuad> upright =
            cutQuads ? engine::AsUpright(item.V) : std::optional<engine::UprightQuad>();
        if (upright) {
            // Nothing is drawn past the window either: the software renderer would stretch such
            // a copy through a scratch surface of its whole size.
            AddUpright(*upright, clipF ? Intersect(*clipF, window) : window, lastSdl, lastCoverage, item.Tex);
            continue;
        }
        // SDL's triangle filler makes and blends scratch surfaces for every triangle: a turned
        // sprite is filled in one pass instead.
        if (fillsTurned && item.Tex != nullptr) {
            if (const std::optional<engine::TurnedQuad> turned = engine::AsTurned(item.V)) {
                AddTurned(*turned, clipF ? Intersect(*clipF, window) : window, *item.Tex);
                continue;
            }
        }
        if (tex == nullptr)
            tex = lastSdl = BaseOf(*item.Tex);
        if (tex != nullptr)
            AddShape(item, clipF, tex);
    }
    Cull();
    Draw();
}

void SdlRenderer::AddUpright(engine::UprightQuad quad, const RectF& clip, SDL_Texture*& tex,
                             const engine::TextureCoverage* coverage, const engine::Texture* source) {
    // Only a copy of the whole texture has nothing beyond its edges to sample.
    const bool wholeTexture = quad.U0 == 0.0f && quad.V0 == 0.0f && quad.U1 == 1.0f && quad.V1 == 1.0f;
    const std::optional<engine::UprightQuad> inside = engine::ClipUpright(quad, clip);
    if (!inside)
        return;
    quad = *inside;
    Op op;
    op.Tex = tex;
    op.IsPiece = true;
    if (coverage == nullptr) {
        // Solid colour: the white texture.
        op.Piece = {quad, engine::TexelsOf(quad, 1, 1), engine::TextureCoverage::Kind::Opaque};
        op.Bounds = quad.Screen;
        ops.push_back(op);
        return;
    }
    op.TexW = coverage->Width();
    op.TexH = coverage->Height();
    // Drawn other than from the copy, it needs its full-size texture back.
    const auto needsBase = [&] {
        if (tex == nullptr && source != nullptr)
            tex = BaseOf(*source);
        op.Tex = tex;
        return tex != nullptr;
    };
    if (quad.Screen.w * quad.Screen.h < kCutArea) {
        if (!needsBase())
            return;
        // Small ones go whole: each copy has its cost beyond its pixels.
        op.Piece = {quad, engine::TexelsOf(quad, op.TexW, op.TexH), engine::TextureCoverage::Kind::Mixed};
        op.Bounds = quad.Screen;
        ops.push_back(op);
        return;
    }
    pieces.clear();
    // The software renderer copies whole texels; a GPU samples the exact coordinates.
    engine::SplitByCoverage(quad, *coverage, !accelerated, pieces);
    if (!accelerated && wholeTexture && source != nullptr && AddResized(quad, op, *source))
        return;
    if (!needsBase())
        return;
    for (const engine::CoveredPiece& piece : pieces) {
        op.Piece = piece;
        op.Bounds = piece.Quad.Screen;
        ops.push_back(op);
    }
}

bool SdlRenderer::AddResized(const engine::UprightQuad& quad, const Op& base, const engine::Texture& source) {
    const float spanU = quad.U1 - quad.U0;
    const float spanV = quad.V1 - quad.V0;
    if (!(spanU > 0.0f && spanV > 0.0f) || source.Pixels().size() != size_t(base.TexW) * size_t(base.TexH))
        return false;
    // The size the whole texture is drawn at; a copy at its own size is the texture itself.
    const double wide = double(quad.Screen.w) / double(spanU);
    const double high = double(quad.Screen.h) / double(spanV);
    if (std::lround(wide) == base.TexW && std::lround(high) == base.TexH)
        return false;
    const TextureCache::Resized copy = cache.ResizedCopy(source.Id(), wide, high, source.Pixels().data());
    if (copy.Tex == nullptr)
        return false;
    const int originX = int(std::floor(double(quad.Screen.x) - double(quad.U0) * copy.W + 0.5));
    const int originY = int(std::floor(double(quad.Screen.y) - double(quad.V0) * copy.H + 0.5));
    // The quad's own edges stay where the whole drawing puts them; the copy's extra pixel
    // covers the difference. Edges within it fall between texels as the copy has them.
    const int left = int(std::floor(quad.Screen.x + 0.5f));
    const int top = int(std::floor(quad.Screen.y + 0.5f));
    const int right = int(std::floor(quad.Screen.x + quad.Screen.w + 0.5f));
    const int bottom = int(std::floor(quad.Screen.y + quad.Screen.h + 0.5f));
    const engine::RectI all = engine::TexelsOf(quad, base.TexW, base.TexH);
    const engine::ResampleAxis across(base.TexW, copy.W);
    const engine::ResampleAxis down(base.TexH, copy.H);
    const size_t first = ops.size();
    for (const engine::CoveredPiece& piece : pieces) {
        const engine::RectI& t = piece.Texels;
        const int x0 = std::max(left, t.x <= all.x ? left : originX + across.Edge(t.x));
        const int x1 = std::min(right, t.x + t.w >= all.x + all.w ? right : originX + across.Edge(t.x + t.w));
        const int y0 = std::max(top, t.y <= all.y ? top : originY + down.Edge(t.y));
        const int y1 = std::min(bottom, t.y + t.h >= all.y + all.h ? bottom : originY + down.Edge(t.y + t.h));
        if (x1 <= x0 || y1 <= y0)
            continue;
        if (x0 - originX < -1 || y0 - originY < -1 || x1 - originX > copy.W + 1 ||
            y1 - originY > copy.H + 1) {
            ops.resize(first);
            return false;
        }
        Op op = base;
        op.Piece = piece;
        op.Copy = copy.Tex;
        op.OriginX = originX;
        op.OriginY = originY;
        op.Bounds = RectF{float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
        ops.push_back(op);
    }
    return true;
}

void SdlRenderer::AddTurned(const engine::TurnedQuad& quad, const RectF& clip,
                            const engine::Texture& source) {
    const double turn = double(quad.Degrees) * std::numbers::pi / 180.0;
    const double reachX =
        0.5 * (std::fabs(std::cos(turn)) * quad.Width + std::fabs(std::sin(turn)) * quad.Height);
    const double reachY =
        0.5 * (std::fabs(std::sin(turn)) * quad.Width + std::fabs(std::cos(turn)) * quad.Height);
    Op op;
    op.IsTurned = true;
    op.Turn = quad;
    op.Source = &source;
    const SDL_Rect inside = ToPixels(clip);
    op.Clip = engine::RectI{inside.x, inside.y, inside.w, inside.h};
    // A pixel more all round: the whole pixels whose centres it holds.
    op.Bounds = Intersect(RectF{float(quad.Centre.x - reachX - 1.0), float(quad.Centre.y - reachY - 1.0),
                                float(2.0 * reachX + 2.0), float(2.0 * reachY + 2.0)},
                          clip);
    if (op.Bounds.w > 0.0f && op.Bounds.h > 0.0f)
        ops.push_back(op);
}

void SdlRenderer::AddShape(const DrawItem& item, const std::optional<RectF>& clip, SDL_Texture* tex) {
    std::array<SDL_Vertex, 4> quad;
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vertex& v = item.V[i];
        quad[i] = SDL_Vertex{SDL_FPoint{v.Pos.x, v.Pos.y}, ToSdl(v.Col), SDL_FPoint{v.Uv.x, v.Uv.y}};
    }
    const int first = int(shapeIndices.size());
    const int base = int(shapeVertices.size());
    if (clip) {
        QuadClipper::Append(quad, *clip, shapeVertices, shapeIndices);
    } else {
        shapeVertices.insert(shapeVertices.end(), quad.begin(), quad.end());
        for (int i : {0, 1, 2, 0, 2, 3}) shapeIndices.push_back(base + i);
    }
    if (int(shapeIndices.size()) == first)
        return;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = size_t(base); i < shapeVertices.size(); ++i) {
        x0 = std::min(x0, shapeVertices[i].position.x);
        y0 = std::min(y0, shapeVertices[i].position.y);
        x1 = std::max(x1, shapeVertices[i].position.x);
        y1 = std::max(y1, shapeVertices[i].position.y);
    }
    Op op;
    op.Tex = tex;
    op.First = first;
    op.Count = int(shapeIndices.size()) - first;
    // A pixel more all round: the software path rounds the corners.
    op.Bounds = RectF{x0 - 1.0f, y0 - 1.0f, x1 - x0 + 2.0f, y1 - y0 + 2.0f};
    ops.push_back(op);
}

void SdlRenderer::Cull() {
    occlusion.Reset(Width(), Height());
    shown.clear();
    // From the front: what is kept goes into `shown` backwards.
    for (size_t i = ops.size(); i-- > 0;) {
        const Op& op = ops[i];
        if (!occlusion.Visible(op.Bounds))
            continue;
        if (!op.IsPiece) {
            shown.push_back(op);
            continue;
        }
        parts.clear();
        occlusion.OpenParts(op.Bounds, parts);
        const bool whole = parts.size() == 1 && parts.front() == op.Bounds;
        for (const RectF& part : parts) {
            if (whole) {
                shown.push_back(op);
                break;
            }
            if (op.Copy != nullptr) {
                // Copied 1:1, any whole pixels of it can be drawn alone.
                Op cut = op;
                cut.Bounds = part;
                shown.push_back(cut);
                continue;
            }
            if (const std::optional<engine::CoveredPiece> trimmed =
                    engine::TrimPiece(op.Piece, part, op.TexW, op.TexH, !accelerated)) {
                Op cut = op;
                cut.Piece = *trimmed;
                cut.Bounds = trimmed->Quad.Screen;
                shown.push_back(cut);
            }
        }
        if (op.Piece.Kind == engine::TextureCoverage::Kind::Opaque &&
            op.Piece.Quad.Col.ToRGBA8() >> 24 == 0xffu)
            occlusion.Cover(op.Bounds);
    }
    std::reverse(shown.begin(), shown.end());
}

void SdlRenderer::Draw() {
    if (!accelerated) {
        // The software rasteriser truncates fractional quad sizes, which leaves one-pixel seams
        // between neighbours and at the window's edge: it gets whole pixels.
        for (SDL_Vertex& v : shapeVertices) {
            v.position.x = std::round(v.position.x);
            v.position.y = std::round(v.position.y);
        }
    }
    const RectF window{0.0f, 0.0f, float(Width()), float(Height())};
    for (const Op& op : shown) {
        const bool opaque = op.IsPiece && op.Piece.Kind == engine::TextureCoverage::Kind::Opaque &&
                            ToSdl(op.Piece.Quad.Col).a == 255;
        if (opaque && op.Tex == white && op.Piece.Quad.Screen == window) {
            // The whole window in one colour: the renderer's clear is its fastest fill.
            Flush();
            const SDL_Color c = ToSdl(op.Piece.Quad.Col);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
            SDL_RenderClear(renderer);
            continue;
        }
        if (op.IsTurned) {
            Flush();
            windowPixels.FillTurned(op.Turn, *op.Source, op.Clip);
            continue;
        }
        if (op.Tex != batchTexture) {
            Flush();
            batchTexture = op.Tex;
        }
        if (!op.IsPiece) {
            // The shape's own vertices follow the batch's.
            const int offset = int(vertices.size());
            int lowest = INT32_MAX;
            int highest = -1;
            for (int k = op.First; k < op.First + op.Count; ++k) {
                lowest = std::min(lowest, shapeIndices[size_t(k)]);
                highest = std::max(highest, shapeIndices[size_t(k)]);
            }
            vertices.insert(vertices.end(), shapeVertices.begin() + lowest,
                            shapeVertices.begin() + highest + 1);
            for (int k = op.First; k < op.First + op.Count; ++k)
                indices.push_back(shapeIndices[size_t(k)] - lowest + offset);
        } else if (accelerated) {
            // Pieces join the batch, blended: on a GPU blending costs little, and each change of
            // state would split the batch (with Mesa's CPU rasteriser it costs more than it saves).
            AppendQuad(op.Piece.Quad);
        } else {
            Flush();
            if (op.Copy != nullptr)
                CopyResized(op);
            else
                Blit(op.Piece, op.Tex);
        }
    }
    Flush();
}

void SdlRenderer::AppendQuad(const engine::UprightQuad& q) {
    const SDL_Color c = ToSdl(q.Col);
    const float x0 = q.Screen.x;
    const float y0 = q.Screen.y;
    const float x1 = q.Screen.x + q.Screen.w;
    const float y1 = q.Screen.y + q.Screen.h;
    const int base = int(vertices.size());
    vertices.push_back(SDL_Vertex{SDL_FPoint{x0, y0}, c, SDL_FPoint{q.U0, q.V0}});
    vertices.push_back(SDL_Vertex{SDL_FPoint{x1, y0}, c, SDL_FPoint{q.U1, q.V0}});
    vertices.push_back(SDL_Vertex{SDL_FPoint{x1, y1}, c, SDL_FPoint{q.U1, q.V1}});
    vertices.push_back(SDL_Vertex{SDL_FPoint{x0, y1}, c, SDL_FPoint{q.U0, q.V1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void SdlRenderer::Blit(const engine::CoveredPiece& piece, SDL_Texture* tex) {
    const engine::UprightQuad& q = piece.Quad;
    // Whole pixels, as the triangle path rounds its corners.
    const int x0 = int(std::lround(q.Screen.x));
    const int y0 = int(std::lround(q.Screen.y));
    const int x1 = int(std::lround(q.Screen.x + q.Screen.w));
    const int y1 = int(std::lround(q.Screen.y + q.Screen.h));
    if (x1 <= x0 || y1 <= y0)
        return;
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = ToSdl(q.Col);
    const bool opaque = piece.Kind == engine::TextureCoverage::Kind::Opaque && c.a == 255;
    if (tex == white) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRect(renderer, &dst);
        return;
    }
    const SDL_Rect src{piece.Texels.x, piece.Texels.y, piece.Texels.w, piece.Texels.h};
    if (src.w <= 0 || src.h <= 0)
        return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (q.MirroredX() ? SDL_FLIP_HORIZONTAL : 0) | (q.MirroredY() ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopy(renderer, tex, &src, &dst);
    else
        SDL_RenderCopyEx(renderer, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
}

void SdlRenderer::CopyResized(const Op& op) {
    const int x0 = int(std::lround(op.Bounds.x));
    const int y0 = int(std::lround(op.Bounds.y));
    const int x1 = int(std::lround(op.Bounds.x + op.Bounds.w));
    const int y1 = int(std::lround(op.Bounds.y + op.Bounds.h));
    if (x1 <= x0 || y1 <= y0)
        return;
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // The copy's pixel (-1, -1) is its texture's first.
    const SDL_Rect src{x0 - op.OriginX + 1, y0 - op.OriginY + 1, dst.w, dst.h};
    const SDL_Color c = ToSdl(op.Piece.Quad.Col);
    const bool opaque = op.Piece.Kind == engine::TextureCoverage::Kind::Opaque && c.a == 255;
    if (opaque && fillsTurned && c.r == 255 && c.g == 255 && c.b == 255 &&
        windowPixels.CopyRows(op.Copy, src, dst))
        return;
    SDL_SetTextureColorMod(op.Copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(op.Copy, c.a);
    SDL_SetTextureBlendMode(op.Copy, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, op.Copy, &src, &dst);
}

void SdlRenderer::Flush() {
    if (vertices.empty())
        return;
    // Copies may have left their tint and blending on the texture.
    SDL_SetTextureColorMod(batchTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(batchTexture, 255);
    SDL_SetTextureBlendMode(batchTexture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    vertices.clear();
    indices.clear();
}

void SdlRenderer::EndFrame() {
    if (clearPending)
        Submit(DrawList{});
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
