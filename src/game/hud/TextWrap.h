#pragma once
// Breaks a label's text into lines that fit its box, so a translation of any length stays inside
// a narrow card.

#include <functional>
#include <string>
#include <string_view>

namespace sortie {

class DoubleText;

// Lines of `text` no wider than `width` by `measure` (the width of one line), broken at spaces;
// the text's own line breaks count as spaces, so wrapping again gives the same lines. A word
// wider than `width` keeps a line of its own.
std::string WrapToWidth(std::string_view text, float width,
                        const std::function<float(std::string_view)>& measure);

// Redraws the label with its text wrapped to its box width, measured by the rasteriser of the
// canvas it hangs on (a label not on a canvas is redrawn as it is). Its Text stays as it was: only
// the drawn lines break, until the next UpdateUI.
void WrapToBox(DoubleText& label);

}  // namespace sortie
