/*
 * Runs the game in fixed steps and gathers what one frame draws. Advance and RunSteps both come
 * down to Step, so a step does the same work whichever of them drives it. BuildDrawList runs no
 * step itself, so drawing and stepping can go at different rates.
 */
#include "engine/app/Engine.h"

#include <algorithm>

namespace sortie::engine {

Engine::Engine(ClockService& clockService) : clock(clockService) {}

void Engine::Step() {
    input.BeginStep(frameClock.DeltaTime());
    if (stepCallback) stepCallback();
    scene.UpdateAll();
    scene.FlushDestroyed();
    input.EndStep();
    // Moved last, so the callback and the component updates run before either clock is told of
    // this step.
    clock.AdvanceSteps(1);
    frameClock.OnStep();
}

int Engine::Advance(double realSeconds) {
    const int steps = frameClock.StepsFor(realSeconds);
    for (int i = 0; i < steps; ++i) Step();
    return steps;
}

void Engine::RunSteps(int64_t steps) {
    for (int64_t i = 0; i < steps; ++i) Step();
}

Engine::CollectorId Engine::AddDrawCollector(DrawCollector collector) {
    // Ids count up and are not reused, so an old id cannot remove a newer collector.
    const CollectorId id = nextCollectorId++;
    collectors.emplace_back(id, std::move(collector));
    return id;
}

void Engine::RemoveDrawCollector(CollectorId id) {
    std::erase_if(collectors, [id](const auto& entry) { return entry.first == id; });
}

void Engine::BuildDrawList(DrawList& out, int windowW, int windowH) {
    out.Clear();
    const RectF viewport = camera.ViewportFor(windowW, windowH);
    CollectSprites(scene, camera, viewport, out);
    const DrawContext context{camera, viewport, windowW, windowH};
    // A collector may remove itself (or add another) while drawing: iterate a copy.
    const auto current = collectors;
    for (const auto& entry : current) {
        if (entry.second) entry.second(context, out);
    }
    out.Sort();
}

}  // namespace sortie::engine
