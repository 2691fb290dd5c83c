/*
 * Lets the player rebind each game action by waiting for the next key or pad button. BeginCapture
 * stores the action, kind and slot and takes the menu selection away; Update then watches the
 * input until it binds, clears, cancels or times out, and EndCapture gives the selection back.
 * Binding, clearing and resetting all go through Apply, which tries the change on a copy of the
 * bindings and stores it only if it is accepted. The outcome is shown through Say, and Refresh
 * redraws the rows from the stored bindings.
 */
#include "game/gui/ControlsScreen.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/gui/MenuInput.h"
#include "game/input/IGamePadController.h"
#include "game/hud/DoubleText.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

// Holds the default bindings, not empty ones. It lives at namespace scope because Bindings()
// returns a reference to it when there is no store.
const ControlBindings kNoBindings = ControlBindings::Defaults();

}  // namespace

std::string ControlsScreen::ActionLabel(GameAction action) {
    return Localizer::GetString("Action_" + std::string(ActionName(action)));
}

const ControlBindings& ControlsScreen::Bindings() const {
    return Preferences != nullptr ? Preferences->Get().Controls : kNoBindings;
}

void ControlsScreen::Show() {
    Screen::Show();
    // A capture left over from an earlier showing must not take the first input now. The message
    // is cleared before Refresh, because Refresh writes it to the widget again.
    capturing = Capturing::Nothing;
    message.clear();
    Refresh();
    SelectForPad(Events, Rows[0].Keys[0]);
}

void ControlsScreen::Hide() {
    capturing = Capturing::Nothing;
    Screen::Hide();
}

void ControlsScreen::Update() {
    if (!Shown() || Input == nullptr)
        return;
    if (capturing == Capturing::Nothing) {
        // The release of the Escape that cancelled a capture does not leave the screen too.
        if (swallowEscape && !Input->GetKey(engine::Key::Escape)) {
            swallowEscape = false;
            if (Input->GetKeyUp(engine::Key::Escape))
                return;
        }
        if (BackPressed(Input, Events, Root))
            BackClicked();
        return;
    }
    // The click or the pad's A that began the capture is still in this step: skip it.
    if (captureSteps++ == 0)
        return;
    // The counter is already raised here: the first step makes it 1 and is skipped, steps 2 to
    // 1500 accept input, and step 1501 times out. Only a cancel by Escape sets swallowEscape, as a
    // timeout has no key release to ignore.
    if (Input->GetKeyDown(engine::Key::Escape) || captureSteps > kCaptureSteps) {
        swallowEscape = Input->GetKeyDown(engine::Key::Escape);
        CancelCapture();
        return;
    }
    // Tested before the general key lookup, so a capture can't bind Backspace or Delete to an
    // action. They also work while a pad button is awaited, and then empty the pad slot.
    if (Input->GetKeyDown(engine::Key::Backspace) || Input->GetKeyDown(engine::Key::Delete)) {
        const GameAction action = captureAction;
        const Capturing kind = capturing;
        // The kind was copied above because EndCapture resets it to Nothing, and Clear does
        // nothing for that kind. captureSlot is left alone by EndCapture, so it can still be read
        // afterwards.
        EndCapture();
        Clear(action, kind, captureSlot);
        return;
    }
    if (capturing == Capturing::Key) {
        if (const std::optional<KeyInput> key = ControlBindings::PressedKeyInput(*Input)) {
            const GameAction action = captureAction;
            // Ending the capture first restores the selection before BindKey reports its result.
            // With no key pressed this is not reached and the wait goes on.
            EndCapture();
            BindKey(action, captureSlot, *key);
        }
    } else if (const std::optional<engine::PadButton> button = ControlBindings::PressedPadButton(*Input)) {
        const GameAction action = captureAction;
        EndCapture();
        BindPad(action, captureSlot, *button);
    }
}

void ControlsScreen::BeginCapture(GameAction action, Capturing kind, int slot) {
    if (kind == Capturing::Nothing)
        return;
    capturing = kind;
    captureAction = action;
    captureSlot = slot;
    // Starting from zero makes Update skip one step and gives each capture its full waiting time.
    captureSteps = 0;
    // No selection while waiting, so the pad's A or Enter is taken as the new input instead of
    // pressing a button.
    if (Events != nullptr) {
        selectedBefore = Events->Selected();
        Events->SetSelected(nullptr);
    }
    Say(Localizer::GetString(kind == Capturing::Key ? "ControlsPressKey" : "ControlsPressPad") + " " +
        ActionLabel(action));
}

void ControlsScreen::EndCapture() {
    // A B taken as the new pad button is not also the menus' "back".
    if (capturing == Capturing::Pad && GameCore::ChosenGamePadController != nullptr)
        GameCore::ChosenGamePadController->PopB();
    // Cleared only after the pad check above, which depends on the kind of capture that is ending.
    capturing = Capturing::Nothing;
    if (Events != nullptr && selectedBefore != nullptr)
        Events->SetSelected(selectedBefore);
    // Forgotten once restored, so a later EndCapture without a capture, as from BackClicked,
    // leaves the current selection as it is.
    selectedBefore = nullptr;
}

void ControlsScreen::CancelCapture() {
    EndCapture();
    Say("");
}

bool ControlsScreen::Apply(const std::function<BindResult(ControlBindings&)>& change) {
    if (Preferences == nullptr)
        return false;
    // The change works on a copy, so a refusal part-way through leaves the stored bindings
    // untouched.
    ControlBindings next = Preferences->Get().Controls;
    const BindResult result = change(next);
    if (result != BindResult::Done) {
        SayRefusal(result);
        return false;
    }
    if (!Preferences->Change([&next](sortie::Preferences& p) { p.Controls = next; }))
        Say(Preferences->LastError());
    Refresh();
    return true;
}

void ControlsScreen::BindKey(GameAction action, int slot, KeyInput input) {
    // Looked up before the change, because afterwards the input may already belong to the new
    // action and the previous owner could not be named.
    const std::optional<GameAction> owner = Bindings().ActionOfKey(input);
    if (!Apply([&](ControlBindings& b) { return b.BindKey(action, slot, input); }))
        return;
    // Moving a key between slots of the same action is no conflict, so it gives no "taken from"
    // message.
    if (owner && *owner != action)
        Say(input.DisplayName() + " " + Localizer::GetString("ControlsTakenFrom") + " " + ActionLabel(*owner));
    else
        Say("");
}

void ControlsScreen::BindPad(GameAction action, int slot, engine::PadButton button) {
    const std::optional<GameAction> owner = Bindings().ActionOfPad(button);
    if (!Apply([&](ControlBindings& b) { return b.BindPad(action, slot, button); }))
        return;
    if (owner && *owner != action)
        Say(PadButtonDisplayName(button) + " " + Localizer::GetString("ControlsTakenFrom") + " " +
            ActionLabel(*owner));
    else
        Say("");
}

// A kind of Nothing falls through both branches and changes nothing. A refused clear keeps the
// reason that Apply has shown.
void ControlsScreen::Clear(GameAction action, Capturing kind, int slot) {
    if (kind == Capturing::Key) {
        if (Apply([&](ControlBindings& b) { return b.ClearKey(action, slot); }))
            Say("");
    } else if (kind == Capturing::Pad) {
        if (Apply([&](ControlBindings& b) { return b.ClearPad(action, slot); }))
            Say("");
    }
}

void ControlsScreen::ResetAction(GameAction action) {
    // ResetAction gives no result to pass on, so the lambda reports Done and Apply never treats a
    // reset as refused.
    if (Apply([action](ControlBindings& b) {
            b.ResetAction(action);
            return BindResult::Done;
        }))
        Say("");
}

void ControlsScreen::ResetAll() {
    if (Apply([](ControlBindings& b) {
            b.ResetAll();
            return BindResult::Done;
        }))
        Say("");
}

void ControlsScreen::BackClicked() {
    // Cancelling before hiding matters: Hide only resets the capture kind, while CancelCapture
    // also restores the selection and wipes the prompt.
    CancelCapture();
    Hide();
    if (Closed)
        Closed();
}

void ControlsScreen::SayRefusal(BindResult result) {
    switch (result) {
        case BindResult::LastPauseBinding:
            Say(Localizer::GetString("ControlsLastPause"));
            break;
        case BindResult::Reserved:
            Say(Localizer::GetString("ControlsReserved"));
            break;
        // Every other refusal shares the general "invalid" text, including a BindResult added
        // later without its own case.
        default:
            Say(Localizer::GetString("ControlsInvalid"));
            break;
    }
}

void ControlsScreen::Say(std::string text) {
    // Stored even when there is no Message widget, so LastMessage() still reports it and Refresh
    // can show it again.
    message = std::move(text);
    if (Message != nullptr)
        Message->SetText(message);
}

void ControlsScreen::Refresh() {
    const ControlBindings& bindings = Bindings();
    for (int i = 0; i < kGameActionCount; ++i) {
        // The loop index doubles as the action and the row number, so GameAction values must run
        // from 0 to kGameActionCount - 1 without gaps, and Rows must be filled in that order.
        const auto action = static_cast<GameAction>(i);
        Row& row = Rows[static_cast<size_t>(i)];
        if (row.Name != nullptr)
            row.Name->SetText(ActionLabel(action));
        for (int s = 0; s < ControlBindings::kKeySlots; ++s) {
            DoubleText* text = row.KeyTexts[static_cast<size_t>(s)];
            if (text == nullptr)
                continue;
            const std::string name = bindings.Keys(action)[static_cast<size_t>(s)].DisplayName();
            // An unused slot has an empty display name and is drawn as a dash.
            text->SetText(name.empty() ? "-" : name);
        }
        for (int s = 0; s < ControlBindings::kPadSlots; ++s) {
            DoubleText* text = row.PadTexts[static_cast<size_t>(s)];
            if (text == nullptr)
                continue;
            const auto& pad = bindings.Pad(action)[static_cast<size_t>(s)];
            text->SetText(pad ? PadButtonDisplayName(*pad) : "-");
        }
    }
    if (Message != nullptr)
        Message->SetText(message);
}

}  // namespace sortie
