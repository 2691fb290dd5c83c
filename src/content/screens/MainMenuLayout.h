#pragma once
// The main menu's widgets: title, the button column, credits, the old-version notice and the
// sign-in dialogs.

namespace sortie {

namespace engine {
class Widget;
}

class IGameService;
class MainMenu;
struct ScreenContext;

// Builds the menu under `layer` on a new scene object and binds its buttons; the scene sets the
// background-world links afterwards.
MainMenu& BuildMainMenu(const ScreenContext& ctx, engine::Widget& layer, IGameService* service);

}  // namespace sortie
