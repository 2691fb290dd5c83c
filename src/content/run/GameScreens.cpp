/*
 * Builds the menus in three layers under the canvas root and hands each screen to the interface
 * handler. The layers are made in the order screens, pause, top, and later ones draw above earlier
 * ones. The link action is made once the notice exists and is then shared by the main menu and the
 * rating popup.
 */
#include "content/run/GameScreens.h"

#include "content/screens/CampaignSelectLayout.h"
#include "content/screens/LevelSelectorLayout.h"
#include "content/screens/LinkNotice.h"
#include "content/screens/MainMenuLayout.h"
#include "content/screens/PauseMenuLayout.h"
#include "content/screens/RatingPopupLayout.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/SettingsLayout.h"
#include "engine/app/AppServices.h"
#include "engine/ui/Widget.h"
#include "game/gui/CampaignSelect.h"
#include "game/gui/LevelSelector.h"
#include "game/gui/MainMenu.h"
#include "game/gui/PauseMenu.h"
#include "game/gui/RatingPopup.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/LinkOpener.h"

namespace sortie {

GameScreens BuildGameScreens(const ScreenContext& ctx, engine::Widget& root, engine::Widget& gameLayer,
                             IGameService* service, engine::IAppServices& app) {
    GameScreens s;
    GuiHandler& gui = ctx.Gui;
    s.Game = BuildGameLayerParts(ctx, gameLayer);

    engine::Widget& screens = kit::Layer(root, "ScreenLayer");
    s.ScreenLayer = &screens;
    gui.ScreenLayer = &screens;
    s.MainMenu = &BuildMainMenu(ctx, screens, service);
    s.CampaignSelect = &BuildCampaignSelect(ctx, screens);
    s.LevelSelector = &BuildLevelSelector(ctx, screens);
    s.SettingsMenu = &BuildSettingsMenu(ctx, screens);
    // The same builder makes two pause menus: this one, with true, sits among the menu screens,
    // while the one made with false gets a layer of its own.
    s.SettingsPause = &BuildPauseMenu(ctx, screens, app, true);

    engine::Widget& pause = kit::Layer(root, "PauseLayer");
    s.PauseLayer = &pause;
    s.Pause = &BuildPauseMenu(ctx, pause, app, false);

    engine::Widget& top = kit::Layer(root, "TopLayer");
    s.TopLayer = &top;
    s.LinkNotice = &BuildLinkNotice(ctx, top);
    // Every address goes to the browser and shows on screen, for a player with no browser too.
    const auto open = [&app, notice = s.LinkNotice](const std::string& url) {
        // A new opener for each link, so no address or callback is left from the last one. The
        // notice pointer is copied and the app service is held by reference, because the action is
        // called long after this function has returned.
        LinkOpener link;
        link.Url = url;
        link.OpenUrl = [&app](const std::string& u) { return app.OpenUrl(u); };
        link.ShowAddress = [notice](const std::string& u, bool opened) { notice->Present(u, opened); };
        link.OnClick();
    };
    s.MainMenu->OpenUrl = open;
    s.Rating = &BuildRatingPopup(ctx, top, open);

    gui.MainMenu = s.MainMenu;
    gui.CampaignSelectMenu = s.CampaignSelect;
    gui.LevelSelectMenu = s.LevelSelector;
    gui.SettingsMenu = s.SettingsMenu;
    gui.PauseMenu = s.Pause;
    gui.SettingsPauseMenu = s.SettingsPause;
    gui.RatingPopup = s.Rating;
    return s;
}

}  // namespace sortie
