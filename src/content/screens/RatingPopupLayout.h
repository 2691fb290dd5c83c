#pragma once
// The rating prompt's widgets: the question and its three answers.

#include <functional>
#include <string>

namespace sortie {

namespace engine {
class Widget;
}

class RatingPopup;
struct ScreenContext;

RatingPopup& BuildRatingPopup(const ScreenContext& ctx, engine::Widget& layer,
                              std::function<void(const std::string&)> openUrl);

}  // namespace sortie
