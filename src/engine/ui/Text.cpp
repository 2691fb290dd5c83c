#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace sortie::engine {

Text::Text(std::string name, std::string text) : Widget(std::move(name)), value(std::move(text)) {}

void Text::SetText(std::string text) {
    // The same text again keeps the key it came from (another key may share its words).
    if (text == value)
        return;
    value = std::move(text);
    const Canvas* c = GetCanvas();
    sourceKey = c != nullptr && c->TextSource() ? c->TextSource()(value) : std::string();
}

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
    // The laid-out size: a text stretched over its parent has its size from the anchors.
    const Vec2 box = Transform().Size;
    if (fittedBy == r && fittedText == value && fittedFrom == fontSize && fittedBox == box)
        return fitted;
    const int smallest = std::max(1, static_cast<int>(std::ceil(static_cast<float>(fontSize) * MinFit)));
    int size = fontSize;
    Vec2 m = r->Measure(value, size);
    while (size > smallest && (m.x > box.x || m.y > box.y)) {
        // Text scales about linearly with its size: jump close, then step down.
        const float need = std::min(m.x > 0.0f ? box.x / m.x : 1.0f, m.y > 0.0f ? box.y / m.y : 1.0f);
        const int next = std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * need)));
        size = std::max(smallest, next);
        m = r->Measure(value, size);
    }
    fitted = size;
    fittedText = value;
    fittedFrom = fontSize;
    fittedBox = box;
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
    if (cachedText != value || cachedSize != rasterSize || cachedBy != r) {
        // One texture a line, so each line takes the alignment. White glyphs, tinted per vertex:
        // a change of colour needs no new texture.
        cached.clear();
        for (size_t start = 0, end; start <= value.size(); start = end + 1) {
            end = value.find('\n', start);
            if (end == std::string::npos)
                end = value.size();
            cached.push_back(end > start ? r->Render(std::string_view(value).substr(start, end - start),
                                                     rasterSize, Color::White())
                                         : nullptr);
        }
        cachedText = value;
        cachedSize = rasterSize;
        cachedBy = r;
    }

    RectF box = ctx.ToScreen(where.Rect());
    const auto lineHeight = [&](const std::shared_ptr<Texture>& line) {
        return static_cast<float>(line ? line->Height() : rasterSize) * where.Scale.y;
    };
    float h = 0.0f;
    for (const auto& line : cached) h += lineHeight(line);
    float y = box.y;
    if (VerticalAlign == TextVerticalAlign::Middle)
        y = box.y + (box.h - h) * 0.5f;
    if (VerticalAlign == TextVerticalAlign::Bottom)
        y = box.y + box.h - h;
    for (const auto& line : cached) {
        const float lh = lineHeight(line);
        if (line && line->Width() > 0 && line->Height() > 0) {
            const float w = static_cast<float>(line->Width()) * where.Scale.x;
            float x = box.x;
            if (Align == TextAlign::Center)
                x = box.x + (box.w - w) * 0.5f;
            if (Align == TextAlign::Right)
                x = box.x + box.w - w;
            // Whole pixels keep the glyph edges crisp.
            const RectF quad{std::round(x), std::round(y), w, lh};
            if (w > 0.0f && lh > 0.0f)
                DrawUiQuad(ctx, line.get(), quad, RegionUvs(*line, {0, 0, line->Width(), line->Height()}), c);
        }
        y += lh;
    }
}

}  // namespace sortie::engine
