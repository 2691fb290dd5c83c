/*
 * Keeps copies of a sprite at evenly spaced angles as square frames in one atlas texture. For
 * finds or makes the shared set for a texture region, Frame rounds an angle to a frame and has
 * Paint fill it on first request, and Paint samples the source backwards from each frame pixel.
 * Frame and Paint work out a frame's place with the same index arithmetic and must stay in step.
 */
#include "engine/render/TurnedSprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace sortie::engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Colours run from 0 to 255 already multiplied by alpha; alpha itself runs from 0 to 1.
struct Premultiplied {
    float R = 0.0f, G = 0.0f, B = 0.0f, A = 0.0f;
};

Premultiplied Texel(const Texture& tex, const RectI& region, int x, int y) {
    // Coordinates are relative to the region. Outside it reads as clear, so edges fade out instead
    // of picking up atlas neighbours.
    if (x < 0 || y < 0 || x >= region.w || y >= region.h)
        return {};
    const uint32_t p = tex.GetPixel32(region.x + x, region.y + y);
    const float a = static_cast<float>(p >> 24) / 255.0f;
    return {a * static_cast<float>(p & 0xffu), a * static_cast<float>((p >> 8) & 0xffu),
            a * static_cast<float>((p >> 16) & 0xffu), a};
}

// Bilinear in premultiplied colour, so clear texels lend no colour to the edge.
uint32_t Sample(const Texture& tex, const RectI& region, float x, float y) {
    // Texel centres sit at halves: x = 2.5 reads texel 2 alone, x = 2.0 mixes texels 1 and 2
    // equally.
    const float fx = std::floor(x - 0.5f);
    const float fy = std::floor(y - 0.5f);
    const float tx = x - 0.5f - fx;
    const float ty = y - 0.5f - fy;
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const Premultiplied p00 = Texel(tex, region, ix, iy);
    const Premultiplied p10 = Texel(tex, region, ix + 1, iy);
    const Premultiplied p01 = Texel(tex, region, ix, iy + 1);
    const Premultiplied p11 = Texel(tex, region, ix + 1, iy + 1);
    const auto mix = [&](float Premultiplied::*c) {
        return (p00.*c * (1.0f - tx) + p10.*c * tx) * (1.0f - ty) + (p01.*c * (1.0f - tx) + p11.*c * tx) * ty;
    };
    const float a = mix(&Premultiplied::A);
    // Nothing visible, and the division by alpha below needs a value above 0.
    if (a <= 0.0f)
        return 0u;
    const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    // Dividing by alpha undoes the premultiplying: half opaque red 255 and half clear give 127.5 /
    // 0.5 = 255 at alpha 128, so the edge is not darkened.
    return byte(mix(&Premultiplied::R) / a) | (byte(mix(&Premultiplied::G) / a) << 8) |
           (byte(mix(&Premultiplied::B) / a) << 16) | (byte(a * 255.0f) << 24);
}

}  // namespace

TurnedSprite::TurnedSprite(const Sprite& sprite, int count)
    : source(sprite.Tex), region(sprite.Region), turns(std::max(count, 1)) {
    // The atlas stays null for an empty sprite, which Frame answers with an empty rectangle.
    if (sprite.Empty())
        return;
    const int longer = std::max(region.w, region.h);
    // Wide enough for the square's corners at any angle, and as odd or even as the sprite, so
    // texel centres meet texel centres at every quarter turn (the unturned copy is exact).
    side = static_cast<int>(std::ceil(static_cast<float>(longer) * std::sqrt(2.0f)));
    // A longer side of 10 gives 15, which differs by an odd 5, so the frame becomes 16.
    side += (side - longer) % 2;
    scale = static_cast<float>(side) / static_cast<float>(longer);
    // Frames are laid out in a nearly square grid: 10 turns make 4 per row in 3 rows.
    perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(turns))));
    const int rows = (turns + perRow - 1) / perRow;
    atlas = std::make_shared<Texture>(perRow * side, rows * side);
    atlas->Smooth = source->Smooth;
    painted.assign(static_cast<size_t>(turns), false);
}

RectI TurnedSprite::Frame(float degrees) {
    if (!atlas)
        return {};
    const float step = 360.0f / static_cast<float>(turns);
    float turn = std::isfinite(degrees) ? std::round(degrees / step) : 0.0f;
    // With 8 turns, 350 degrees rounds to 8 and wraps to 0. fmod keeps the sign, so -50 degrees
    // gives -1, and adding 8 makes it frame 7.
    turn = std::fmod(turn, static_cast<float>(turns));
    if (turn < 0.0f)
        turn += static_cast<float>(turns);
    const int index = std::clamp(static_cast<int>(turn), 0, turns - 1);
    if (!painted[static_cast<size_t>(index)])
        Paint(index);
    return RectI{(index % perRow) * side, (index / perRow) * side, side, side};
}

void TurnedSprite::Paint(int index) {
    painted[static_cast<size_t>(index)] = true;
    const float angle = static_cast<float>(index) * 2.0f * kPi / static_cast<float>(turns);
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    const float longer = static_cast<float>(std::max(region.w, region.h));
    const float half = 0.5f * static_cast<float>(side);
    const int x0 = (index % perRow) * side;
    const int y0 = (index / perRow) * side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Turned back onto the square, then onto the region's own texels.
            const float dx = static_cast<float>(x) + 0.5f - half;
            const float dy = static_cast<float>(y) + 0.5f - half;
            // The inverse turn finds which source point lands on this pixel. Dividing by the
            // longer side puts the sprite, stretched to a square, at 0 to 1; the frame's corners
            // fall outside and come out clear.
            const float sx = (dx * cs + dy * sn) / longer + 0.5f;
            const float sy = (-dx * sn + dy * cs) / longer + 0.5f;
            atlas->SetPixel32(x0 + x, y0 + y,
                              Sample(*source, region, sx * static_cast<float>(region.w),
                                     sy * static_cast<float>(region.h)));
        }
    }
    // Marks just this frame, leaving frames painted earlier out of the upload.
    atlas->Apply(RectI{x0, y0, side, side});
}

std::shared_ptr<TurnedSprite> TurnedSprite::For(const Sprite& sprite) {
    if (sprite.Empty())
        return nullptr;
    using Key = std::tuple<uint64_t, int, int, int, int>;
    struct Entry {
        std::weak_ptr<Texture> Source;
        std::shared_ptr<TurnedSprite> Turned;
    };
    static std::mutex guard;
    static std::map<Key, Entry> known;
    // The map is shared by all callers, and holding the lock from lookup to insertion keeps two
    // threads from building the same set.
    const std::lock_guard<std::mutex> lock(guard);
    // Pivot and scale are not part of the key, so sprites that differ in those alone share one
    // set.
    const Key key{sprite.Tex->Id(), sprite.Region.x, sprite.Region.y, sprite.Region.w, sprite.Region.h};
    auto it = known.find(key);
    if (it != known.end() && !it->second.Source.expired())
        return it->second.Turned;
    // Copies of textures that are gone go with them.
    std::erase_if(known, [](const auto& entry) { return entry.second.Source.expired(); });
    auto turned = std::make_shared<TurnedSprite>(sprite);
    known[key] = Entry{sprite.Tex, turned};
    return turned;
}

}  // namespace sortie::engine
