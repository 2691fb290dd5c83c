/*
 * WrapToWidth splits text into words and fills lines greedily, leaving all measuring to its
 * callback. WrapToBox supplies that callback from the label's canvas and writes the result to the
 * drawn texts.
 */
#include "game/hud/TextWrap.h"

#include <vector>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace {

// The views point into the given text, so it must outlive them. Runs of spaces and line breaks
// yield no empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

std::string WrapToWidth(std::string_view text, float width,
                        const std::function<float(std::string_view)>& measure) {
    std::string out;
    std::string line;
    for (std::string_view word : Words(text)) {
        if (line.empty()) {
            line = word;
            continue;
        }
        std::string longer = line + ' ';
        longer += word;
        // With one unit per character and a width of 6, "aa bbb c" keeps "aa bbb" (6 fits), then
        // breaks before "c" because 8 does not.
        if (measure(longer) <= width) {
            line = std::move(longer);
            continue;
        }
        out += line;
        out += '\n';
        line = word;
    }
    out += line;
    return out;
}

void WrapToBox(DoubleText& label) {
    // Comes first so that the early return below still leaves the current text drawn, unwrapped.
    label.UpdateUI();
    const engine::Canvas* canvas = label.Front != nullptr ? label.Front->GetCanvas() : nullptr;
    if (canvas == nullptr)
        return;
    engine::ITextRasterizer& rasterizer = canvas->TextRasterizer();
    const int size = label.Size;
    const std::string lines =
        WrapToWidth(label.Text, static_cast<float>(label.Width),
                    [&](std::string_view line) { return rasterizer.Measure(line, size).x; });
    label.Front->SetText(lines);
    if (label.Back != nullptr)
        label.Back->SetText(lines);
}

}  // namespace sortie
