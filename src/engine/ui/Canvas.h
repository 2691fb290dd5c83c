#pragma once
// The root of an interface: a 1920 x 1080 design canvas fitted to the window.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/ui/Widget.h"

namespace sortie::engine {

class DrawList;
class ITextRasterizer;
struct UiSkin;

// Scaled uniformly by the same 16:9 fit as the world's viewport. With UseBars the canvas grows to
// cover the whole window (so edge-anchored widgets may sit in the bars); without, it is exactly
// the 1920 x 1080 viewport.
class Canvas {
public:
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kDesignHeight = 1080.0f;

    Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    bool UseBars = true;
    // Canvases with a higher order draw on top and take pointer hits first.
    int SortingOrder = 0;
    bool Enabled = true;

    Widget& Root() { return *root; }
    const Widget& Root() const { return *root; }

    void SetScreenSize(int w, int h);
    int ScreenWidth() const { return screenW; }
    int ScreenHeight() const { return screenH; }
    // Window pixels per canvas unit.
    float Scale() const;
    // Canvas units covered by the root.
    Vec2 Size() const;
    // The 16:9 viewport in canvas units.
    RectF ViewportRect() const;

    Vec2 ScreenToCanvas(Vec2 px) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    RectF CanvasToScreen(RectF canvasRect) const;
    WidgetTransform RootTransform() const;

    // The text rasteriser of this canvas' Text widgets; a built-in pixel font unless set.
    void SetTextRasterizer(std::shared_ptr<ITextRasterizer> rasterizer);
    ITextRasterizer& TextRasterizer() const;
    // The look the screens build their buttons, panels and stars with; the built-in one (made on
    // first use) unless set.
    void SetSkin(std::shared_ptr<const UiSkin> skin);
    const UiSkin& Skin() const;

    // Quads of every active widget on the ui layer, parents under children. The window size is
    // taken from the viewport (the centred 16:9 rectangle) unless it matches the one set.
    void Collect(DrawList& out, RectF viewport);

    // The topmost active raycast target under a screen point (clipping respected), or nullptr.
    Widget* HitTest(Vec2 screenPx);

    // Every active widget in drawing order with its transform, descendants of clipping widgets
    // only where they are visible; stops early when visit returns false.
    void Walk(
        const std::function<bool(Widget&, const WidgetTransform&, const std::optional<RectF>& clip)>& visit);

    // Names the string-table key a text came from (empty for none), so that a change of
    // language can read every text again; set by the game, which owns the tables. Text widgets
    // ask it whenever their text is set.
    using TextSourceFn = std::function<std::string(std::string_view text)>;
    void SetTextSource(TextSourceFn source) { textSource = std::move(source); }
    const TextSourceFn& TextSource() const { return textSource; }
    // Every text of the canvas, shown or not, that came from a key is set to `read(key)`.
    void Retext(const std::function<std::string(const std::string& key)>& read);

    // Told when a widget of this canvas is destroyed.
    void AddRemovalListener(void* key, std::function<void(Widget&)> listener);
    void RemoveRemovalListener(void* key);

private:
    friend class Widget;
    void NotifyRemoved(Widget& w);
    Vec2 OriginPx() const;

    std::vector<std::pair<void*, std::function<void(Widget&)>>> listeners;
    std::shared_ptr<ITextRasterizer> rasterizer;
    TextSourceFn textSource;
    mutable std::shared_ptr<const UiSkin> skin;
    int screenW = 1920;
    int screenH = 1080;
    std::unique_ptr<Widget> root;
};

}  // namespace sortie::engine
