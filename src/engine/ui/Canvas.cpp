/*
 * Fits the design canvas to the window, converts between window pixels and canvas units, and walks
 * the widget tree to draw it or find what lies under a point. Collect, HitTest and Walk share
 * WalkTree, which visits active widgets parents first and passes transforms and clips down. All
 * conversions rest on the screen size, through Scale, Size and OriginPx, so that size must be
 * current before any of them is used.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"

namespace sortie::engine {

namespace {

// Children in drawing order: by Order, ties in insertion order.
std::vector<Widget*> DrawOrder(const Widget& w) {
    std::vector<Widget*> kids;
    kids.reserve(w.Children().size());
    for (const auto& c : w.Children()) kids.push_back(c.get());
    std::stable_sort(kids.begin(), kids.end(),
                     [](const Widget* a, const Widget* b) { return a->Order < b->Order; });
    return kids;
}

// No clip means unlimited, so rectangles that miss each other must give an empty one instead: x
// spans 0..100 and 150..200 give width max(100 - 150, 0) = 0.
std::optional<RectF> Intersect(const std::optional<RectF>& a, RectF b) {
    if (!a)
        return b;
    float x0 = std::max(a->x, b.x);
    float y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w);
    float y1 = std::min(a->y + a->h, b.y + b.h);
    return RectF{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Walks one subtree; returns false when the visitor asked to stop. `visual` places widgets where
// they are drawn (their visual offsets added), otherwise where they are laid out.
template <class F>
bool WalkTree(Widget& w, const WidgetTransform& laidOut, const std::optional<RectF>& clip, F& visit,
              bool visual = false) {
    // A hidden widget takes its whole subtree with it, but the walk goes on with its siblings;
    // only a visitor's false ends it.
    if (!w.ActiveSelf())
        return true;
    // The widget's own transform was worked out before this call, so what it changes here can only
    // affect the placing of its children in this walk.
    w.BeforeLayout();
    WidgetTransform t = laidOut;
    if (visual) {
        const Vec2 off = w.VisualOffset();
        // The offset is in the widget's own units, so its scale applies. Children are placed from
        // `t` and move along.
        t.Offset += Vec2{off.x * t.Scale.x, off.y * t.Scale.y};
    }
    if (!visit(w, t, clip))
        return false;
    // A clipping widget limits its descendants, not itself.
    std::optional<RectF> childClip = w.ClipsChildren() ? Intersect(clip, t.Rect()) : clip;
    for (Widget* c : DrawOrder(w)) {
        if (!WalkTree(*c, c->ChildTransform(t), childClip, visit, visual))
            return false;
    }
    return true;
}

}  // namespace

Canvas::Canvas()
    : rasterizer(std::make_shared<BitmapFontRasterizer>()), root(std::make_unique<Widget>("Canvas")) {
    root->canvas = this;
}

Canvas::~Canvas() {
    // The widgets report their removal while the listeners are still here.
    root.reset();
}

void Canvas::SetScreenSize(int w, int h) {
    // At least one pixel, so Scale is never zero and the conversions can divide by it.
    screenW = std::max(w, 1);
    screenH = std::max(h, 1);
}

float Canvas::Scale() const {
    // The smaller ratio makes the whole design area fit: a 1920 x 1200 window gives min(1, 1.11) =
    // 1.
    return std::min(static_cast<float>(screenW) / kDesignWidth, static_cast<float>(screenH) / kDesignHeight);
}

Vec2 Canvas::Size() const {
    if (!UseBars)
        return {kDesignWidth, kDesignHeight};
    float s = Scale();
    // One side keeps its design length and the other grows: 1920 x 1200 gives a canvas of 1920 x
    // 1200 units, with ViewportRect starting at y = 60.
    return {static_cast<float>(screenW) / s, static_cast<float>(screenH) / s};
}

RectF Canvas::ViewportRect() const {
    Vec2 size = Size();
    return {(size.x - kDesignWidth) * 0.5f, (size.y - kDesignHeight) * 0.5f, kDesignWidth, kDesignHeight};
}

Vec2 Canvas::OriginPx() const {
    // Screen position of the canvas' bottom-left corner.
    float s = Scale();
    Vec2 size = Size();
    // With UseBars the canvas fills the window and both bars come out as zero, up to rounding.
    // Without it, 1920 x 1200 leaves barY = 60 and the origin at y = 1140.
    float barX = (static_cast<float>(screenW) - size.x * s) * 0.5f;
    float barY = (static_cast<float>(screenH) - size.y * s) * 0.5f;
    return {barX, static_cast<float>(screenH) - barY};
}

Vec2 Canvas::ScreenToCanvas(Vec2 px) const {
    float s = Scale();
    Vec2 o = OriginPx();
    return {(px.x - o.x) / s, (o.y - px.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    float s = Scale();
    Vec2 o = OriginPx();
    return {o.x + c.x * s, o.y - c.y * s};
}

RectF Canvas::CanvasToScreen(RectF r) const {
    float s = Scale();
    Vec2 o = OriginPx();
    // Window y grows downwards and canvas y upwards, so the rectangle's upper edge, y + h, becomes
    // its window y.
    return {o.x + r.x * s, o.y - (r.y + r.h) * s, r.w * s, r.h * s};
}

WidgetTransform Canvas::RootTransform() const {
    WidgetTransform t;
    t.Size = Size();
    return t;
}

void Canvas::SetTextRasterizer(std::shared_ptr<ITextRasterizer> r) {
    // Null brings back the built-in font, so the rasterizer is never null.
    rasterizer = r ? std::move(r) : std::make_shared<BitmapFontRasterizer>();
}

ITextRasterizer& Canvas::TextRasterizer() const {
    return *rasterizer;
}

void Canvas::SetSkin(std::shared_ptr<const UiSkin> s) {
    skin = std::move(s);
}

const UiSkin& Canvas::Skin() const {
    // Also reached after SetSkin(nullptr), which brings the default look back.
    if (!skin)
        skin = UiSkin::BuildDefault();
    return *skin;
}

void Canvas::Walk(
    const std::function<bool(Widget&, const WidgetTransform&, const std::optional<RectF>&)>& visit) {
    auto v = visit;
    WalkTree(*root, RootTransform(), std::nullopt, v);
}

void Canvas::Collect(DrawList& out, RectF viewport) {
    if (!Enabled)
        return;
    if (viewport.w > 0.0f && viewport.h > 0.0f) {
        // The viewport is centred in the window in whole pixels: the window is the viewport
        // plus two equal bars, give or take the pixel lost to rounding.
        int w = static_cast<int>(std::lround(viewport.x * 2.0f + viewport.w));
        int h = static_cast<int>(std::lround(viewport.y * 2.0f + viewport.h));
        // One pixel of slack keeps an exact size already set: a window 1201 high with its viewport
        // at y = 60 works out as 1200 and stays 1201.
        if (std::abs(w - screenW) > 1 || std::abs(h - screenH) > 1)
            SetScreenSize(w, h);
    }
    UiDrawContext ctx;
    ctx.List = &out;
    ctx.Owner = this;
    // Scale and origin are read after the size may have changed above.
    ctx.PixelsPerUnit = Scale();
    ctx.OriginPx = OriginPx();
    ctx.Order = SortingOrder;
    // Alpha multiplies down the tree: keep the running product per depth.
    std::vector<std::pair<const Widget*, float>> alphaStack;
    // The walk goes parents first, so dropping entries until the parent is on top finds its
    // product. A widget with Alpha 0.5 and ChildrenAlpha 0.5 draws at 0.5 and hands 0.25 to its
    // children. The entry is pushed before the clip and alpha checks, since children are visited
    // whatever those decide.
    auto visit = [&](Widget& w, const WidgetTransform& t, const std::optional<RectF>& clip) {
        while (!alphaStack.empty() && alphaStack.back().first != w.Parent()) alphaStack.pop_back();
        float parentAlpha = alphaStack.empty() ? 1.0f : alphaStack.back().second;
        float a = parentAlpha * std::clamp(w.Alpha, 0.0f, 1.0f);
        alphaStack.emplace_back(&w, a * std::clamp(w.ChildrenAlpha(), 0.0f, 1.0f));
        if (clip && (clip->w <= 0.0f || clip->h <= 0.0f))
            return true;
        UiDrawContext here = ctx;
        here.Alpha = a;
        if (clip)
            here.Clip = ctx.ToScreen(*clip);
        if (a > 0.0f)
            w.Draw(here, t);
        return true;
    };
    WalkTree(*root, RootTransform(), std::nullopt, visit, true);
}

Widget* Canvas::HitTest(Vec2 screenPx) {
    if (!Enabled)
        return nullptr;
    Vec2 p = ScreenToCanvas(screenPx);
    Widget* top = nullptr;
    // Later in drawing order is on top: the last hit wins.
    auto visit = [&](Widget& w, const WidgetTransform& t, const std::optional<RectF>& clip) {
        if (w.RaycastTarget && t.Rect().Contains(p) && (!clip || clip->Contains(p)))
            top = &w;
        return true;
    };
    // Walks laid-out places, without the visual offsets Collect adds, so a widget drawn off its
    // place is still hit where it is laid out.
    WalkTree(*root, RootTransform(), std::nullopt, visit);
    return top;
}

// Goes through Children() directly instead of WalkTree, which would leave out hidden widgets.
void Canvas::Retext(const std::function<std::string(const std::string& key)>& read) {
    std::function<void(Widget&)> visit = [&](Widget& w) {
        if (auto* text = dynamic_cast<Text*>(&w); text != nullptr && !text->SourceKey().empty())
            text->SetText(read(text->SourceKey()));
        for (const auto& child : w.Children()) visit(*child);
    };
    visit(*root);
}

void Canvas::AddRemovalListener(void* key, std::function<void(Widget&)> listener) {
    // A key holds one listener: adding again replaces the old one.
    RemoveRemovalListener(key);
    listeners.emplace_back(key, std::move(listener));
}

void Canvas::RemoveRemovalListener(void* key) {
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [key](const auto& l) { return l.first == key; }),
        listeners.end());
}

void Canvas::NotifyRemoved(Widget& w) {
    // A listener must not add or remove listeners, as that would change the vector during this
    // loop.
    for (auto& [key, fn] : listeners) fn(w);
}

}  // namespace sortie::engine
