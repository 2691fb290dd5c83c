#pragma once
// `sortie --demo`: demo aircraft wandering over a level's landscape, the scenery behind the main
// menu; a click blows up what is near it.

#include <filesystem>
#include <memory>

#include "content/terrain/TerrainScene.h"
#include "engine/app/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/ImageLoader.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

class Combat;
class DemoFlight;
class ExplosionController;
class LinkCheck;
class ObjectManager;

// Builds its objects in the engine's scene and hooks its step and sky into the engine; without
// an image loader nothing is drawn and the flight is the same, so it runs headless in tests.
class DemoPilotScene {
public:
    struct Services {
        engine::Engine& Eng;
        engine::IImageLoader* Images = nullptr;
        // The folder holding sprites/.
        std::filesystem::path Assets;
        bool Log = false;
    };

    // The level whose landscape the demo flies over, and the blast radius of a click.
    static constexpr int kLevel = 1;
    static constexpr int kClickRadius = 60;
    static constexpr float kCameraX = 1000.0f;
    static constexpr float kCameraY = 260.0f;

    explicit DemoPilotScene(const Services& services);
    ~DemoPilotScene();
    DemoPilotScene(const DemoPilotScene&) = delete;
    DemoPilotScene& operator=(const DemoPilotScene&) = delete;

    static engine::Color ClearColor();

    // Declares the links of the demo's world: no game core, the object manager and combat
    // resolving the clicks' blasts, and the flight that keeps aircraft in the sky. The
    // constructor checks them.
    void NeedLinks(LinkCheck& need) const;

    // A blast at a world point that destroys every demo aircraft within the click radius.
    void ShootAt(engine::Vec3 world);
    ObjectManager& Objects() const { return *objects; }
    DemoFlight& Flight() const { return *flight; }
    const CollisionChecker& Checker() const { return checker; }

private:
    void Step();

    engine::Engine& eng;
    TerrainScene terrain;
    CollisionChecker checker;
    ExplosionController* explosions = nullptr;
    ObjectManager* objects = nullptr;
    Combat* combat = nullptr;
    DemoFlight* flight = nullptr;
    engine::Engine::CollectorId collector = 0;
};

}  // namespace sortie
