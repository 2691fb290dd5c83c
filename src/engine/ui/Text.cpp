#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sortie::engine {

Text::Text(std::string name, std::string text) : Widget(std::move(name)), value(std::move(text)) {}

ITextRasterizer* Text::Rasterizer() const {
    if (own)
        return own.get();
    Canvas* c = GetCanvas();
    return c ? &c->TextRasterizer() : nullptr;
}

int Text::DrawnFontSize() const {
    ITextRasterizer* r = Rasterizer();
    if (!ShrinkToFit || !r || value.empty())
        return fontSize;
    if (fittedBy == r && fittedText == value && fittedFrom == fontSize && fittedBox == Size)
        return fitted;
    const int smallest = std::max(1, static_cast<int>(std::ceil(static_cast<float>(fontSize) * MinFit)));
    int size = fontSize;
    Vec2 m = r->Measure(value, size);
    while (size > smallest && (m.x > Size.x || m.y > Size.y)) {
        // Text scales about linearly with its size: jump close, then step down.
        const float need = std::min(m.x > 0.0f ? Size.x / m.x : 1.0f, m.y > 0.0f ? Size.y / m.y : 1.0f);
        const int next = std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * need)));
        size = std::max(smallest, next);
        m = r->Measure(value, size);
    }
    fitted = size;
    fittedText = value;
    fittedFrom = fontSize;
    fittedBox = Size;
    fittedBy = r;
    return size;
}

Vec2 Text::PreferredSize() const {
    ITextRasterizer* r = Rasterizer();
    if (!r || value.empty())
        return {};
    return r->Measure(value, DrawnFontSize());
}

void Text::Draw(const UiDrawContext& ctx, const WidgetTransform& where) const {
    if (value.empty())
        return;
    ITextRasterizer* r = Rasterizer();
    if (!r)
        return;
    Color c = TextColor;
    c.a *= ctx.Alpha;
    if (c.a <= 0.0f)
        return;
    // Rasterised at the window's scale so it is sharp; a widget's own Scale (often animated)
    // stretches the quad instead, or every frame of the animation would rasterise again.
    int rasterSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(DrawnFontSize()) * ctx.PixelsPerUnit)));
    if (!cached || cachedText != value || cachedSize != rasterSize || cachedBy != r) {
        // White glyphs, tinted per vertex: a change of colour needs no new texture.
        cached = r->Render(value, rasterSize, Color::White());
        cachedText = value;
        cachedSize = rasterSize;
        cachedBy = r;
    }
    if (!cached || cached->Width() <= 0 || cached->Height() <= 0)
        return;

    RectF box = ctx.ToScreen(where.Rect());
    float w = static_cast<float>(cached->Width()) * where.Scale.x;
    float h = static_cast<float>(cached->Height()) * where.Scale.y;
    float x = box.x;
    if (Align == TextAlign::Center)
        x = box.x + (box.w - w) * 0.5f;
    if (Align == TextAlign::Right)
        x = box.x + box.w - w;
    float y = box.y;
    if (VerticalAlign == TextVerticalAlign::Middle)
        y = box.y + (box.h - h) * 0.5f;
    if (VerticalAlign == TextVerticalAlign::Bottom)
        y = box.y + box.h - h;
    // Whole pixels keep the glyph edges crisp.
    RectF quad{std::round(x), std::round(y), w, h};
    if (w <= 0.0f || h <= 0.0f)
        return;
    DrawUiQuad(ctx, cached.get(), quad, RegionUvs(*cached, {0, 0, cached->Width(), cached->Height()}), c);
}

}  // namespace sortie::engine
