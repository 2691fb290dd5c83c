#pragma once
// The end screen's "save replay": writes the running recording (the last flight with all before
// it) into the data folder's replays folder and says where it went, or why it did not.

#include <filesystem>

#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Button;
class Scene;
class Widget;
}  // namespace engine

// Lives beside the end screen; the message under the button is cleared each time the screen
// opens again, so it always speaks of this screen's flight.
class SaveReplayButton : public engine::Component {
public:
    // The button named "SaveReplay" under `screen`; none when the screen has no such button.
    static SaveReplayButton* Attach(engine::Scene& scene, engine::Widget& screen, std::filesystem::path folder);

    engine::Widget* Screen = nullptr;
    engine::Button* Button = nullptr;
    DoubleText Status;
    std::filesystem::path Folder;

    void Save();
    void Update() override;

private:
    bool wasShown = false;
};

}  // namespace sortie
