#pragma once
// RGBA8 pixels in memory with a pending dirty rectangle that the backend uploads.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace sortie::engine {

// Pixels are packed as Color::ToRGBA8 (bytes R, G, B, A in memory). Row y = 0 is the BOTTOM
// row, so pixel rows follow world y upward; the backend flips rows when it uploads.
// Edits only reach the screen after Apply: the backend uploads the whole texture the first
// time it sees an Id, afterwards only what TakeDirty hands it.
class Texture {
public:
    // Negative sizes are taken as 0.
    Texture(int width, int height, Color fill = Color::Clear());
    // A copy is a new texture with its own Id.
    Texture(const Texture& other);
    // Keeps this texture's Id; the whole texture becomes dirty.
    Texture& operator=(const Texture& other);
    // Moving keeps the Id with the pixels (a vector of textures may grow without re-uploads);
    // the source is left an empty texture with a new Id.
    Texture(Texture&& other) noexcept;
    // Keeps this texture's Id like the copy; the whole texture becomes dirty.
    Texture& operator=(Texture&& other) noexcept;

    int Width() const { return width; }
    int Height() const { return height; }
    // Unique per texture for the life of the process; the backend keys its GPU copies on it.
    uint64_t Id() const { return id; }

    // Smooth (linear) sampling suits vector art shown scaled and rolled; pixel masks such as the
    // terrain tiles sample nearest, so their transparent edge columns never bleed into a seam.
    bool Smooth = true;

    bool InBounds(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height);
    }
    // Outside the texture, or with its pixels let go: 0 (clear).
    uint32_t GetPixel32(int x, int y) const {
        return InBounds(x, y) && !pixels.empty()
                   ? pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]
                   : 0u;
    }
    // Outside the texture, or with its pixels let go: ignored.
    void SetPixel32(int x, int y, uint32_t rgba8) {
        if (InBounds(x, y) && !pixels.empty())
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x] = rgba8;
    }
    Color GetPixel(int x, int y) const { return Color::FromRGBA8(GetPixel32(x, y)); }
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, c.ToRGBA8()); }

    // Row-major from the bottom row, Width() × Height() entries; none while the pixels are let go.
    const std::vector<uint32_t>& Pixels() const { return pixels; }
    // Writers keep the size; call Apply afterwards.
    std::vector<uint32_t>& MutablePixels() { return pixels; }
    // Replaces every pixel (or brings let-go ones back). A vector of the wrong size is refused
    // (false) and nothing changes.
    bool SetPixels(std::vector<uint32_t> rgba8);
    // Frees the pixels of art that stays out of sight for a while, keeping the size and the Id
    // (every sprite made from it stays valid); SetPixels brings them back. Meanwhile the texture
    // reads as clear, ignores writes and the backend has nothing new to upload from it.
    void ReleasePixels();
    bool PixelsReleased() const { return pixels.empty() && width > 0 && height > 0; }
    void Fill(Color c);

    // The whole texture needs uploading.
    void Apply();
    // Adds a rectangle (texture pixels, y up) to the pending upload, clipped to the texture.
    void Apply(RectI dirty);
    // The pending rectangle, cleared by the call; nullopt when nothing is pending. Const
    // because the backend holds textures as const: the pending upload is bookkeeping, not content.
    std::optional<RectI> TakeDirty() const;
    // The pending rectangle without clearing it.
    std::optional<RectI> PendingDirty() const;
    bool HasPendingUpload() const { return !dirty.Empty(); }

private:
    int width;
    int height;
    uint64_t id;
    std::vector<uint32_t> pixels;
    mutable RectI dirty;
};

}  // namespace sortie::engine
