#pragma once
// Building blocks of the progression screens: panels, labelled buttons, labels, ten-slot bars
// and star counters, in the screens' shared look.

#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/progress/ProgressBar.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Button;
class Image;
class Widget;
}  // namespace engine

namespace progress_look {
inline const engine::Color kScreen{0.05f, 0.07f, 0.09f, 0.92f};
inline const engine::Color kPanel{0.12f, 0.15f, 0.19f, 0.95f};
inline const engine::Color kButton = kit::kButtonGreen;
inline const engine::Color kBackButton = kit::kButtonGrey;
inline const engine::Color kBuy = kit::kButtonBlue;
inline const engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline const engine::Color kDim{0.6f, 0.62f, 0.66f, 1.0f};
}  // namespace progress_look

// A full-size layer under `parent`.
engine::Widget& Layer(engine::Widget& parent, const std::string& name);
// With the default tint a framed panel in the shared look; another tint gives a flat tile.
engine::Image& Panel(engine::Widget& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                     engine::Color tint = progress_look::kPanel);
// A button in the shared look with a shadowed label named "Label"; pads find their way between
// these by position.
engine::Button& TextButton(engine::Widget& parent, const std::string& name, const std::string& text,
                           engine::Vec2 size, engine::Vec2 at, engine::Color tint = progress_look::kButton,
                           int fontSize = kit::kSmallButtonSize);
DoubleText Label(engine::Widget& parent, const std::string& name, const std::string& text, int fontSize,
                 engine::Vec2 box, engine::Vec2 at, engine::Color color = engine::Color::White());
// Ten slots in a row, `width` wide, centred at `at`.
ProgressBar TenSlots(engine::Widget& parent, engine::Vec2 at, float width);
// A gold star and the count beside it.
DoubleText StarCounter(engine::Widget& parent, engine::Vec2 at);

}  // namespace sortie
