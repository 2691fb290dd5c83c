#pragma once
// Plays a list of mouse clicks on named interface controls, for scripted runs of the game.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class Canvas;
class Input;
class Widget;
}  // namespace engine

// Waits for each control to show, then moves the mouse to its centre, presses and releases it
// over the next steps and pauses half a second before the next. A name may be a path "a/b": the
// control b inside a. Only shown controls that take clicks count.
class ClickPath : public engine::Component {
public:
    static constexpr int kPauseSteps = 150;

    ClickPath(engine::Input& input, engine::Canvas& canvas, std::vector<std::string> names);

    // "a,b,c" into its names (empty ones dropped).
    static std::vector<std::string> Split(const std::string& list);
    // The first shown click target under root whose name and ancestors match the path, or nullptr.
    static engine::Widget* FindShown(engine::Widget& root, const std::string& path);

    void Update() override;
    bool Done() const { return next >= names.size(); }
    size_t Clicked() const { return next; }

private:
    engine::Input& input;
    engine::Canvas& canvas;
    std::vector<std::string> names;
    size_t next = 0;
    int phase = 0;
    int wait = kPauseSteps;
};

}  // namespace sortie
