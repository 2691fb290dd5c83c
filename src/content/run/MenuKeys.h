#pragma once
// The desktop keys around the menus: Escape or P pauses and resumes a run, and the arrow keys
// (or a connected pad) give the menus a focus when the mouse has left them without one.

#include <vector>

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class EventSystem;
class Input;
class Selectable;
class Widget;
}  // namespace engine

class GuiHandler;
class PauseMenu;

// Runs after the screens each step, in the game scene.
class MenuKeys : public engine::Component {
public:
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    GuiHandler* Gui = nullptr;
    // The in-play pause menu: while its display modes show, Escape belongs to them.
    PauseMenu* Pause = nullptr;
    // Searched in order for the first control to focus: the topmost layers first.
    std::vector<engine::Widget*> Layers;

    // The first shown, interactable control under root in drawing order, or nullptr.
    static engine::Selectable* FirstControl(engine::Widget& root);

    void Update() override;
};

}  // namespace sortie
