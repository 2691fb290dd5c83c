/*
 * Builds the panel where the player enters a cloud folder path, and links it with the settings
 * menu. The build function makes the widgets, hands their pointers to a CloudFolderScreen and
 * routes clicks to it, so the layout holds no behaviour of its own. The attach function adds the
 * button that swaps the settings for this panel, and the callback that swaps them back.
 */
#include "content/screens/CloudFolderLayout.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/gui/CloudFolderScreen.h"
#include "game/gui/MenuInput.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/TextWrap.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

constexpr float kWidth = 1360.0f;
// A path may be long; the field scrolls.
constexpr size_t kMaxPathLength = 1024;

engine::TextField& PathField(engine::Widget& panel) {
    engine::TextField& field = panel.AddChild<engine::TextField>("Path");
    field.Size = Vec2(kWidth, 84.0f);
    field.AnchoredPosition = Vec2(0.0f, 50.0f);
    field.MaxLength = kMaxPathLength;
    kit::TextBoxLook(field);
    field.Label().SetFontSize(38);
    return field;
}

}  // namespace

// The service pointer is only stored; nothing during the build calls it. The returned component
// belongs to a scene object, while its widgets hang under `layer`, so the two sit in separate
// trees joined by raw pointers.
CloudFolderScreen& BuildCloudFolderScreen(const ScreenContext& ctx, engine::Widget& layer,
                                          LocalGameService* service) {
    CloudFolderScreen& screen = ctx.Scene.CreateObject("CloudFolderScreen").AddComponent<CloudFolderScreen>();
    screen.Input = &ctx.Input;
    screen.Events = ctx.Events;
    screen.Service = service;
    engine::Widget& root = kit::Layer(layer, "CloudFolderScreen");
    screen.Root = &root;
    kit::Dimmer(root, "Dimmer");
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1560.0f, 820.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("CloudFolderTitle"), kit::kHeadingSize,
               Vec2(0.0f, 330.0f), Vec2(kWidth, 80.0f));
    screen.About = &kit::Label(ctx, panel, "About", Localizer::GetString("CloudFolderAbout"), 32,
                               Vec2(0.0f, 235.0f), Vec2(kWidth, 90.0f));
    WrapToBox(*screen.About);
    DoubleText& current = kit::Label(ctx, panel, "Current", "", 34, Vec2(0.0f, 145.0f), Vec2(kWidth, 50.0f));
    current.Color = kit::kGold;
    // The colour is changed after the label was made, so the label is refreshed to show it.
    current.UpdateUI();
    screen.Current = &current;

    engine::TextField& field = PathField(panel);
    screen.Field = &field;
    screen.Hint = &kit::Label(ctx, panel, "Hint", Localizer::GetString("CloudFolderHint"), 28,
                              Vec2(0.0f, -25.0f), Vec2(kWidth, 44.0f));
    WrapToBox(*screen.Hint);
    screen.Message = &kit::Label(ctx, panel, "Message", "", 32, Vec2(0.0f, -100.0f), Vec2(kWidth, 84.0f));
    DoubleText& note = kit::Label(ctx, panel, "SignInNote", Localizer::GetString("CloudFolderSignInNote"), 28,
                                  Vec2(0.0f, -175.0f), Vec2(kWidth, 44.0f));
    WrapToBox(note);
    screen.SignInNote = &note;

    // Buttons 460 wide placed 480 apart leave gaps of 20; the row takes 1420 of the panel's 1560.
    const Vec2 button(460.0f, 90.0f);
    screen.UseButton = &kit::MenuButton(ctx, panel, "Use", "CloudFolderUse", Vec2(-480.0f, -300.0f), button);
    screen.StopButton = &kit::MenuButton(ctx, panel, "Stop", "CloudFolderStop", Vec2(0.0f, -300.0f), button);
    screen.BackButton = &kit::MenuButton(ctx, panel, "Back", "Back", Vec2(480.0f, -300.0f), button);
    // The callbacks hold this plain pointer, so the screen must live as long as its buttons and
    // field can fire.
    CloudFolderScreen* s = &screen;
    screen.UseButton->OnClick = [s] { s->UseClicked(); };
    screen.StopButton->OnClick = [s] { s->StopClicked(); };
    screen.BackButton->OnClick = [s] { s->BackClicked(); };
    // Submitting the path does the same as pressing the Use button.
    field.OnSubmitted = [s] { s->UseClicked(); };

    // The pad: down from the field to the row, across the row, and up (or down) to the field.
    field.Navigation = engine::NavigationMode::Explicit;
    // Both directions enter the row at Use, so going up from Back and then down again lands on
    // Use, not on Back.
    field.Down = screen.UseButton;
    field.Up = screen.UseButton;
    kit::LinkRow({screen.UseButton, screen.StopButton, screen.BackButton});
    for (engine::Button* b : {screen.UseButton, screen.StopButton, screen.BackButton}) {
        b->Navigation = engine::NavigationMode::Explicit;
        b->Up = &field;
        b->Down = &field;
    }
    // Hidden last, once everything is built and linked; the panel stays out of sight until it is
    // opened.
    root.SetActive(false);
    return screen;
}

CloudFolderScreen& AttachCloudFolderScreen(const ScreenContext& ctx, engine::Widget& layer,
                                           SettingsMenu& menu, LocalGameService* service) {
    CloudFolderScreen& screen = BuildCloudFolderScreen(ctx, layer, service);
    // Without a settings root or its "Panel" child there is nowhere to put the opening button: the
    // screen is still built and returned, but `Closed` is not set here.
    engine::Widget* panel = menu.Root != nullptr ? menu.Root->FindChild("Panel") : nullptr;
    if (panel == nullptr)
        return screen;
    // The top right corner, across from the rank insignia.
    engine::Button& open = kit::MenuButton(ctx, *panel, "CloudFolder", "CloudFolderTitle",
                                           Vec2(600.0f, 300.0f), Vec2(420.0f, 90.0f));
    open.Navigation = engine::NavigationMode::Automatic;
    SettingsMenu* settings = &menu;
    CloudFolderScreen* cloud = &screen;
    // Copied out of `ctx` because the callback below runs after this function has returned and
    // must not refer to the parameter.
    engine::EventSystem* events = ctx.Events;
    open.OnClick = [settings, cloud] {
        settings->Hide();
        cloud->Show();
    };
    // The settings are shown before the selection moves, as the selected button sits inside their
    // panel; the pad thus resumes on the button that opened the screen.
    screen.Closed = [settings, events, button = &open] {
        settings->Show();
        SelectForPad(events, button);
    };
    return screen;
}

}  // namespace sortie
