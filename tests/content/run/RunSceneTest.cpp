// The game scene's own links beyond the game core's: what it refreshes at the start and what the
// settings, controls, comfort and statistics screens can be driven with.

#include "content/run/RunScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "content/run/GameScreens.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/render/ImageLoader.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/gui/InputSettings.h"
#include "game/gui/SettingsMenu.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// Every picture a small texture of its own, so each sprite can be told apart by its texture.
class BlankImages : public engine::IImageLoader {
public:
    std::shared_ptr<engine::Texture> Load(const fs::path&, float) override {
        return std::make_shared<engine::Texture>(4, 4, engine::Color::White());
    }
};

class SceneFolder {
public:
    explicit SceneFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("sortie-runscene-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
        GameCore::ResetProcessState();
    }
    ~SceneFolder() {
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        fs::remove_all(path);
    }
    fs::path path;
};

// The stored choice shows on the settings screen from the start, before the screen is opened.
TEST(RunSceneComfortTest, TheJoystickReleaseChoiceIsShownFromTheStart) {
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops);
        SceneFolder folder("release");
        PersistantState state;
        state.ReleaseJoystickStopsTurn = stops;
        const std::vector<uint8_t> bytes = WriteStateFile(state);
        std::ofstream(folder.path / GamePersister::kStateFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0));
        engine::NullAppServices app(folder.path);
        engine::Engine eng(clock);
        BlankImages images;
        auto scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, &images, SORTIE_SOURCE_ASSETS, false});
        const JoystickReleaseSetting& release = *scene->Screens().SettingsMenu->ReleaseSetting;
        ASSERT_TRUE(release.RadioButtonChecked && release.RadioButton);
        ASSERT_NE(release.RadioButtonChecked->Tex, release.RadioButton->Tex);
        ASSERT_TRUE(release.YesButton->SpriteRef && release.NoButton->SpriteRef);
        EXPECT_EQ(release.YesButton->SpriteRef->Tex, (stops ? release.RadioButtonChecked : release.RadioButton)->Tex);
        EXPECT_EQ(release.NoButton->SpriteRef->Tex, (stops ? release.RadioButton : release.RadioButtonChecked)->Tex);
        scene.reset();
    }
}

}  // namespace
}  // namespace sortie
