/*
 * Builds the widgets for pausing and for choosing a display mode, and wires them to a PauseMenu
 * component that holds the behaviour. Three sibling panels go under one root: the pause buttons,
 * the mode list and the countdown confirmation. The builder stores widget pointers in the menu's
 * fields, and the buttons' handlers call back into the menu or the GuiHandler. Mode rows are made
 * on demand, through the template handed to the menu's ResolutionPanel. Init runs once the fields
 * are filled, and then the root is hidden.
 */
#include "content/screens/PauseMenuLayout.h"

#include <memory>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/GuiHandler.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

// Height of one mode row, used both for the label's box and for the panel's RowHeight, so that the
// text matches the spacing of the rows.
constexpr float kRow = 72.0f;

// Makes one row of the mode list. The widgets hang under parent, while the returned ResOption
// belongs to the caller and merely points at them, so it must not be used after the row is gone.
std::unique_ptr<ResOption> MakeOption(const ScreenContext& ctx, engine::Widget& parent) {
    auto option = std::make_unique<ResOption>();
    engine::Button& row = parent.AddChild<engine::Button>("ResOption");
    kit::SelectableLook(row);
    row.Tint = engine::Color(1.0f, 1.0f, 1.0f, 0.06f);
    option->Root = &row;
    // Root and Button are the same widget here: the whole row is the click target.
    option->Button = &row;
    engine::Image& bg = row.AddChild<engine::Image>("Bg");
    bg.Stretch(4.0f);
    // Gold with alpha 0: the background is in place but invisible until its alpha is raised.
    bg.Tint = engine::Color(kit::kGold.r, kit::kGold.g, kit::kGold.b, 0.0f);
    // The background lies over the row, so it must let clicks pass through to the button.
    bg.RaycastTarget = false;
    option->Bg = &bg;
    DoubleText& text = kit::Label(ctx, row, "Text", "", 36, {}, Vec2(700.0f, kRow));
    option->Text = &text;
    return option;
}

}  // namespace

PauseMenu& BuildPauseMenu(const ScreenContext& ctx, engine::Widget& layer, engine::IAppServices& app,
                          bool justResolutions) {
    engine::SceneObject& object = ctx.Scene.CreateObject(justResolutions ? "SettingsPauseMenu" : "PauseMenu");
    PauseMenu& menu = object.AddComponent<PauseMenu>();
    menu.GuiHandler = &ctx.Gui;
    menu.Input = &ctx.Input;
    menu.Events = ctx.Events;
    menu.App = &app;
    menu.JustResMenu = justResolutions;
    menu.CheckbuttonChecked = ctx.Art.CheckOn;
    menu.CheckbuttonNotChecked = ctx.Art.CheckOff;

    engine::Widget& root = kit::Layer(layer, justResolutions ? "SettingsPauseMenu" : "PauseMenu");
    menu.Root = &root;
    // The handlers can run after ctx is gone, so they capture this pointer by value rather than
    // reach through ctx.
    GuiHandler* gui = &ctx.Gui;

    // The pause view.
    engine::Image& pause = kit::Panel(ctx, root, "PausePanel", Vec2(900.0f, 780.0f));
    menu.PausePanel = &pause;
    kit::Label(ctx, pause, "Title", Localizer::GetString("Paused"), kit::kHeadingSize, Vec2(0.0f, 323.0f),
               Vec2(800.0f, 90.0f));
    engine::Button& resume = kit::MenuButton(ctx, pause, "Resume", "Resume", Vec2(0.0f, 190.0f));
    resume.OnClick = [gui] { gui->OnPauseClicked(); };
    engine::Button& modes = kit::MenuButton(ctx, pause, "DisplayModes", "SettingDisplay", Vec2(0.0f, 60.0f));
    modes.OnClick = [&menu] { menu.ShowResolutionMenu(); };
    // The way out, last and in the quieter colour.
    engine::Button& leave = kit::MenuButton(ctx, pause, "LeaveLevel", "LeaveLevel", Vec2(0.0f, -70.0f));
    // MenuButton has already given the default look; this second call replaces its tint, so it has
    // to come after.
    kit::ButtonLook(leave, kit::kButtonGrey);
    leave.OnClick = [&menu] { menu.LeaveLevelClicked(); };
    menu.LeaveLevelButton = &leave;
    kit::LinkColumn({&resume, &modes, &leave});
    menu.KeyboardInstructions =
        kit::Label(ctx, pause, "KeyboardInstructions", Localizer::GetString("KeyboardInstructions"), 30,
                   Vec2(0.0f, -260.0f), Vec2(860.0f, 160.0f))
            .Root;

    // The display-mode view.
    engine::Image& res = kit::Panel(ctx, root, "ResolutionMenu", Vec2(1000.0f, 900.0f));
    menu.ResolutionMenu = &res;
    kit::Label(ctx, res, "Title", Localizer::GetString("SettingDisplay"), kit::kHeadingSize, Vec2(0.0f, 383.0f),
               Vec2(900.0f, 90.0f));
    engine::ScrollArea& scroll = res.AddChild<engine::ScrollArea>("List");
    scroll.Size = Vec2(760.0f, 470.0f);
    scroll.AnchoredPosition = Vec2(0.0f, 60.0f);
    // The content starts with no height because it has no rows yet. At 72 a row, the 470 high view
    // shows about six and a half.
    scroll.Content().Size = Vec2(760.0f, 0.0f);
    menu.ResolutionPanel.Panel = &scroll.Content();
    menu.ResolutionPanel.Scroll = &scroll;
    menu.ResolutionPanel.RowHeight = kRow;
    // Placed at the same point as the list, so the notice appears where the rows would be.
    menu.ResolutionPanel.EmptyText = kit::Label(ctx, res, "NoModes", Localizer::GetString("NoDisplayModes"),
                                                36, Vec2(0.0f, 60.0f), Vec2(760.0f, 120.0f))
                                         .Root;
    // The context is a temporary of the caller; what it refers to lives as long as the scene.
    menu.ResolutionPanel.ResOptionTemplate = [context = ctx](engine::Widget& parent) {
        return MakeOption(context, parent);
    };

    engine::Button& check = res.AddChild<engine::Button>("Windowed");
    check.Size = Vec2(64.0f, 64.0f);
    check.AnchoredPosition = Vec2(-200.0f, -240.0f);
    kit::SelectableLook(check);
    check.Navigation = engine::NavigationMode::Automatic;
    check.OnClick = [&menu] { menu.WindowedButtonPressed(); };
    menu.WindowedCheckButton = &check;
    kit::Label(ctx, res, "WindowedLabel", Localizer::GetString("Windowed"), 38, Vec2(20.0f, -240.0f),
               Vec2(340.0f, 64.0f));
    engine::Button& ok = kit::MenuButton(ctx, res, "Ok", "Ok", Vec2(-230.0f, -360.0f), Vec2(400.0f, 100.0f));
    engine::Button& back =
        kit::MenuButton(ctx, res, "Back", "Back", Vec2(230.0f, -360.0f), Vec2(400.0f, 100.0f));
    ok.OnClick = [&menu] { menu.ResolutionOkClicked(); };
    back.OnClick = [&menu] { menu.BackButtonClicked(); };
    ok.Navigation = back.Navigation = engine::NavigationMode::Automatic;

    // The confirmation.
    engine::Image& verify = kit::Panel(ctx, root, "VerifyResolution", Vec2(1000.0f, 520.0f));
    kit::Label(ctx, verify, "Title", Localizer::GetString("KeepDisplayMode"), kit::kHeadingSize, Vec2(0.0f, 193.0f),
               Vec2(900.0f, 90.0f));
    kit::Label(ctx, verify, "Text", Localizer::GetString("KeepDisplayModeText"), 34, Vec2(0.0f, 70.0f),
               Vec2(900.0f, 120.0f));
    DoubleText& countdown =
        kit::Label(ctx, verify, "CountDown", "15", 80, Vec2(0.0f, -50.0f), Vec2(300.0f, 110.0f));
    countdown.Color = kit::kGold;
    engine::Button& keep =
        kit::MenuButton(ctx, verify, "Ok", "Keep", Vec2(0.0f, -175.0f), Vec2(400.0f, 100.0f));
    keep.OnClick = [&menu] { menu.CloseVerifyWindow(); };
    menu.VerifyResolution.Root = &verify;
    menu.VerifyResolution.CountDownText = &countdown;

    // Init comes after the last field is set, and the root is still active while it runs; hiding
    // it is the final step.
    menu.Init();
    root.SetActive(false);
    return menu;
}

}  // namespace sortie
