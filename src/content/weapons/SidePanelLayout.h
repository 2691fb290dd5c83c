#pragma once
// The two layouts of the side panel: a strip down the left edge for the touch methods that steer
// on the right, and a row of buttons low in the bottom-right corner for the methods that steer on
// the left (or not on the screen at all), smaller under the keyboard or a pad. Both put the score,
// the star count and the player's health along the top left.

#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/hud/DoubleText.h"
#include "game/hud/StarDisplayController.h"

namespace sortie {

namespace engine {
class Scene;
class Widget;
}  // namespace engine

class GameCore;
class GuiHandler;
class SideController;
struct SidePanelArt;

enum class SidePanelLayout { Panel, Open };

// Holds the labels the side panel points at, on the panel's own scene object.
class SidePanelLabels : public engine::Component {
public:
    DoubleText Score;
    sortie::StarDisplayController Stars;
};

// Builds one layout under `parent` (a canvas' root or a layer of it) and its controller on a new
// scene object named "OpenController" or "PanelController". The widgets of every button, light,
// the arrow, the labels and the player's health bar are wired to the controller; the game core
// link is left to the caller. Without art every widget shows its plain tint.
SideController& BuildSidePanel(engine::Scene& scene, engine::Widget& parent, SidePanelLayout layout,
                               std::shared_ptr<const SidePanelArt> art);

// Both layouts as the interface's two side panels, both hidden with the strip in use (the
// interface shows the one the control method wants at every run start, its buttons sized for
// the method); their buttons call the game core's weapon operations.
void ConnectSidePanels(GuiHandler& gui, GameCore& core, SideController& open, SideController& panel);

// The keyboard and a pad click the buttons with the mouse: the compact size does.
bool WantsCompactButtons(ControlMethod method);
// The buttons and their lights at the compact size or the full one, shrunk toward their corner.
void SetCompactButtons(SideController& panel, bool compact);

// The panel's controls that steering must not take a touch from.
std::vector<const engine::Widget*> SidePanelBoxes(const SideController& panel);

}  // namespace sortie
