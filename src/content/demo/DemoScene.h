#pragma once
// The engine's test scene: an SVG aircraft, a rolling quad, bursts on click, a label and buttons
// that play synthesised sound and the demo tune.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace sortie {

// Builds its objects in the engine's scene and hooks its step and interface into the engine.
// Everything it needs is passed in, so it runs the same in a window and headless.
class DemoScene {
public:
    struct Services {
        engine::Engine& Eng;
        engine::IAppServices& App;
        engine::Mixer& Audio;
        engine::IImageLoader& Images;
        std::shared_ptr<engine::ITextRasterizer> Text;
        std::filesystem::path Assets;
    };

    static constexpr float kAircraftWidth = 100.0f;  // world units
    static constexpr float kTileSize = 80.0f;
    static constexpr float kRollDegreesPerSecond = 90.0f;
    // Off the quarter turns, so a frame at a whole second never catches the quad edge-on.
    static constexpr float kRollStartDegrees = 30.0f;

    explicit DemoScene(const Services& services);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Colour behind the world: the sky's horizon.
    static engine::Color ClearColor();

    // A burst of sparks at a world position.
    void Burst(engine::Vec2 world);
    void PlayBlip();
    void ToggleMusic();
    bool MusicOn() const { return musicOn; }
    int BurstCount() const { return bursts; }

private:
    void BuildWorld();
    void BuildInterface();
    engine::Button& AddButton(const char* name, const char* label, engine::Vec2 position);
    void Step();

    Services services;
    engine::Canvas canvas;
    engine::EventSystem events;
    engine::MusicPlayer music;
    std::shared_ptr<const engine::SoundClip> blip;
    std::shared_ptr<const engine::SoundClip> tune;
    engine::Text* musicLabel = nullptr;
    engine::Engine::CollectorId collector = 0;
    bool musicOn = false;
    int bursts = 0;
};

}  // namespace sortie
