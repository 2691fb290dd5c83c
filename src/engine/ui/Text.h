#pragma once
// A widget that shows a string, rasterised once and cached until it changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Widget.h"

namespace sortie::engine {

class ITextRasterizer;
class Texture;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// Rasterised at the window's scale, so it stays sharp, through the canvas' rasteriser unless
// one is given. The string is drawn at its natural size, aligned inside the rectangle; each of
// its lines ("\n" breaks one) takes the alignment on its own.
class Text : public Widget {
public:
    explicit Text(std::string name = {}, std::string text = {});

    Color TextColor = Color::White();
    TextAlign Align = TextAlign::Center;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    // A string too large for the rectangle is drawn smaller until it fits, down to MinFit of the
    // font size (below that it is drawn at MinFit and runs over).
    bool ShrinkToFit = false;
    float MinFit = 0.5f;

    // Also notes which string-table key the text came from, when the canvas can say
    // (Canvas::SetTextSource).
    void SetText(std::string text);
    const std::string& GetText() const { return value; }
    // The key the text came from; empty for a text made at run time (a score, a name).
    const std::string& SourceKey() const { return sourceKey; }
    // Line height in canvas units.
    void SetFontSize(int pixels) { fontSize = pixels < 1 ? 1 : pixels; }
    int FontSize() const { return fontSize; }
    // The size the string is drawn at: FontSize, or smaller where ShrinkToFit needs it.
    int DrawnFontSize() const;
    void SetRasterizer(std::shared_ptr<ITextRasterizer> r) { own = std::move(r); }

    // The string's size in canvas units, as drawn (at DrawnFontSize).
    Vec2 PreferredSize() const;

    void Draw(const UiDrawContext& ctx, const WidgetTransform& where) const override;

private:
    ITextRasterizer* Rasterizer() const;

    std::string value;
    std::string sourceKey;
    int fontSize = 36;
    std::shared_ptr<ITextRasterizer> own;

    // The fitted size for the last string, font size, box and rasteriser measured.
    mutable int fitted = 0;
    mutable std::string fittedText;
    mutable int fittedFrom = 0;
    mutable Vec2 fittedBox;
    mutable const ITextRasterizer* fittedBy = nullptr;

    // One texture a line (none for an empty line).
    mutable std::vector<std::shared_ptr<Texture>> cached;
    mutable std::string cachedText;
    mutable int cachedSize = 0;
    mutable const ITextRasterizer* cachedBy = nullptr;
};

}  // namespace sortie::engine
