#pragma once
// The player's projectiles as scene content: their art, the smoke of the rockets, the parachute,
// the mine's light, the lock-on marker and the object manager's projectile templates.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/SoundClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

class EffectTemplates;
class ObjectManager;

// One sprite per drawing; a drawing that failed to load stays empty and its projectile flies
// unseen (headless runs).
struct ProjectileArt {
    enum Piece {
        Bomb,
        ABomb,
        Parachute1,
        Parachute2,
        Parachute3,
        ClusterBomb,
        Bomblet,
        GuidedBomb,
        Mine,
        MineLight,
        Rocket,
        MiniRocket,
        SideWinder,
        Sraam,
        Amraam,
        Napalm,
        Bullet,
        Bullet30mm,
        TargetLock,
        Count,
    };
    // The SVG files under "sprites/projectiles/", in the order of the pieces.
    static const std::array<const char*, Count> kFiles;
    std::array<std::optional<engine::Sprite>, Count> Sprites;
};

// Rasterises every drawing at the size it is drawn (ten SVG units per world unit; the marker is
// one unit square, its component scales it).
ProjectileArt LoadProjectileArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

// Builds the templates. Every projectile template is tagged with its own name, so its copies are
// pooled.
class ProjectileTemplates {
public:
    ProjectileTemplates(std::shared_ptr<const ProjectileArt> art,
                        std::shared_ptr<const EffectTemplates> effects,
                        std::shared_ptr<const engine::SoundClip> launchSound = nullptr);

    engine::Template Bomb() const;
    engine::Template ABomb() const;
    engine::Template ClusterBomb() const;
    engine::Template Bomblet() const;
    engine::Template GuidedBomb() const;
    engine::Template Mine() const;
    engine::Template Rocket() const;
    engine::Template MiniRocket() const;
    engine::Template SideWinder() const;
    engine::Template Sraam() const;
    engine::Template Amraam() const;
    engine::Template Napalm() const;
    engine::Template MiniNapalm() const;
    engine::Template MultiNapalm() const;
    engine::Template Bullet() const;
    engine::Template Bullet30mm() const;
    // The lock-on marker a homing rocket puts over its target.
    engine::Template TargetLockMarker() const;

    // Sets every projectile template of the manager.
    void Configure(ObjectManager& manager) const;

private:
    engine::Template RocketOf(const char* name, ProjectileArt::Piece piece, bool missileSmoke, float speed,
                              bool pureAA, int explosion) const;
    engine::Template NapalmOf(const char* name) const;

    std::shared_ptr<const ProjectileArt> art;
    std::shared_ptr<const EffectTemplates> effects;
    std::shared_ptr<const engine::SoundClip> launchSound;
};

}  // namespace sortie
