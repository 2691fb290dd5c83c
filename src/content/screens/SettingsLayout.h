#pragma once
// The settings screen's widgets: the five toggles, the control methods, the stick-release
// choice, the display-mode and pilot-reset buttons, the languages, and the reset confirmation.

namespace sortie {

namespace engine {
class Widget;
}

class GameCore;
class SettingsMenu;
struct ScreenContext;

SettingsMenu& BuildSettingsMenu(const ScreenContext& ctx, engine::Widget& layer);
// The pads are read through the core's readers, which exist once the core is booted.
void ConnectSettingsPads(SettingsMenu& menu, GameCore& core);

}  // namespace sortie
