/*
 * Assembles the sticks, heads-up parts, side panels, notice and menu screens on one canvas, then
 * wires them to the game core. BuildGameInterface comes first and returns pointers to what it
 * made; ConnectGameInterface copies them into the core and installs its callbacks. The interface
 * handler is the hub, so the sticks and the game layer pass through it. The callbacks keep the
 * addresses of the handler and the main menu, which must live as long as the core may call them.
 */
#include "content/run/GameInterface.h"

#include "content/aircraft/ControlNotice.h"
#include "content/aircraft/OnScreenSticks.h"
#include "content/screens/ScreenKit.h"
#include "content/weapons/SidePanelLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameCore.h"
#include "game/gui/MainMenu.h"
#include "game/gui/RatingPopup.h"
#include "game/gui/SignInMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/input/Joystick.h"

namespace sortie {

GameInterface BuildGameInterface(const InterfaceInputs& in) {
    GameInterface ui;
    ui.Sticks = BuildOnScreenSticks(in.Scene, in.Canvas);
    ui.Hud = BuildHud(in.Scene, in.Canvas, in.Input, in.Audio, in.Sounds, in.PanelArt.get());
    GuiHandler& gui = *ui.Hud.Gui;
    gui.Joystick = ui.Sticks[0];
    gui.LeftJoystick = ui.Sticks[1];
    gui.MovingJoystick = ui.Sticks[2];
    ui.Open = &BuildSidePanel(in.Scene, in.Canvas.Root(), SidePanelLayout::Open, in.PanelArt);
    ui.Panel = &BuildSidePanel(in.Scene, in.Canvas.Root(), SidePanelLayout::Panel, in.PanelArt);
    ui.Notice = &AttachControlNotice(in.Scene, in.Canvas.Root());
    ui.Hud.Parts->End.Events = &in.Events;
    ui.Hud.Parts->End.DefaultButton = ui.Hud.ReplayButton;
    ui.Texts = &in.Scene.CreateObject("ScreenTexts").AddComponent<TextStore>();
    // The context hands the handler and the text store to every screen builder, so both have to
    // exist before it is filled in.
    const ScreenContext context{in.Scene, in.Input, &in.Events, in.Art, gui, *ui.Texts};
    ui.Screens = BuildGameScreens(context, in.Canvas.Root(), *gui.GameLayer, in.Service, in.App);
    return ui;
}

void ConnectGameInterface(const GameInterface& ui, GameCore& core, Combat* combat, engine::Camera& camera,
                          engine::EventSystem& events) {
    GuiHandler& gui = *ui.Hud.Gui;
    core.Joystick = ui.Sticks[0];
    core.LeftJoystick = ui.Sticks[1];
    core.MovingJoystick = ui.Sticks[2];
    core.EventSystem = &events;
    // The pause button shows under every control method.
    core.GuiBoxes = SidePanelBoxes(*ui.Panel);
    // Appended after the assignment above, which replaces the whole list.
    core.GuiBoxes.push_back(ui.Screens.Game.PauseButton);
    core.LeftJoystickGuiBoxes = SidePanelBoxes(*ui.Open);
    core.InterfaceState = &gui.State;
    core.Music = &gui.Music();
    core.PauseClicked = [&gui] { gui.OnPauseClicked(); };
    // A method switched in flight: only its own stick shows, fresh, and the notice says so. The
    // side panel stays the run's until the next run starts.
    core.ControlMethodChanged = [&gui, notice = ui.Notice](ControlMethod method) {
        // All three sticks are hidden first, whichever was in use, so two can't stay on screen
        // after a switch. The null test lets the handler run with a stick left out.
        for (sortie::Joystick* stick : {gui.Joystick, gui.LeftJoystick, gui.MovingJoystick}) {
            if (stick != nullptr)
                stick->Stick().SetActive(false);
        }
        // Outside play no stick is brought back here; only the notice follows.
        if (GameCore::State == GameState::Playing)
            gui.ResetJoystick();
        if (notice != nullptr)
            notice->Show(method);
    };
    // A sign-in stamps the player id and loads the cloud copy through the core.
    MainMenu& menu = *ui.Screens.MainMenu;
    menu.SignInMenuGameService->GameCore = &core;
    core.SignInControl = [&menu] { menu.SignInMenuGameService->SignInClicked(); };
    ui.Screens.Rating->GameCore = &core;
    ConnectHud(ui.Hud, core, combat, camera);
    ConnectSidePanels(gui, core, *ui.Open, *ui.Panel);
}

}  // namespace sortie
