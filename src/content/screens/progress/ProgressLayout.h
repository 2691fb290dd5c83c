#pragma once
// Building blocks of the progression screens: panels, labelled buttons, labels, ten-slot bars
// and star counters, in the screens' shared look.

#include <string>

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
inline const engine::Color kButton{0.25f, 0.45f, 0.3f, 1.0f};
inline const engine::Color kBackButton{0.35f, 0.36f, 0.4f, 1.0f};
inline const engine::Color kBuy{0.2f, 0.38f, 0.62f, 1.0f};
inline const engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline const engine::Color kDim{0.6f, 0.62f, 0.66f, 1.0f};
}  // namespace progress_look

// A full-size layer under `parent`.
engine::Widget& Layer(engine::Widget& parent, const std::string& name);
engine::Image& Panel(engine::Widget& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                     engine::Color tint = progress_look::kPanel);
// A button with a shadowed label named "Label"; pads find their way between these by position.
engine::Button& TextButton(engine::Widget& parent, const std::string& name, const std::string& text,
                           engine::Vec2 size, engine::Vec2 at, engine::Color tint = progress_look::kButton,
                           int fontSize = 36);
DoubleText Label(engine::Widget& parent, const std::string& name, const std::string& text, int fontSize,
                 engine::Vec2 box, engine::Vec2 at, engine::Color color = engine::Color::White());
// Ten slots in a row, `width` wide, centred at `at`.
ProgressBar TenSlots(engine::Widget& parent, engine::Vec2 at, float width);
// A gold star tile and the count beside it.
DoubleText StarCounter(engine::Widget& parent, engine::Vec2 at);

}  // namespace sortie
