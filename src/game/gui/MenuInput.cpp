#include "game/gui/MenuInput.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameCore.h"
#include "game/input/IGamePadController.h"
#include "services/LocalAdService.h"

namespace sortie {

bool BackPressed(const engine::Input* input) {
    // The card is modal: the pad's B stays for it too, which takes it at its next pump.
    if (LocalAdService::TakeBack(input))
        return false;
    // On release: the main menu asks before quitting on Escape's release, so a press that
    // leaves a screen for the main menu must be spent by then.
    // One release is one back action, as one push of the pad's B is, whichever screen asks first.
    if (input != nullptr && input->TakeKeyUp(engine::Key::Escape))
        return true;
    IGamePadController* pad = GameCore::ChosenGamePadController;
    return pad != nullptr && pad->PopB();
}

bool BackPressed(const engine::Input* input, const engine::EventSystem* events, const engine::Widget* owner) {
    // The sponsor break's card is such a dialog; it takes its back action here.
    if (LocalAdService::TakeBack(input))
        return false;
    if (events != nullptr && owner != nullptr && events->Blocked(*owner))
        return false;
    return BackPressed(input);
}

void SelectForPad(engine::EventSystem* events, engine::Selectable* button) {
    if (events == nullptr)
        return;
    events->SetSelected(GameCore::HasGamePad ? button : nullptr);
}

}  // namespace sortie
