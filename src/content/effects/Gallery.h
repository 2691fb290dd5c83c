#pragma once
// A scene for looking at every effect, hearing every sound and track and shaking the camera.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "content/effects/EffectTemplates.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "game/core/Random.h"
#include "game/effects/ScreenShakerContoller.h"

namespace sortie {

namespace engine {
class ParticleEffect;
class SceneObject;
class Text;
}  // namespace engine

class ExplosionController;
class LightController;
class PlaneEngineSoundController;

// Keys: Left/Right choose an effect, Space fires it (or starts and stops a looping one),
// Up/Down choose a sound and P plays it, M steps through the music tracks (and off), K shakes
// the camera, E starts and stops the engine note, Minus/Equals change its air speed, C crashes it,
// L steps the slot lights through their three states. A propeller on the trail aircraft animates.
// Built from engine objects only, so it runs in a window and headless alike.
class Gallery {
public:
    struct Services {
        engine::Engine& Eng;
        engine::Mixer& Audio;
        // The legend's font; the built-in pixel font when none.
        std::shared_ptr<engine::ITextRasterizer> Text;
    };

    // Ground level of the stage, in world units.
    static constexpr float kGroundY = 150.0f;

    explicit Gallery(const Services& services);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    static engine::Color ClearColor();

    // The trails, smokes and other looping effects after the explosions.
    static constexpr int kLoopingEffects = 9;
    // The effects on show, known before a gallery is built: the explosions, then the rest.
    static int Effects();
    // Empty when `index` names an effect (--effect), else what is wrong with it.
    static std::string CheckEffect(int64_t index);
    int EffectCount() const { return static_cast<int>(entries.size()); }
    const std::string& EffectName(int index) const;
    int Selected() const { return selected; }
    // Wraps around at both ends.
    void Select(int index);
    // Shows the selected effect (a looping one starts, or stops when it runs).
    void Fire();
    // Fires effect `index` and runs the engine `seconds` ahead, so that a screenshot taken on the
    // next frame shows it at that age. Sounds are not played.
    void Stage(int index, float seconds);

    // Live particles of the selected effect (every pooled copy of an explosion type).
    size_t SelectedParticles() const;

    int SoundCount() const { return static_cast<int>(sounds.All().size()); }
    void SelectSound(int index);
    void PlaySound();
    // Next track; after the last one the music stops.
    void NextTrack();
    void Shake();
    // Unlit, then yellow, then green, then unlit again.
    void CycleLights();
    int LightState() const { return lightState; }

    const ScreenShakerContoller& Shaker() const { return shaker; }
    // The legend over the stage: the effect's name and the keys.
    engine::Canvas& Legend() { return canvas; }
    ExplosionController& Explosions() { return *controller; }

private:
    struct Entry {
        std::string Name;
        // Pooled explosions fire through the controller; the rest are single looping objects.
        int Explosion = -1;
        engine::SceneObject* Object = nullptr;
        bool Moving = false;
    };

    void BuildStage();
    void BuildLooping();
    void BuildLegend();
    void Step();
    void UpdateLegend();
    void FireExplosion(int type);

    Services services;
    EffectTemplates templates;
    GameSounds sounds;
    GameMusic music;
    engine::MusicPlayer player;
    ExplosionController* controller = nullptr;
    PlaneEngineSoundController* engineSound = nullptr;
    engine::SceneObject* flyer = nullptr;
    std::vector<Entry> entries;
    ScreenShakerContoller shaker;
    Random rand{20260101};
    engine::Canvas canvas;
    engine::Text* title = nullptr;
    engine::Text* detail = nullptr;
    std::vector<LightController*> lights;
    int lightState = 0;
    engine::Engine::CollectorId collector = 0;
    int selected = 0;
    int sound = 0;
    int track = -1;
    bool engineOn = false;
    float airSpeed = 60.0f;
    bool muted = false;
};

// Builds the gallery into the engine's scene and hooks its step and drawing; keep the returned
// object alive while the engine runs.
std::shared_ptr<Gallery> BuildGallery(const Gallery::Services& services);

}  // namespace sortie
