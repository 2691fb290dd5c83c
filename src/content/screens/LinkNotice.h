#pragma once
// The notice that shows a web address the game sent to the browser, or could not.

#include <string>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Input;
class Selectable;
class Widget;
}  // namespace engine

struct ScreenContext;

// A modal dialog: OK, Escape or the pad's B closes it.
class LinkNotice : public engine::Component, public Screen {
public:
    DoubleText Message;
    DoubleText Address;
    engine::Button* OkButton = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    // Shows `url`, saying whether a browser took it.
    void Present(const std::string& url, bool opened);
    const std::string& ShownAddress() const { return Address.Text; }
    void Close();
    void Update() override;

private:
    engine::Selectable* selectedBefore = nullptr;
};

// Builds the notice, hidden, over everything under `layer` (the top layer).
LinkNotice& BuildLinkNotice(const ScreenContext& ctx, engine::Widget& layer);

}  // namespace sortie
