#pragma once
// The level selector's widgets: the 3 x 3 page of level tiles with stars, the page arrows, the
// endless button, the best score, back, and the loading screen with a tip.

#include <memory>

namespace sortie {

namespace engine {
class Widget;
}

class LevelButton;
class LevelSelector;
struct ScreenContext;
struct UiArt;

// A level tile under `parent` (unlocked: number, picture by campaign, stars; locked: greyed).
std::unique_ptr<LevelButton> MakeLevelButton(const UiArt& art, engine::Widget& parent, bool unlocked);

LevelSelector& BuildLevelSelector(const ScreenContext& ctx, engine::Widget& layer);

}  // namespace sortie
