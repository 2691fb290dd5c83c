#pragma once
// A selectable that runs a callback when clicked, tapped or submitted.

#include <functional>

#include "engine/ui/Selectable.h"

namespace sortie::engine {

class Button : public Selectable {
public:
    explicit Button(std::string name = {});

    std::function<void()> OnClick;

    // Runs OnClick when interactable. The callback may destroy this button.
    void Click();

    void OnSubmit() override { Click(); }
    void OnPointerClick() override { Click(); }
};

}  // namespace sortie::engine
