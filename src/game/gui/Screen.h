#pragma once
// A menu screen the interface handler shows and hides, rooted at one widget.

namespace sortie {

namespace engine {
class Widget;
}

struct PersistantState;

// Shown means its root widget is active; a screen without a root is never shown.
class Screen {
public:
    virtual ~Screen();

    engine::Widget* Root = nullptr;

    virtual void Show();
    virtual void Hide();
    bool Shown() const;
    // The live record changed (stars spent, a cloud copy loaded, a setting saved).
    virtual void OnPersistantStateChanged(const PersistantState& state);
};

}  // namespace sortie
