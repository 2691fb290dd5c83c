#pragma once
// Keeps demo aircraft in the sky of a menu's world: whenever the object manager holds at most one
// target, another demo aircraft enters from the left or the right.

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace sortie {

namespace engine {
class ClockService;
class Scene;
}  // namespace engine

class AceObject;
class ObjectManager;
struct DemoPilotTemplates;

// Draws from the game core's shared generator; does nothing while the game is paused.
class DemoFlight : public engine::Component {
public:
    static constexpr float kLeftX = 400.0f;
    static constexpr float kRightX = 1600.0f;
    static constexpr int kMaxY = 500;
    static constexpr float kDepth = 10.0f;

    sortie::ObjectManager* ObjectManager = nullptr;
    // Entering from the left and from the right.
    engine::Template AutoPlayer;
    engine::Template AutoPlayer2;
    // Seeds each aircraft's reload draw with the wall-clock second.
    const engine::ClockService* Clock = nullptr;

    void Update() override;
    // Even odds of either side, y uniform in [0, 500), depth 10; initialised and registered. None
    // without a manager or when the template builds no demo aircraft.
    AceObject* AddDemoAircraft();
};

// Puts a DemoFlight on a new object of the scene, flying the templates' aircraft through the
// manager. The caller keeps the manager (and its collision checker) alive as long as the scene.
DemoFlight& BuildDemoFlight(engine::Scene& scene, ObjectManager& objects, const DemoPilotTemplates& templates,
                            const engine::ClockService* clock);

}  // namespace sortie
