/*
 * Stands in for the platform by recording requests and answering from memory; the one thing it
 * touches outside is the data folder on disk.
 */
#include "engine/app/AppServices.h"

#include <algorithm>
#include <system_error>

namespace sortie::engine {

NullAppServices::NullAppServices(std::filesystem::path folder, std::vector<DisplayMode> displayModes)
    : dataFolder(std::move(folder)), modes(std::move(displayModes)) {
    // An empty list still leaves a usable current mode, though SetDisplayMode then refuses every
    // request.
    current = modes.empty() ? DisplayMode{1280, 720, 60} : modes.front();
}

std::vector<DisplayMode> NullAppServices::DefaultModes() {
    return {{1920, 1080, 60}, {1600, 900, 60}, {1280, 720, 60}};
}

std::filesystem::path NullAppServices::DataFolder() {
    std::error_code ec;
    // The error code overload keeps a failed creation from throwing; the path is returned either
    // way.
    std::filesystem::create_directories(dataFolder, ec);
    return dataFolder;
}

bool NullAppServices::OpenUrl(const std::string& url) {
    if (url.empty()) return false;
    openedUrls.push_back(url);
    return true;
}

bool NullAppServices::SetDisplayMode(const DisplayMode& mode, bool full) {
    // The match includes the refresh rate: 1920x1080 at 59 is refused when the list has it at 60.
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) return false;
    current = mode;
    fullScreen = full;
    return true;
}

void NullAppServices::Vibrate(float lowStrength, float highStrength, int milliseconds) {
    vibrations.push_back({std::clamp(lowStrength, 0.0f, 1.0f), std::clamp(highStrength, 0.0f, 1.0f),
                          std::max(milliseconds, 0)});
}

}  // namespace sortie::engine
