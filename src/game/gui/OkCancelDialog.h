#pragma once
// The generic OK/Cancel confirmation and the handler it reports to.

#include <string>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Input;
}  // namespace engine

class DoubleText;

// Receives the dialog's answer; both answers do nothing unless overridden.
class OkCancelHandler {
public:
    virtual ~OkCancelHandler();
    virtual void HandleOk() {}
    virtual void HandleCancel() {}
};

// Escape or the pad's B answers Cancel while the dialog shows.
class OkCancelDialog : public engine::Component, public Screen {
public:
    OkCancelHandler* Handler = nullptr;
    DoubleText* Details = nullptr;
    engine::Button* CancelButton = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    void Show() override;
    void OkClicked();
    void CancelClicked();
    void SetText(const std::string& text);
    void Update() override;
};

}  // namespace sortie
