#pragma once
// The headless engine loop: fixed steps of input, game step, component updates and deferred
// destroys, and the frame's draw list. The SDL backend and tests drive the same loop.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/time/ClockService.h"
#include "engine/time/FrameClock.h"

namespace sortie::engine {

// What a draw collector gets for one frame.
struct DrawContext {
    const Camera& Cam;
    RectF Viewport;  // the 16:9 pixel rectangle the world is drawn into
    int WindowWidth;
    int WindowHeight;
};

// Owns the scene, input, frame clock and camera; the clock service is the program's.
class Engine {
public:
    using DrawCollector = std::function<void(const DrawContext&, DrawList&)>;
    using CollectorId = int;

    explicit Engine(ClockService& clock);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& GetScene() { return scene; }
    Input& GetInput() { return input; }
    FrameClock& GetFrameClock() { return frameClock; }
    Camera& GetCamera() { return camera; }
    ClockService& GetClockService() { return clock; }

    // The game core's frame step, run before the component updates of every step.
    void SetStepCallback(std::function<void()> callback) { stepCallback = std::move(callback); }

    // One step: this step's input edges, the step callback, every component update, the
    // deferred destroys, the end of the input step, then the clocks move by one step.
    void Step();
    // Runs the steps that `realSeconds` of real time asks for (at most 30); returns how many.
    int Advance(double realSeconds);
    void RunSteps(int64_t steps);

    // Collectors run after the sprites, in the order they were added (particles, interface).
    CollectorId AddDrawCollector(DrawCollector collector);
    void RemoveDrawCollector(CollectorId id);
    // Clears `out`, collects every sprite of the scene and every collector's quads, and sorts.
    void BuildDrawList(DrawList& out, int windowW, int windowH);

private:
    ClockService& clock;
    FrameClock frameClock;
    Camera camera;
    Input input;
    // After Input: components may still read input in OnDestroy when the scene goes.
    Scene scene;
    std::function<void()> stepCallback;
    std::vector<std::pair<CollectorId, DrawCollector>> collectors;
    CollectorId nextCollectorId = 1;
};

}  // namespace sortie::engine
