/*
 * Opens the game's window through SDL and answers the engine's requests about size, display modes,
 * full screen, the data folder and rumble. Create is the way in: it picks a size, opens the SDL
 * window and wraps it in a Window that owns it. Size and full-screen state are read from SDL at
 * each call rather than stored, so they follow changes the user or desktop makes. The data folder
 * is the exception, resolved at first request and then remembered.
 */
#include "engine/sdl/Window.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <tuple>

#include "engine/sdl/EventPump.h"

namespace sortie::sdl {

using engine::DisplayMode;

namespace {

// A title bar and window frame take this much of the usable height on common desktops.
constexpr int kFrameAllowance = 48;

}  // namespace

// Scales both sides by the smaller of the two ratios, which keeps the shape, and never enlarges.
// For 1280 x 720 in a usable area of 1280 x 588, the frame leaves 540 rows, the scale is 0.75 and
// the result is 960 x 540.
std::pair<int, int> Window::FitSize(int w, int h, int usableW, int usableH) {
    if (w <= 0 || h <= 0 || usableW <= 0 || usableH <= 0)
        return {w, h};
    const int roomH = std::max(1, usableH - kFrameAllowance);
    if (w <= usableW && h <= roomH)
        return {w, h};
    const double scale = std::min(double(usableW) / double(w), double(roomH) / double(h));
    // Truncation keeps the result within the room, and the floor of 1 stops a very thin shape from
    // reaching zero.
    return {std::max(1, int(double(w) * scale)), std::max(1, int(double(h) * scale))};
}

std::unique_ptr<Window> Window::Create(const Config& config, std::string& error) {
    // Pixels for the renderer where the screen has more than the desktop's units.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.FullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = config.Width;
    int height = config.Height;
    SDL_Rect usable{};
    // A hidden window is a frame buffer of the asked size (headless screenshots).
    if (config.FitToDisplay && !config.Hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        std::tie(width, height) = FitSize(width, height, usable.w, usable.h);
    SDL_Window* w = SDL_CreateWindow(config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
    if (w == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 320, 180);
    // The constructor is private, so std::make_unique could not call it. From here the Window
    // destroys the SDL window.
    return std::unique_ptr<Window>(new Window(w, config.DataDir, config.Hidden));
}

Window::Window(SDL_Window* window, std::optional<std::filesystem::path> dataDir, bool hidden)
    : window(window), dataDir(std::move(dataDir)), hidden(hidden) {}

bool Window::HasTouchScreen() {
    return !hidden && TouchScreenAttached();
}

Window::~Window() {
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

int Window::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return h;
}

int Window::PixelWidth() const {
    int w = 0;
    int h = 0;
    // Pixels, not desktop units: on a screen scaled by two, a window 1280 wide can report 2560
    // here.
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return h;
}

bool Window::ToggleFullScreen() {
    SDL_SetWindowFullscreen(window, IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Asks SDL again instead of assuming success, so a refused switch returns the state the window
    // is really in.
    return IsFullScreen();
}

// The result is kept even when it is an empty path, so the lookup runs once per window.
std::filesystem::path Window::DataFolder() {
    if (!dataFolder)
        dataFolder = ResolveDataFolder(dataDir);
    return *dataFolder;
}

// Static, so the folder can be found without opening a window.
std::filesystem::path Window::ResolveDataFolder(const std::optional<std::filesystem::path>& dataDir) {
    std::filesystem::path folder;
    if (dataDir) {
        folder = *dataDir;
    } else if (char* pref = SDL_GetPrefPath("Sortie", "Sortie")) {
        // The path copies the string, which SDL allocated and which must go back through SDL_free.
        folder = pref;
        SDL_free(pref);
    } else {
        // No folder to keep the player's data in: the caller says so (SDL_GetError says why).
        return {};
    }
    std::error_code ec;
    // An existing folder is not an error. If creation fails, the message goes to stderr and the
    // path is still returned, so a non-empty result does not prove the folder exists.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        std::fprintf(stderr, "sortie: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return folder;
}

bool Window::OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

int Window::DisplayIndex() const {
    int index = SDL_GetWindowDisplayIndex(window);
    // SDL gives a negative index on failure; the first display stands in, so callers can pass the
    // result straight on.
    return index < 0 ? 0 : index;
}

std::vector<DisplayMode> Window::DisplayModes() {
    std::vector<DisplayMode> modes;
    int display = DisplayIndex();
    // Negative when SDL fails, in which case the loop does not run and the list is empty.
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        // Headless drivers report an empty mode: nothing the game could switch to.
        if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w <= 0 || m.h <= 0)
            continue;
        DisplayMode mode{m.w, m.h, m.refresh_rate};
        // SDL lists one entry per pixel format; the game only cares about size and rate.
        if (std::find(modes.begin(), modes.end(), mode) == modes.end())
            modes.push_back(mode);
    }
    return modes;
}

bool Window::SetDisplayMode(const DisplayMode& mode, bool fullScreen) {
    if (mode.Width <= 0 || mode.Height <= 0)
        return false;
    if (!fullScreen) {
        // Full screen is left before resizing, because a full-screen window takes its size from
        // the display mode.
        if (SDL_SetWindowFullscreen(window, 0) != 0)
            return false;
        SDL_SetWindowSize(window, mode.Width, mode.Height);
        return true;
    }
    SDL_DisplayMode want{};
    want.w = mode.Width;
    want.h = mode.Height;
    want.refresh_rate = mode.RefreshRate;
    SDL_DisplayMode closest;
    if (SDL_GetClosestDisplayMode(DisplayIndex(), &want, &closest) == nullptr)
        return false;
    // The mode is set before entering full screen so that the switch below uses it.
    // SDL_WINDOW_FULLSCREEN changes the display's real mode, unlike the desktop variant
    // ToggleFullScreen uses.
    if (SDL_SetWindowDisplayMode(window, &closest) != 0)
        return false;
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

DisplayMode Window::CurrentDisplayMode() {
    SDL_DisplayMode desktop{};
    int refresh = SDL_GetDesktopDisplayMode(DisplayIndex(), &desktop) == 0 ? desktop.refresh_rate : 0;
    Uint32 flags = SDL_GetWindowFlags(window);
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit plus one more. Masking
    // with the larger value and comparing with the smaller picks out real mode changes; desktop
    // full screen falls through to the window size and desktop rate.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN) {
        SDL_DisplayMode m;
        if (SDL_GetWindowDisplayMode(window, &m) == 0)
            return {m.w, m.h, m.refresh_rate};
    }
    return {Width(), Height(), refresh};
}

bool Window::IsFullScreen() {
    // Tests the bit both kinds of full screen share, so either counts.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::Vibrate(float lowStrength, float highStrength, int milliseconds) {
    // The pads are not owned: whoever calls SetControllers must keep them alive or set null before
    // they go.
    if (pads != nullptr)
        pads->Rumble(lowStrength, highStrength, milliseconds);
}

}  // namespace sortie::sdl
