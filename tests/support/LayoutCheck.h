#pragma once
// Where the interface's widgets are drawn, and what is wrong with a canvas as it stands: a text
// that runs out of its control or panel or is drawn too small to read, a control outside the
// window, two controls of one layer on top of each other. Shared by the layout tests.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace sortie::layout_check {

using engine::RectF;
using engine::Vec2;

// The smallest line height a text may be drawn at, in canvas units (design pixels of the
// 1080-line canvas): a label's shrink-to-fit floor at the body text's size.
constexpr float kSmallestText = 18.0f;

// Every language the game's string tables hold.
inline std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings")) {
        if (entry.path().extension() == ".txt")
            codes.push_back(entry.path().stem().string());
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

inline std::string Describe(const RectF& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f..%.0f] x [%.0f..%.0f]", r.x, r.x + r.w, r.y, r.y + r.h);
    return text;
}

inline RectF Union(const RectF& a, const RectF& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline std::optional<RectF> Intersection(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return RectF{x0, y0, x1 - x0, y1 - y0};
}

inline bool Inside(const RectF& inner, const RectF& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

// More than a hair in common.
inline bool Overlap(const RectF& a, const RectF& b, float slack = 0.5f) {
    const std::optional<RectF> both = Intersection(a, b);
    return both && both->w > slack && both->h > slack;
}

// Where a text's glyphs land in its box, in canvas units, as the text widget draws them.
inline RectF DrawnText(const engine::Text& text) {
    const RectF box = text.Rect();
    const engine::WidgetTransform where = text.Transform();
    const Vec2 natural = text.PreferredSize();
    const float w = natural.x * where.Scale.x;
    const float h = natural.y * where.Scale.y;
    float x = box.x;
    if (text.Align == engine::TextAlign::Center)
        x = box.x + (box.w - w) / 2.0f;
    else if (text.Align == engine::TextAlign::Right)
        x = box.x + box.w - w;
    // Canvas y runs up: a text at the top of its box sits at the box's upper end.
    float y = box.y + (box.h - h) / 2.0f;
    if (text.VerticalAlign == engine::TextVerticalAlign::Top)
        y = box.y + box.h - h;
    else if (text.VerticalAlign == engine::TextVerticalAlign::Bottom)
        y = box.y;
    return {x, y, w, h};
}

inline bool Drawn(const engine::Text& text) {
    return !text.GetText().empty() && text.TextColor.a > 0.0f;
}

// What a widget covers: its own rectangle and those of its shown children and their texts.
inline RectF Covered(const engine::Widget& w) {
    RectF covered = w.Rect();
    if (const auto* text = dynamic_cast<const engine::Text*>(&w); text != nullptr && Drawn(*text))
        covered = Union(covered, DrawnText(*text));
    for (const auto& child : w.Children()) {
        if (child->ActiveSelf())
            covered = Union(covered, Covered(*child));
    }
    return covered;
}

// Everything wrong with the canvas as it is shown now, one line each, naming the widgets by
// their paths. A text must stay inside the nearest control or panel that holds it (the window
// for one on a layer of its own); two controls may overlap only when one holds the other, when
// they are on different layers (the canvas root's children), or when an open modal dialog holds
// one and not the other. What a scrolling list clips away is not seen and not checked.
class Faults {
public:
    explicit Faults(const engine::Canvas& canvas) : window{0.0f, 0.0f, canvas.Size().x, canvas.Size().y} {
        for (const auto& layer : canvas.Root().Children()) {
            if (layer->ActiveSelf())
                Walk(*layer, layer->Name, {window, window, nullptr, layer.get(), 1.0f});
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) Compare(controls[i], controls[j]);
        }
    }

    const std::vector<std::string>& Lines() const { return lines; }

private:
    struct Context {
        RectF Clip;
        RectF Box;
        const engine::Widget* Modal;
        const engine::Widget* Layer;
        float Alpha;
    };
    struct Control {
        std::string Path;
        const engine::Widget* Widget;
        RectF Seen;
        Context Where;
    };

    static bool Panel(const engine::Widget& w) {
        const auto* image = dynamic_cast<const engine::Image*>(&w);
        return image != nullptr && (image->SpriteRef.has_value() || image->Tint.a > 0.0f ||
                                    dynamic_cast<const engine::Selectable*>(&w) != nullptr);
    }

    void Walk(const engine::Widget& w, const std::string& path, Context at) {
        at.Alpha *= w.Alpha;
        if (at.Alpha <= 0.0f)
            return;
        if (w.Modal)
            at.Modal = &w;
        const RectF rect = w.Rect();
        if (const auto* text = dynamic_cast<const engine::Text*>(&w); text != nullptr && Drawn(*text))
            CheckText(*text, path, at);
        if (dynamic_cast<const engine::Selectable*>(&w) != nullptr) {
            if (const std::optional<RectF> seen = Intersection(rect, at.Clip)) {
                if (!Inside(*seen, window))
                    lines.push_back(path + " " + Describe(*seen) + " leaves the window");
                controls.push_back({path, &w, *seen, at});
            }
        }
        if (Panel(w))
            at.Box = rect;
        if (w.ClipsChildren()) {
            const std::optional<RectF> clip = Intersection(at.Clip, rect);
            if (!clip)
                return;
            at.Clip = *clip;
        }
        for (const auto& child : w.Children()) {
            if (child->ActiveSelf())
                Walk(*child, path + "/" + child->Name, at);
        }
    }

    void CheckText(const engine::Text& text, const std::string& path, const Context& at) {
        if (!Intersection(text.Rect(), at.Clip))
            return;
        const RectF drawn = DrawnText(text);
        const std::string said = " \"" + text.GetText() + "\" " + Describe(drawn);
        if (!Inside(drawn, at.Box))
            lines.push_back(path + said + " leaves its box " + Describe(at.Box));
        const float height = static_cast<float>(text.DrawnFontSize()) * text.Transform().Scale.y;
        if (height < kSmallestText - 0.5f)
            lines.push_back(path + said + " is drawn " + std::to_string(height) + " units high");
    }

    void Compare(const Control& a, const Control& b) {
        if (a.Where.Layer != b.Where.Layer || a.Where.Modal != b.Where.Modal)
            return;
        if (a.Widget->IsDescendantOf(*b.Widget) || b.Widget->IsDescendantOf(*a.Widget))
            return;
        if (Overlap(a.Seen, b.Seen))
            lines.push_back(a.Path + " " + Describe(a.Seen) + " overlaps " + b.Path + " " + Describe(b.Seen));
    }

    RectF window;
    std::vector<Control> controls;
    std::vector<std::string> lines;
};

}  // namespace sortie::layout_check
