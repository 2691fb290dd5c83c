/*
 * Tops up a menu's sky with self-flying aircraft. Each unpaused update checks the manager's target
 * count and, at one or none, builds one aircraft from the template for a random side, sets it up
 * and registers it.
 */
#include "content/demopilot/DemoFlight.h"

#include <string>

#include "content/demopilot/DemoPilotTemplates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AutoPlayer.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

void DemoFlight::Update() {
    if (GameCore::GamePaused || ObjectManager == nullptr)
        return;
    if (ObjectManager->NumCollisionObjects() <= 1)
        AddDemoAircraft();
}

AceObject* DemoFlight::AddDemoAircraft() {
    if (ObjectManager == nullptr)
        return nullptr;
    Random& rand = GameCore::Rand;
    // The side is drawn before the height; swapping the draws would change what a given generator
    // state produces.
    const bool left = rand.NextDouble() < 0.5;
    const engine::Template& recipe = left ? AutoPlayer : AutoPlayer2;
    const float y = static_cast<float>(rand.NextDouble()) * static_cast<float>(kMaxY);
    const engine::Vec3 at(left ? kLeftX : kRightX, y, kDepth);
    engine::SceneObject* made = ObjectManager->CreateFromTemplate(recipe, at, engine::Quat::Identity());
    if (made == nullptr)
        return nullptr;
    auto* pilot = made->GetComponent<sortie::AutoPlayer>();
    if (pilot == nullptr) {
        // The object is already in the scene, so a template without the pilot component must not
        // leave it behind.
        GetScene().Destroy(*made);
        return nullptr;
    }
    // The clock and both setup calls come before registration, so the manager receives a pilot
    // that is ready.
    pilot->Clock = Clock;
    ObjectManager->InitializeAceObject(*pilot);
    pilot->Init(0);
    ObjectManager->AddAceObject(*pilot);
    GameCore::Log.Write(std::string("Demo aircraft enters from the ") + (left ? "left" : "right"));
    return pilot;
}

DemoFlight& BuildDemoFlight(engine::Scene& scene, ObjectManager& objects, const DemoPilotTemplates& templates,
                            const engine::ClockService* clock) {
    DemoFlight& flight = scene.CreateObject("DemoFlight").AddComponent<DemoFlight>();
    flight.ObjectManager = &objects;
    flight.AutoPlayer = templates.First();
    flight.AutoPlayer2 = templates.Second();
    flight.Clock = clock;
    return flight;
}

}  // namespace sortie
