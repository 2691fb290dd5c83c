#pragma once
// The game's SDL window and the platform services that go with it.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/sdl/GameControllers.h"

namespace sortie::sdl {

// A resizable window (hidden on the offscreen driver), its full-screen state and display modes,
// the data folder, addresses, quit and controller rumble.
class Window : public engine::IAppServices {
public:
    struct Config {
        std::string Title = "Sortie";
        int Width = 1280;
        int Height = 720;
        bool Hidden = false;
        bool FullScreen = false;
        // Replaces the per-user folder SDL picks (--data-dir).
        std::optional<std::filesystem::path> DataDir;
        // Shrinks the size (keeping its shape) until a shown window fits the display's usable area.
        bool FitToDisplay = true;
    };

    // The largest size of the shape of w x h, at most w x h, that fits a usable area of
    // usableW x usableH with room for the title bar; w x h as it is when the area is unknown.
    static std::pair<int, int> FitSize(int w, int h, int usableW, int usableH);
    // The folder --data-dir names, else the per-user folder SDL picks, created if missing;
    // empty when SDL finds none (SDL_GetError says why).
    static std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& dataDir);

    // Needs SDL's video subsystem up. Null with a message in `error` when no window can be made.
    static std::unique_ptr<Window> Create(const Config& config, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window; }
    // Size in the desktop's units; a HiDPI screen has more pixels (PixelWidth, PixelHeight).
    int Width() const;
    int Height() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Between windowed and full screen on the desktop's mode. The state afterwards.
    bool ToggleFullScreen();
    bool QuitRequested() const { return quitRequested; }
    // The pads that Vibrate rumbles; may be null.
    void SetControllers(GameControllers* controllers) { pads = controllers; }

    std::filesystem::path DataFolder() override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested = true; }
    std::vector<engine::DisplayMode> DisplayModes() override;
    bool SetDisplayMode(const engine::DisplayMode& mode, bool fullScreen) override;
    engine::DisplayMode CurrentDisplayMode() override;
    bool IsFullScreen() override;
    void Vibrate(float lowStrength, float highStrength, int milliseconds) override;
    // Never for a hidden window: a run without one is a desktop's.
    bool HasTouchScreen() override;

private:
    Window(SDL_Window* window, std::optional<std::filesystem::path> dataDir, bool hidden);
    int DisplayIndex() const;

    SDL_Window* window = nullptr;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> dataFolder;
    GameControllers* pads = nullptr;
    bool hidden = false;
    bool quitRequested = false;
};

}  // namespace sortie::sdl
