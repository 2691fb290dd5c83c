/*
 * Puts a name label and text field into an already built sign-in panel and adds a component that
 * polls for the back key. Enter saves the name through the dialog and moves the selection to one
 * of its buttons. The dialog's sign-in and sign-out buttons must be set before AddPilotName runs,
 * because the upward links are made at once.
 */
#include "content/screens/SignInLayout.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/gui/MenuInput.h"
#include "game/gui/SignInMenu.h"
#include "services/Localizer.h"
#include "services/PilotName.h"

namespace sortie {

namespace {

using engine::Vec2;

constexpr float kRowY = -45.0f;

class SignInDialogKeys : public engine::Component {
public:
    SignInMenu* Dialog = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    void Update() override {
        // The Shown test keeps a hidden dialog from reacting to a back press meant for another
        // screen.
        if (Dialog != nullptr && Dialog->Shown() && BackPressed(Input, Events, Dialog->Root))
            Dialog->CancelClicked();
    }
};

}  // namespace

void AddPilotName(const ScreenContext& ctx, engine::Widget& panel, SignInMenu& dialog) {
    // The label ends at x -150 and the field starts at -110, so right-aligned text sits close to
    // the field.
    DoubleText& label = kit::Label(ctx, panel, "PilotNameLabel", Localizer::GetString("PilotNameLabel"), 36,
                                   Vec2(-300.0f, kRowY), Vec2(300.0f, 80.0f));
    label.Front->Align = engine::TextAlign::Right;
    label.Back->Align = engine::TextAlign::Right;

    engine::TextField& field = panel.AddChild<engine::TextField>("PilotName");
    field.Size = Vec2(540.0f, 80.0f);
    field.AnchoredPosition = Vec2(160.0f, kRowY);
    field.MaxLength = PilotName::kMaxLength;
    kit::TextBoxLook(field);
    field.Label().SetFontSize(40);
    field.Navigation = engine::NavigationMode::Automatic;
    dialog.NameField = &field;
    dialog.Events = ctx.Events;

    // Enter keeps the name and moves on to the dialog's own button.
    field.OnSubmitted = [&dialog] {
        dialog.SaveName();
        // The buttons are looked up when Enter is pressed, so the test sees their state at that
        // moment. If both pass, the later one keeps the selection.
        for (engine::Widget* w : {dialog.SignInButton, dialog.SignOutButton}) {
            if (auto* button = dynamic_cast<engine::Selectable*>(w);
                button != nullptr && button->IsInteractable() && dialog.Events != nullptr)
                dialog.Events->SetSelected(button);
        }
    };
    // A missing button, or one that is not selectable, gives a null cast and is passed over.
    for (engine::Widget* w : {dialog.SignInButton, dialog.SignOutButton, panel.FindChild("Cancel")}) {
        if (auto* button = dynamic_cast<engine::Selectable*>(w))
            button->Up = &field;
    }

    SignInDialogKeys& keys = ctx.Scene.CreateObject("SignInDialogKeys").AddComponent<SignInDialogKeys>();
    keys.Dialog = &dialog;
    keys.Input = &ctx.Input;
    keys.Events = ctx.Events;
}

}  // namespace sortie
