/*
 * Prints a float as its shortest decimal and parses that text back as a double, which becomes the
 * JSON number.
 */
#include "app/cli/JsonFloat.h"

#include <charconv>
#include <cmath>

namespace sortie::cli {

nlohmann::ordered_json FloatJson(float value) {
    // JSON has no infinities or NaN, so they become null.
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[64];
    auto [end, code] = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    if (code == std::errc()) {
        std::from_chars(text, end, shortest);
    }
    return shortest;
}

}  // namespace sortie::cli
