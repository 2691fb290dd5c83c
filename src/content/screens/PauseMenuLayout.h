#pragma once
// The pause panel and the display-mode menu's widgets: the mode list, the windowed check box and
// the 15-second confirmation.

namespace sortie {

namespace engine {
class IAppServices;
class Widget;
}  // namespace engine

class PauseMenu;
struct ScreenContext;

// justResolutions: the settings' instance, which shows only the display modes.
PauseMenu& BuildPauseMenu(const ScreenContext& ctx, engine::Widget& layer, engine::IAppServices& app,
                          bool justResolutions);

}  // namespace sortie
