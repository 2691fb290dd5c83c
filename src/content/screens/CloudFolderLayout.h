#pragma once
// The widgets of the cloud folder screen, and its button on the settings screen.

namespace sortie {

namespace engine {
class Widget;
}

class CloudFolderScreen;
class LocalGameService;
class SettingsMenu;
struct ScreenContext;

// A panel with the folder in use, a field for the path, the hint that the keyboard types it, the
// answer to the last change, and "Use this folder", "Stop using" and "Back" in a row. Hidden until
// shown; the pad moves from the field down to the row and back up.
CloudFolderScreen& BuildCloudFolderScreen(const ScreenContext& ctx, engine::Widget& layer,
                                          LocalGameService* service);

// Builds the screen and puts its button in the settings panel's top right corner: the settings
// make way for the screen and come back, with the button selected for the pad, when it is left.
CloudFolderScreen& AttachCloudFolderScreen(const ScreenContext& ctx, engine::Widget& layer,
                                           SettingsMenu& menu, LocalGameService* service);

}  // namespace sortie
