#pragma once
// What the game asks of the application around it: data folder, addresses, quit, displays,
// vibration, whether there is a touch screen. The SDL backend implements it; NullAppServices
// serves headless runs and tests.

#include <filesystem>
#include <string>
#include <vector>

namespace sortie::engine {

struct DisplayMode {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

// The application's platform services.
class IAppServices {
public:
    virtual ~IAppServices() = default;
    // The persistent data folder (created if missing).
    virtual std::filesystem::path DataFolder() = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    // Asks the main loop to end after the current step.
    virtual void Quit() = 0;
    virtual std::vector<DisplayMode> DisplayModes() = 0;
    virtual bool SetDisplayMode(const DisplayMode& mode, bool fullScreen) = 0;
    virtual DisplayMode CurrentDisplayMode() = 0;
    virtual bool IsFullScreen() = 0;
    // Strengths 0..1; silently ignored where nothing can rumble.
    virtual void Vibrate(float lowStrength, float highStrength, int milliseconds) = 0;
    // A touch screen is attached. Without one the game is played on a desktop, with keyboard,
    // mouse and pads; a run without a window counts as a desktop.
    virtual bool HasTouchScreen() = 0;
};

// Headless services: a given data folder, recorded URLs and vibrations, a quit flag, a fixed
// list of display modes and no touch screen unless told otherwise.
class NullAppServices : public IAppServices {
public:
    struct Vibration {
        float Low = 0;
        float High = 0;
        int Milliseconds = 0;
    };

    explicit NullAppServices(std::filesystem::path dataFolder,
                             std::vector<DisplayMode> modes = DefaultModes());

    static std::vector<DisplayMode> DefaultModes();

    std::filesystem::path DataFolder() override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested = true; }
    std::vector<DisplayMode> DisplayModes() override { return modes; }
    // Accepts only a mode of the list.
    bool SetDisplayMode(const DisplayMode& mode, bool fullScreen) override;
    DisplayMode CurrentDisplayMode() override { return current; }
    bool IsFullScreen() override { return fullScreen; }
    void Vibrate(float lowStrength, float highStrength, int milliseconds) override;
    bool HasTouchScreen() override { return touchScreen; }
    void SetTouchScreen(bool attached) { touchScreen = attached; }

    bool QuitRequested() const { return quitRequested; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    const std::vector<Vibration>& Vibrations() const { return vibrations; }

private:
    std::filesystem::path dataFolder;
    std::vector<DisplayMode> modes;
    DisplayMode current;
    bool fullScreen = false;
    bool quitRequested = false;
    bool touchScreen = false;
    std::vector<std::string> openedUrls;
    std::vector<Vibration> vibrations;
};

}  // namespace sortie::engine
