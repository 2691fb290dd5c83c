/*
 * Shows or hides a screen through its root widget's active flag; without a root, both calls do
 * nothing.
 */
#include "game/gui/Screen.h"

#include "engine/ui/Widget.h"

namespace sortie {

Screen::~Screen() = default;

void Screen::Show() {
    if (Root != nullptr)
        Root->SetActive(true);
}

void Screen::Hide() {
    if (Root != nullptr)
        Root->SetActive(false);
}

bool Screen::Shown() const {
    return Root != nullptr && Root->ActiveSelf();
}

void Screen::OnPersistantStateChanged(const PersistantState&) {}

}  // namespace sortie
