#pragma once
// The in-game layer's own controls: the pause button and the three tutorial cards.

namespace sortie {

namespace engine {
class Button;
class Widget;
}  // namespace engine

class GuiHandler;
class Tutorial;
struct ScreenContext;

struct GameLayerParts {
    engine::Button* PauseButton = nullptr;
    sortie::Tutorial* Tutorial = nullptr;
};

// Builds both under `gameLayer` and hands them to the interface handler.
GameLayerParts BuildGameLayerParts(const ScreenContext& ctx, engine::Widget& gameLayer);

}  // namespace sortie
