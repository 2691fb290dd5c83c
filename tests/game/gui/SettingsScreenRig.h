#pragma once
// What a settings screen is built on in the tests: a canvas with its event system, the interface
// handler, the text store and a preferences file in a folder of the rig's own.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/UiArt.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/hud/DoubleText.h"
#include "game/hud/GuiHandler.h"
#include "services/PreferencesStore.h"

namespace sortie::testing {

class SettingsScreenRig {
protected:
    explicit SettingsScreenRig(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("sortie-" + name + "-" + std::to_string(::getpid()))),
          events(input) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store.emplace(PreferencesStore::FileIn(folder));
        events.AddCanvas(canvas);
        gui = &scene.CreateObject("GuiHandler").AddComponent<GuiHandler>();
        texts = &scene.CreateObject("Texts").AddComponent<TextStore>();
    }
    ~SettingsScreenRig() { std::filesystem::remove_all(folder); }

    ScreenContext Context() { return ScreenContext{scene, input, &events, art, *gui, *texts}; }

    std::filesystem::path folder;
    std::optional<PreferencesStore> store;
    engine::Scene scene;
    engine::Input input;
    engine::Canvas canvas;
    engine::EventSystem events;
    UiArt art;
    GuiHandler* gui = nullptr;
    TextStore* texts = nullptr;
};

}  // namespace sortie::testing
