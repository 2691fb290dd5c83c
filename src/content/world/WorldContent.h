#pragma once
// Every unit family's art and templates installed into one game scene's object manager and combat.

#include <filesystem>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace sortie {

namespace engine {
class ClockService;
class IImageLoader;
}  // namespace engine

class Combat;
class EffectTemplates;
class ObjectManager;
struct AirArt;
struct DecorArt;
struct DesertArt;
struct GroundArt;
struct InfantryArt;
struct NavalArt;
struct ProjectileArt;
struct WallArt;

// The loaded sprites of every family; a family without a loader keeps none and draws nothing.
struct WorldArt {
    std::shared_ptr<const ProjectileArt> Projectiles;
    std::shared_ptr<const GroundArt> Ground;
    std::shared_ptr<const AirArt> Air;
    std::shared_ptr<const InfantryArt> Infantry;
    std::shared_ptr<const NavalArt> Naval;
    std::shared_ptr<const DecorArt> Decor;
    std::shared_ptr<const WallArt> Walls;
    std::shared_ptr<const DesertArt> Desert;
};

// What the families' recipes share: where the art comes from, the effect recipes and the sound
// of a launch.
struct WorldInputs {
    // None in headless runs and tests: the units then behave the same, unseen.
    engine::IImageLoader* Images = nullptr;
    // The folder holding sprites/.
    std::filesystem::path Assets;
    std::shared_ptr<const EffectTemplates> Effects;
    std::shared_ptr<const engine::SoundClip> MissileClip;
    // Seeds the soldiers' start delays by the wall-clock second; without it they all start alike.
    const engine::ClockService* Clock = nullptr;
    // The families' sprites loaded already (LoadWorldArt); without them InstallWorld loads them.
    const WorldArt* Art = nullptr;
};

// Loads every family's sprites (nothing without a loader), the families at once when the loader
// allows it.
WorldArt LoadWorldArt(engine::IImageLoader* images, const std::filesystem::path& assets);

// Sets every template field of the manager and, with combat, the crates and the templates combat
// creates itself. Returns the art the templates draw with.
WorldArt InstallWorld(ObjectManager& objects, Combat* combat, const WorldInputs& inputs);

}  // namespace sortie
