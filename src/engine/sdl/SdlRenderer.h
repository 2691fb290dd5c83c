#pragma once
// The engine's renderer on SDL_Renderer: textured quads by SDL_RenderGeometry, bars outside 16:9.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/OcclusionGrid.h"
#include "engine/render/TurnedQuad.h"
#include "engine/render/UprightQuad.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/WindowPixels.h"

namespace sortie::sdl {

// World items are clipped to the 16:9 viewport and the bars around it stay black; interface
// items may draw over the bars. Clips are cut on the CPU (QuadClipper), so quads
// in a row with the same texture go in one call. Upright quads are cut along their texture's
// coverage: the clear parts are not drawn at all, and the software renderer copies them as
// rectangles (its triangle filler is several times slower than its blits), the opaque parts
// without blending. Whatever a later opaque piece hides is left out.
class SdlRenderer : public engine::IRenderer {
public:
    struct Config {
        // Accelerated with vsync first; the software renderer when that fails or when asked.
        bool Software = false;
        bool VSync = true;
        // False draws every quad whole as triangles, nothing cut or left out: slower, the
        // picture the cut drawing is held to.
        bool CutQuads = true;
    };

    // Null with a message in `error` when no renderer at all can be made for the window.
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window, const Config& config, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(engine::Color clear) override;
    void Submit(const engine::DrawList& list) override;
    void EndFrame() override;
    int Width() const override;
    int Height() const override;
    // Needs SetKeepFrames(true) before the frame: after presenting, an accelerated back buffer
    // is gone, so EndFrame copies the pixels out first when asked to.
    bool ReadPixels(std::vector<uint32_t>& rgba8TopDown, int& w, int& h) override;

    void SetKeepFrames(bool keep) { keepFrames = keep; }
    bool IsAccelerated() const { return accelerated; }
    // Whether presenting says it waits for the display's refresh.
    bool WaitsForVSync() const;
    // Why the accelerated renderer was not used although asked for; empty otherwise.
    const std::string& FallbackReason() const { return fallbackReason; }
    std::string Name() const;
    SDL_Renderer* Handle() const { return renderer; }
    TextureCache& Textures() { return cache; }

private:
    // One thing to draw, in the list's order: a piece of an upright quad, or triangles
    // (indices [First, First + Count) of `shapes`).
    struct Op {
        SDL_Texture* Tex = nullptr;
        int TexW = 0;  // 0 for solid colour
        int TexH = 0;
        bool IsPiece = false;
        engine::CoveredPiece Piece;
        int First = 0;
        int Count = 0;
        engine::RectF Bounds;
        // Software renderer: a piece copied 1:1 from its texture's resized copy. `Bounds` is
        // then the whole pixels it fills, and the copy's pixel (0, 0) sits at the origin.
        SDL_Texture* Copy = nullptr;
        int OriginX = 0;
        int OriginY = 0;
        // Software renderer: a turned texture rectangle, filled straight into the window's
        // pixels within `Clip`.
        bool IsTurned = false;
        engine::TurnedQuad Turn;
        const engine::Texture* Source = nullptr;
        engine::RectI Clip;
    };

    SdlRenderer(SDL_Renderer* renderer, bool accelerated, bool cutQuads);
    // The white texture for none; else follows the texture's uploads and gives null: its full-size
    // SDL texture is asked for (BaseOf) only where a resized copy does not serve it.
    SDL_Texture* TextureFor(const engine::Texture* tex);
    SDL_Texture* BaseOf(const engine::Texture& tex);
    // `tex` null: fetched (BaseOf) if the quad needs it.
    void AddUpright(engine::UprightQuad quad, const engine::RectF& clip, SDL_Texture*& tex,
                    const engine::TextureCoverage* coverage, const engine::Texture* source = nullptr);
    // The pieces of `quad` as whole pixels of the texture's resized copy; false (nothing added)
    // where there is none or a piece would reach past it.
    bool AddResized(const engine::UprightQuad& quad, const Op& base, const engine::Texture& source);
    void AddShape(const engine::DrawItem& item, const std::optional<engine::RectF>& clip, SDL_Texture* tex);
    void AddTurned(const engine::TurnedQuad& quad, const engine::RectF& clip, const engine::Texture& source);
    // Drops what later opaque pieces hide and cuts pieces down to what still shows.
    void Cull();
    void Draw();
    void AddClear();
    void Flush();
    void AppendQuad(const engine::UprightQuad& quad);
    void Blit(const engine::CoveredPiece& piece, SDL_Texture* tex);
    void CopyResized(const Op& op);

    SDL_Renderer* renderer;
    bool accelerated;
    bool cutQuads;
    // The window's pixels are laid out 0xAARRGGBB, so turned quads are filled there directly.
    bool fillsTurned = false;
    std::string fallbackReason;
    TextureCache cache;
    WindowPixels windowPixels;
    SDL_Texture* white = nullptr;
    engine::RectF viewport;
    bool keepFrames = false;
    std::vector<uint32_t> kept;
    int keptW = 0;
    int keptH = 0;

    std::vector<Op> ops;
    std::vector<Op> shown;
    std::vector<SDL_Vertex> shapeVertices;
    std::vector<int> shapeIndices;
    std::vector<engine::CoveredPiece> pieces;
    std::vector<engine::RectF> parts;
    engine::OcclusionGrid occlusion;

    // The batch being gathered.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    // Drawn with the first list of the frame.
    engine::Color clearColour = engine::Color::Black();
    bool clearPending = false;
};

}  // namespace sortie::sdl
