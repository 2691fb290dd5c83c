#pragma once
// The list of display modes the platform offers, with the stored one highlighted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"

namespace sortie {

namespace engine {
class Button;
class Image;
class ScrollArea;
class Widget;
}  // namespace engine

class DoubleText;
class ResolutionPanel;
struct Resolution;

// One entry of the list.
class ResOption {
public:
    engine::Widget* Root = nullptr;
    engine::Image* Bg = nullptr;
    engine::Button* Button = nullptr;
    DoubleText* Text = nullptr;
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    sortie::ResolutionPanel* ResolutionPanel = nullptr;

    bool Highlighted() const { return highlighted; }
    void SetSelected();
    void SetDeselected();
    void SetText(const std::string& v);
    void OnClicked();
    // The entry became the pad's selection: the list scrolls to it.
    void OnSelected();

private:
    bool highlighted = false;
};

// Builds the entries and keeps the highlighted one.
class ResolutionPanel {
public:
    // Builds the widgets of one entry under `parent`.
    using OptionTemplate = std::function<std::unique_ptr<ResOption>(engine::Widget& parent)>;

    OptionTemplate ResOptionTemplate;
    // When positive the entries are stacked from the container's top, each this tall, and the
    // container grows to hold them.
    float RowHeight = 0.0f;
    // The list's container (the scroll area's content).
    engine::Widget* Panel = nullptr;
    engine::ScrollArea* Scroll = nullptr;
    // Shown while the platform offers no mode at all.
    engine::Widget* EmptyText = nullptr;
    std::vector<std::unique_ptr<ResOption>> Options;
    ResOption* SelectedOption = nullptr;

    // The text form of a mode, "1920 x 1080 @ 60 Hz".
    static std::string TextOf(const engine::DisplayMode& mode);

    void InitOptions(const std::vector<engine::DisplayMode>& modes, const Resolution& stored);
    void SelectOption(ResOption& option);
    void ScrollToOption(ResOption& option);
};

}  // namespace sortie
