/*
 * Builds the main menu with its button column, corner buttons and five dialogs: credits, old
 * version, quit, and two for signing in. Widgets are made first and their pointers stored in the
 * menu, which then decides what to show. The sign-in logic and the website link live in a second
 * component on the same scene object, so the callbacks can refer to them after the builder
 * returns. Pad links are set by hand beside each group. Bind runs last, when the menu's fields are
 * filled.
 */
#include "content/screens/MainMenuLayout.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/SignInLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SignInMenu.h"
#include "game/gui/SignInMenuAlt.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/LinkOpener.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

constexpr const char* kWebsite = "https://sortie-game.example.org";

// Components owning the two dialogs' logic next to the menu.
class SignInDialogs : public engine::Component {
public:
    // Held by value: the menu and the button callbacks keep pointers and references to these
    // members, which stay valid as long as the component does.
    SignInMenu GameService;
    SignInMenuAlt AltService;
    LinkOpener Website;
};

// Makes a hidden dialog with a title and, if `textKey` is given, a text. Callers add their buttons
// to the child named "Panel", which they look up by that name and use without a null check, so the
// name must stay.
engine::Widget& Dialog(const ScreenContext& ctx, engine::Widget& layer, const char* name,
                       const char* titleKey, const char* textKey, Vec2 size) {
    engine::Widget& root = kit::DialogLayer(layer, name);
    engine::Image& panel = kit::Panel(ctx, root, "Panel", size);
    // Title and text follow the panel's height and always keep 8 units between their boxes. At a
    // height of 700 the title spans 238 to 328 and the text -150 to 230.
    kit::Label(ctx, panel, "Title", Localizer::GetString(titleKey), kit::kHeadingSize,
               Vec2(0.0f, size.y * 0.5f - 67.0f), Vec2(size.x - 60.0f, 90.0f));
    // The two sign-in dialogs pass null, because each brings two texts of its own.
    if (textKey != nullptr)
        kit::Label(ctx, panel, "Text", Localizer::GetString(textKey), 38, Vec2(0.0f, 40.0f),
                   Vec2(size.x - 80.0f, size.y - 320.0f));
    root.SetActive(false);
    return root;
}

}  // namespace

// Unlike the dialogs in it, the menu's root is left active. `service` is only passed on to the two
// sign-in objects.
MainMenu& BuildMainMenu(const ScreenContext& ctx, engine::Widget& layer, IGameService* service) {
    engine::SceneObject& object = ctx.Scene.CreateObject("MainMenu");
    MainMenu& menu = object.AddComponent<MainMenu>();
    SignInDialogs& dialogs = object.AddComponent<SignInDialogs>();
    menu.GuiHandler = &ctx.Gui;
    menu.Input = &ctx.Input;
    menu.Events = ctx.Events;

    engine::Widget& root = layer.AddChild<engine::Widget>("MainMenu");
    root.Stretch();
    menu.Root = &root;

    DoubleText& title = kit::Label(ctx, root, "Title", Localizer::GetString("MenuTitle"), 150,
                                   Vec2(0.0f, 330.0f), Vec2(1400.0f, 200.0f));
    title.Color = kit::kGold;
    title.Shift = 6;
    // Colour and shift were changed after the label was made, so it has to be refreshed.
    title.UpdateUI();
    kit::Label(ctx, root, "Subtitle", Localizer::GetString("MenuSubtitle"), 44, Vec2(0.0f, 215.0f),
               Vec2(1400.0f, 70.0f));

    engine::Widget& column = root.AddChild<engine::Widget>("Buttons");
    column.Size = Vec2(480.0f, 620.0f);
    column.AnchoredPosition = Vec2(0.0f, -150.0f);
    menu.PlayButton = &kit::MenuButton(ctx, column, "Play", "MenuPlay", Vec2(0.0f, 250.0f));
    menu.AircraftButton = &kit::MenuButton(ctx, column, "Aircraft", "MenuAircraft", Vec2(0.0f, 125.0f));
    // The settings button is kept in the field UpgradeButton; look there for it, not for a field
    // named after settings.
    menu.UpgradeButton = &kit::MenuButton(ctx, column, "Settings", "MenuSettings", Vec2(0.0f, 0.0f));
    menu.CreditsButton = &kit::MenuButton(ctx, column, "Credits", "MenuCredits", Vec2(0.0f, -125.0f));
    // Last in the column and in the quieter colour; it asks before the game ends.
    menu.ExitButton = &kit::MenuButton(ctx, column, "Quit", "MenuQuit", Vec2(0.0f, -250.0f));
    // Applied over the look MenuButton has already given, so it must come second.
    kit::ButtonLook(*menu.ExitButton, kit::kButtonGrey);

    // Corner buttons: sign-in on the left, the two links on the right.
    engine::Widget& corner = root.AddChild<engine::Widget>("Corner");
    // Anchors and pivot are all at the bottom left, so the position is a plain margin of 30 from
    // both edges at any screen width. The links below mirror this at the bottom right, with -30
    // across.
    corner.SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
    corner.Pivot = Vec2(0.0f, 0.0f);
    corner.Size = Vec2(260.0f, 130.0f);
    corner.AnchoredPosition = Vec2(30.0f, 30.0f);
    // This button and the next take the same spot. The pad links below lead only to this one.
    menu.GameServiceButton =
        &kit::MenuButton(ctx, corner, "SignIn", "MenuSignIn", Vec2(0.0f, 0.0f), Vec2(250.0f, 90.0f));
    menu.AltServiceButton =
        &kit::MenuButton(ctx, corner, "AltSignIn", "MenuSignIn", Vec2(0.0f, 0.0f), Vec2(250.0f, 90.0f));
    engine::Widget& links = root.AddChild<engine::Widget>("Links");
    links.SetAnchors(Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f));
    links.Pivot = Vec2(1.0f, 0.0f);
    links.Size = Vec2(520.0f, 130.0f);
    links.AnchoredPosition = Vec2(-30.0f, 30.0f);
    engine::Button& community =
        kit::MenuButton(ctx, links, "Community", "MenuCommunity", Vec2(-130.0f, 0.0f), Vec2(250.0f, 90.0f));
    engine::Button& privacy =
        kit::MenuButton(ctx, links, "Privacy", "MenuPrivacy", Vec2(130.0f, 0.0f), Vec2(250.0f, 90.0f));
    community.OnClick = [&menu] { menu.SocialButtonClicked(); };
    privacy.OnClick = [&menu] { menu.PrivacyPolicyClicked(); };

    // The corner button ends the column, so the pad gets from Quit down to sign-in, and from there
    // right to the two links.
    kit::LinkColumn({menu.PlayButton, menu.AircraftButton, menu.UpgradeButton, menu.CreditsButton,
                     menu.ExitButton, menu.GameServiceButton});
    menu.GameServiceButton->Right = &community;
    community.Left = menu.GameServiceButton;
    community.Right = &privacy;
    privacy.Left = &community;
    // Both links lead back up to Quit, the lowest button of the column.
    community.Up = privacy.Up = menu.ExitButton;

    // Credits.
    engine::Widget& credits =
        Dialog(ctx, root, "Credits", "MenuCredits", "CreditsText", Vec2(1100.0f, 700.0f));
    menu.CreditsDialog = &credits;
    menu.CloseCreditsButton = &kit::MenuButton(ctx, *credits.FindChild("Panel"), "Close", "Close",
                                               Vec2(230.0f, -260.0f), Vec2(400.0f, 110.0f));
    engine::Button& website = kit::MenuButton(ctx, *credits.FindChild("Panel"), "Website", "MenuWebsite",
                                              Vec2(-230.0f, -260.0f), Vec2(400.0f, 110.0f));
    dialogs.Website.Url = kWebsite;
    // Looks at the menu's OpenUrl when clicked, not now, so it may be set after the menu is built.
    // The result says whether a handler was there to take the address, not whether a browser
    // opened it.
    dialogs.Website.OpenUrl = [&menu](const std::string& url) {
        if (menu.OpenUrl)
            menu.OpenUrl(url);
        return static_cast<bool>(menu.OpenUrl);
    };
    website.OnClick = [&dialogs] { dialogs.Website.OnClick(); };
    // Website comes first because it is on the left, at -230, with Close at 230.
    kit::LinkRow({&website, menu.CloseCreditsButton});

    // Old version.
    engine::Widget& old =
        Dialog(ctx, root, "OldVersion", "OldVersionTitle", "OldVersionText", Vec2(1100.0f, 600.0f));
    menu.OldVersionDialog = &old;
    engine::Button& oldOk = kit::MenuButton(ctx, *old.FindChild("Panel"), "Ok", "Ok", Vec2(0.0f, -210.0f));
    oldOk.OnClick = [&menu] { menu.CloseOldVersionDialog(); };

    // The question before quitting; Escape or the pad's B says no.
    engine::Widget& quit = Dialog(ctx, root, "QuitDialog", "QuitTitle", "QuitText", Vec2(1000.0f, 480.0f));
    menu.QuitDialog = &quit;
    engine::Widget& quitPanel = *quit.FindChild("Panel");
    engine::Button& quitOk =
        kit::MenuButton(ctx, quitPanel, "Ok", "QuitConfirm", Vec2(-230.0f, -150.0f), Vec2(400.0f, 100.0f));
    engine::Button& quitCancel =
        kit::MenuButton(ctx, quitPanel, "Cancel", "Cancel", Vec2(230.0f, -150.0f), Vec2(400.0f, 100.0f));
    kit::ButtonLook(quitCancel, kit::kButtonGrey);
    quitOk.OnClick = [&menu] { menu.ConfirmQuit(); };
    quitCancel.OnClick = [&menu] { menu.CancelQuit(); };
    // Left and right only: the pad stays inside the question.
    kit::LinkRow({&quitOk, &quitCancel});
    // The menu gets the button that says no, while the confirming one is reachable only through
    // its link and callback.
    menu.QuitCancelButton = &quitCancel;

    // The game service's sign-in.
    SignInMenu& signIn = dialogs.GameService;
    signIn.MainMenu = &menu;
    signIn.Service = service;
    engine::Widget& signInRoot =
        Dialog(ctx, root, "SignInDialog", "SignInTitle", nullptr, Vec2(1000.0f, 560.0f));
    engine::Widget& signInPanel = *signInRoot.FindChild("Panel");
    signIn.Root = &signInRoot;
    // Only the label's root widget is kept, since the words never change here, just which text is
    // visible. Both texts share one place. They end at y 30 and the buttons begin at -140, which
    // leaves a band free between them.
    signIn.SignInText = kit::Label(ctx, signInPanel, "SignInText", Localizer::GetString("SignInText"), 38,
                                   Vec2(0.0f, 95.0f), Vec2(900.0f, 130.0f))
                            .Root;
    signIn.SignOutText = kit::Label(ctx, signInPanel, "SignOutText", Localizer::GetString("SignOutText"), 38,
                                    Vec2(0.0f, 95.0f), Vec2(900.0f, 130.0f))
                             .Root;
    // Sign-in and sign-out occupy the same place, as two states of one button.
    engine::Button& signInButton = kit::MenuButton(ctx, signInPanel, "SignIn", "MenuSignIn",
                                                   Vec2(-230.0f, -190.0f), Vec2(400.0f, 100.0f));
    engine::Button& signOutButton = kit::MenuButton(ctx, signInPanel, "SignOut", "MenuSignOut",
                                                    Vec2(-230.0f, -190.0f), Vec2(400.0f, 100.0f));
    engine::Button& cancel =
        kit::MenuButton(ctx, signInPanel, "Cancel", "Cancel", Vec2(230.0f, -190.0f), Vec2(400.0f, 100.0f));
    signIn.SignInButton = &signInButton;
    signIn.SignOutButton = &signOutButton;
    signInButton.OnClick = [&signIn] { signIn.SignInClicked(); };
    signOutButton.OnClick = [&signIn] { signIn.SignOutClicked(); };
    cancel.OnClick = [&signIn] { signIn.CancelClicked(); };
    kit::LinkRow({&signInButton, &cancel});
    // Sign-out is not part of the row, because it takes sign-in's place. Both its sides lead to
    // Cancel, the one other button beside it.
    signOutButton.Left = signOutButton.Right = &cancel;
    menu.SignInMenuGameService = &signIn;
    // Called once the panel, texts and buttons are in place, as it is given both the panel and the
    // filled sign-in object.
    AddPilotName(ctx, signInPanel, signIn);

    // The other platform's dialog, never offered here but kept whole.
    SignInMenuAlt& alt = dialogs.AltService;
    alt.MainMenu = &menu;
    alt.Service = service;
    engine::Widget& altRoot =
        Dialog(ctx, root, "AltSignInDialog", "SignInTitle", nullptr, Vec2(1000.0f, 560.0f));
    engine::Widget& altPanel = *altRoot.FindChild("Panel");
    alt.Root = &altRoot;
    // These texts are 200 high around y 50, taller than in the dialog above, and reach down to
    // -50.
    alt.SignInText = kit::Label(ctx, altPanel, "SignInText", Localizer::GetString("SignInText"), 38,
                                Vec2(0.0f, 50.0f), Vec2(900.0f, 200.0f))
                         .Root;
    alt.SignOutText = kit::Label(ctx, altPanel, "SignOutText", Localizer::GetString("SignOutText"), 38,
                                 Vec2(0.0f, 50.0f), Vec2(900.0f, 200.0f))
                          .Root;
    engine::Button& altSignIn =
        kit::MenuButton(ctx, altPanel, "SignIn", "MenuSignIn", Vec2(-230.0f, -190.0f), Vec2(400.0f, 100.0f));
    engine::Button& altCancel =
        kit::MenuButton(ctx, altPanel, "Cancel", "Cancel", Vec2(230.0f, -190.0f), Vec2(400.0f, 100.0f));
    // This dialog has a single action button: no sign-out button is made, though it has a text for
    // each state.
    alt.SignInButton = &altSignIn;
    altSignIn.OnClick = [&alt] { alt.SignInClicked(); };
    altCancel.OnClick = [&alt] { alt.CancelClicked(); };
    menu.SignInMenuAltService = &alt;

    // Holds the buttons outside the dialogs together with the five dialog roots, not the buttons
    // inside them. A dialog is listed by the root that Dialog returned.
    menu.GuiBoxes = {menu.PlayButton,
                     menu.AircraftButton,
                     menu.UpgradeButton,
                     menu.CreditsButton,
                     menu.ExitButton,
                     menu.GameServiceButton,
                     &community,
                     &privacy,
                     &credits,
                     &old,
                     &signInRoot,
                     &altRoot,
                     &quit};
    // Play, Aircraft, Settings, Credits, Quit and the two sign-in buttons get no OnClick in this
    // function, nor does the credits' Close. Bind therefore has to come after their pointers are
    // stored.
    menu.Bind();
    return menu;
}

}  // namespace sortie
