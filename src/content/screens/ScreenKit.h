#pragma once
// The building blocks every menu screen is laid out with, so they share one look: panels,
// labelled buttons with a visible pad selection, titles, and the links for pad navigation.

#include <deque>
#include <string>
#include <vector>

#include "content/screens/UiArt.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Image;
class Input;
class Scene;
class Selectable;
class TextField;
class Widget;
struct UiSkin;
}  // namespace engine

class GuiHandler;

// Keeps the labels the screens point at (DoubleText is a value; screens hold pointers).
class TextStore : public engine::Component {
public:
    DoubleText& Keep(DoubleText text);
    // After a change of language (Canvas::Retext): each label keeps the text its widgets now show.
    void Retext();

private:
    std::deque<DoubleText> texts;
};

// What every screen's builder needs.
struct ScreenContext {
    engine::Scene& Scene;
    engine::Input& Input;
    engine::EventSystem* Events = nullptr;
    // Empty sprites without a loader.
    const UiArt& Art;
    GuiHandler& Gui;
    TextStore& Texts;
};

namespace kit {

extern const engine::Color kGold;
extern const engine::Color kPanel;
extern const engine::Color kDim;
// The button colours: the main green, the quieter grey of back and cancel, the blue of buying.
inline constexpr engine::Color kButtonGreen{0.35f, 0.54f, 0.38f, 1.0f};
inline constexpr engine::Color kButtonGrey{0.46f, 0.48f, 0.53f, 1.0f};
inline constexpr engine::Color kButtonBlue{0.27f, 0.46f, 0.72f, 1.0f};

// One type scale for every screen.
inline constexpr int kTitleSize = 72;
inline constexpr int kHeadingSize = 56;
inline constexpr int kBodySize = 36;
inline constexpr int kButtonSize = 44;
inline constexpr int kSmallButtonSize = 36;

// The skin of the canvas `w` hangs on, or nullptr while it is detached.
const engine::UiSkin* SkinOf(const engine::Widget& w);
// The shared bevelled button look in `tint`, with its pressed, disabled and selected states.
void ButtonLook(engine::Selectable& s, engine::Color tint = kButtonGreen);
// A framed panel background (a flat `fallback` colour while detached).
void PanelLook(engine::Image& image, engine::Color fallback = kPanel);
// A label plate (price, "selected") with the button's rounded frame in `tint`, not clickable.
void TagLook(engine::Image& image, engine::Color tint);
// A full (gold) or empty (dim) star.
void StarLook(engine::Image& image, bool full = true);
// The padlock of what is locked.
void LockLook(engine::Image& image);

// A widget filling its parent (a screen's root).
engine::Widget& Layer(engine::Widget& parent, const std::string& name);
// A dialog background centred at `at`.
engine::Image& Panel(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                     engine::Vec2 size, engine::Vec2 at = {});
// Dims everything under it and swallows clicks.
engine::Image& Dimmer(engine::Widget& parent, const std::string& name);
// A modal dialog's layer: fills its parent, dims what lies under it ("Dim"), and keeps the keys,
// the pad's selection and the clicks while it is open.
engine::Widget& DialogLayer(engine::Widget& parent, const std::string& name);
// A label in `box`; a text too long for it is drawn smaller until it fits.
DoubleText& Label(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                  const std::string& text, int size, engine::Vec2 at, engine::Vec2 box);
// Lets both layers of the label shrink to fit its box.
void FitInside(DoubleText& label);
// The box a button's label may fill: the button less a margin on either side.
inline constexpr float kLabelMargin = 24.0f;
engine::Vec2 LabelBox(engine::Vec2 button);
// A button with a translated label; selected it glows gold so the pad's focus shows.
engine::Button& MenuButton(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                           const std::string& key, engine::Vec2 at, engine::Vec2 size = {460.0f, 110.0f});
// The look of a selectable picture button (tiles, arrows): gold tint when selected.
void SelectableLook(engine::Selectable& s);
// The look of a text box: an inset box (the button frame in a dark tone) whose glow alone says it
// is selected.
void TextBoxLook(engine::TextField& field);
// Up/down neighbours in order, wrapping.
void LinkColumn(const std::vector<engine::Selectable*>& column);
// Left/right neighbours in order, wrapping.
void LinkRow(const std::vector<engine::Selectable*>& row);

}  // namespace kit

}  // namespace sortie
