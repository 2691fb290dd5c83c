/*
 * Keeps a texture's pixels, its identity and one rectangle of changes waiting for upload. Changing
 * pixels does not mark them: Fill and SetPixels leave the rectangle alone until Apply is called,
 * while both assignments call Apply themselves.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace sortie::engine {

namespace {

uint64_t NextTextureId() {
    // Relaxed order is enough, since callers need distinct numbers and no ordering of other
    // memory. Counting starts at 1.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

size_t PixelCount(int w, int h) {
    // Widened before multiplying, so large sizes do not overflow int.
    return static_cast<size_t>(w) * static_cast<size_t>(h);
}

}  // namespace

Texture::Texture(int w, int h, Color fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      id(NextTextureId()),
      pixels(PixelCount(width, height), fill.ToRGBA8()) {}

Texture::Texture(const Texture& other)
    : Smooth(other.Smooth),
      width(other.width),
      height(other.height),
      id(NextTextureId()),
      pixels(other.pixels) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other)
        return *this;
    Smooth = other.Smooth;
    width = other.width;
    height = other.height;
    pixels = other.pixels;
    Apply();
    return *this;
}

Texture::Texture(Texture&& other) noexcept
    : Smooth(other.Smooth),
      width(other.width),
      height(other.height),
      id(other.id),
      pixels(std::move(other.pixels)),
      dirty(other.dirty) {
    // The old Id left with the pixels, so the emptied source needs another or two textures would
    // share one.
    other.width = 0;
    other.height = 0;
    other.id = NextTextureId();
    other.pixels.clear();
    other.dirty = {};
}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this check a self-move would go on to zero the size and clear the pixels.
    if (this == &other)
        return *this;
    Smooth = other.Smooth;
    width = other.width;
    height = other.height;
    pixels = std::move(other.pixels);
    // Apply reads width and height, so it comes after they are taken over.
    Apply();
    other.width = 0;
    other.height = 0;
    other.pixels.clear();
    other.dirty = {};
    return *this;
}

bool Texture::SetPixels(std::vector<uint32_t> rgba8) {
    if (rgba8.size() != PixelCount(width, height))
        return false;
    pixels = std::move(rgba8);
    return true;
}

void Texture::ReleasePixels() {
    // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels);
    dirty = {};
}

void Texture::Fill(Color c) {
    std::fill(pixels.begin(), pixels.end(), c.ToRGBA8());
}

void Texture::Apply() {
    dirty = {0, 0, width, height};
}

void Texture::Apply(RectI rect) {
    // Widen before clipping so rectangles reaching past INT_MAX cannot overflow.
    const int64_t x0 = std::max<int64_t>(rect.x, 0);
    const int64_t y0 = std::max<int64_t>(rect.y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{rect.x} + rect.w, width);
    const int64_t y1 = std::min<int64_t>(int64_t{rect.y} + rect.h, height);
    // A rectangle at x = -5 with width 10 is clipped to 0..5; one wholly outside adds nothing.
    if (rect.w <= 0 || rect.h <= 0 || x1 <= x0 || y1 <= y0)
        return;
    const RectI clipped{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                        static_cast<int>(y1 - y0)};
    // One rectangle holds all pending changes, so two small edits far apart also upload what lies
    // between them.
    dirty = RectI::Union(dirty, clipped);
}

std::optional<RectI> Texture::TakeDirty() const {
    std::optional<RectI> out = PendingDirty();
    dirty = {};
    return out;
}

std::optional<RectI> Texture::PendingDirty() const {
    if (dirty.Empty())
        return std::nullopt;
    return dirty;
}

}  // namespace sortie::engine
