/*
 * Passes the dialog's answer to Handler, treating the back action as Cancel; neither answer hides
 * the dialog here.
 */
#include "game/gui/OkCancelDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/gui/MenuInput.h"
#include "game/hud/DoubleText.h"

namespace sortie {

OkCancelHandler::~OkCancelHandler() = default;

void OkCancelDialog::Show() {
    Screen::Show();
    SelectForPad(Events, CancelButton);
}

void OkCancelDialog::OkClicked() {
    if (Handler != nullptr)
        Handler->HandleOk();
}

void OkCancelDialog::CancelClicked() {
    if (Handler != nullptr)
        Handler->HandleCancel();
}

void OkCancelDialog::SetText(const std::string& text) {
    if (Details != nullptr)
        Details->SetText(text);
}

void OkCancelDialog::Update() {
    // Root as owner leaves the back action alone while a modal dialog outside this one is open.
    if (Shown() && Root->ActiveInHierarchy() && BackPressed(Input, Events, Root))
        CancelClicked();
}

}  // namespace sortie
