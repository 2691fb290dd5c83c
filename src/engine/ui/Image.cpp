/*
 * Turns a sprite or a flat colour into quads for the UI draw list. Image::Draw asks CurrentColor
 * and CurrentSprite what to show, maps the widget's rectangle to the screen, then draws one
 * stretched quad or hands over to DrawSlicedSprite, which splits it into at most nine. Both routes
 * end in DrawUiQuad, which clips and appends to ctx.List. Screen y grows downward while texture
 * rows run upward, so the order of corners and uvs matters.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace sortie::engine {

Image::Image(std::string name) : Widget(std::move(name)) {
    RaycastTarget = true;
}

void Image::SetNativeSize() {
    if (SpriteRef && !SpriteRef->Empty()) {
        Size = {static_cast<float>(SpriteRef->Region.w), static_cast<float>(SpriteRef->Region.h)};
    }
}

// An empty sprite counts as none, so Draw falls back to a solid fill. The pointer aims into
// SpriteRef and is good until that is reset or replaced.
const Sprite* Image::CurrentSprite() const {
    return SpriteRef && !SpriteRef->Empty() ? &*SpriteRef : nullptr;
}

void Image::Draw(const UiDrawContext& ctx, const WidgetTransform& where) const {
    Color c = CurrentColor();
    c.a *= ctx.Alpha;
    if (c.a <= 0.0f)
        return;
    RectF r = ctx.ToScreen(where.Rect());
    const Sprite* s = CurrentSprite();
    if (!s) {
        DrawUiQuad(ctx, nullptr, r, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, c);
        return;
    }
    // The size checks keep both aspect divisions away from zero.
    if (PreserveAspect && s->Region.w > 0 && s->Region.h > 0 && r.w > 0.0f && r.h > 0.0f) {
        float aspect = static_cast<float>(s->Region.w) / static_cast<float>(s->Region.h);
        // A 200x100 sprite has aspect 2; in a 300x100 rectangle (ratio 3) the width drops to 200
        // and x moves in by 50.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    if (Slice > 0.0f) {
        const float scale = std::min(where.Scale.x, where.Scale.y);
        // The same border is measured twice: in screen pixels for the corners' drawn size, and in
        // texels for the part of the sprite they sample.
        DrawSlicedSprite(ctx, *s, r, Slice * ctx.PixelsPerUnit * scale, Slice * s->PixelsPerUnit, c);
        return;
    }
    DrawUiQuad(ctx, s->Tex.get(), r, RegionUvs(*s->Tex, s->Region), c);
}

void DrawSlicedSprite(const UiDrawContext& ctx, const Sprite& s, RectF r, float borderPx, float borderTexels,
                      Color color) {
    if (s.Empty() || r.w <= 0.0f || r.h <= 0.0f)
        return;
    const RectI& g = s.Region;
    // Half the shorter side is the limit, so opposite borders cannot cross: a 20x12 region allows
    // at most 6 texels.
    const int bt = std::clamp(static_cast<int>(std::lround(borderTexels)), 0, std::min(g.w, g.h) / 2);
    // Corners never overlap: a rectangle smaller than two borders shrinks them.
    const float bp = std::min({borderPx, r.w * 0.5f, r.h * 0.5f});
    if (bt <= 0 || bp <= 0.0f) {
        DrawUiQuad(ctx, s.Tex.get(), r, RegionUvs(*s.Tex, g), color);
        return;
    }
    // Columns left to right and rows top to bottom on screen; texture rows run bottom up.
    const float xs[4] = {r.x, r.x + bp, r.x + r.w - bp, r.x + r.w};
    const float ys[4] = {r.y, r.y + bp, r.y + r.h - bp, r.y + r.h};
    const int tx[4] = {g.x, g.x + bt, g.x + g.w - bt, g.x + g.w};
    // Runs from the region's top edge down. With g.y 0, height 16 and bt 4 it holds 16, 12, 4, 0,
    // so row 0 samples the 4 texels starting at 12.
    const int ty[4] = {g.y + g.h, g.y + g.h - bt, g.y + bt, g.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const RectF cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const RectI region{tx[col], ty[row + 1], tx[col + 1] - tx[col], ty[row] - ty[row + 1]};
            // The middle has no size when the borders use up the whole rectangle or region.
            if (cell.w <= 0.0f || cell.h <= 0.0f || region.w <= 0 || region.h <= 0)
                continue;
            DrawUiQuad(ctx, s.Tex.get(), cell, RegionUvs(*s.Tex, region), color);
        }
    }
}

void DrawUiQuad(const UiDrawContext& ctx, const Texture* tex, RectF r, const std::array<Vec2, 4>& uvs,
                Color color) {
    if (!ctx.List || r.w <= 0.0f || r.h <= 0.0f)
        return;
    // uvs run tl, tr, br, bl; the quad is axis-aligned, so clipping it is a lerp of the uvs.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (ctx.Clip) {
        const RectF& c = *ctx.Clip;
        float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
        float x1 = std::min(r.x + r.w, c.x + c.w), y1 = std::min(r.y + r.h, c.y + c.h);
        if (x1 <= x0 || y1 <= y0)
            return;
        // Fractions of the unclipped rectangle, so they must be taken before r is overwritten.
        // With r.x 10, r.w 100 and a clip starting at 35, u0 is 0.25.
        u0 = (x0 - r.x) / r.w;
        u1 = (x1 - r.x) / r.w;
        v0 = (y0 - r.y) / r.h;
        v1 = (y1 - r.y) / r.h;
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    auto at = [&](float fx, float fy) {
        Vec2 top = uvs[0] + (uvs[1] - uvs[0]) * fx;
        Vec2 bottom = uvs[3] + (uvs[2] - uvs[3]) * fx;
        return top + (bottom - top) * fy;
    };
    std::array<Vec2, 4> corners{Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h},
                                Vec2{r.x, r.y + r.h}};
    std::array<Vec2, 4> clippedUvs{at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
    ctx.List->AddQuad(tex, corners, clippedUvs, color, kLayerUi, 0.0f, ctx.Order);
}

}  // namespace sortie::engine
