#pragma once
// The game scene the program builds, headless: a stepped clock, null app services, its own data
// folder, optionally a mixer (so sounds can be heard playing) and the game's log captured. The
// test sets no link; it only reads the scene and drives it as a player or the clock would.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/run/ClickPath.h"
#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/PersistantState.h"
#include "game/persistence/StateFile.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

#ifndef SORTIE_SOURCE_ASSETS
#error "SORTIE_SOURCE_ASSETS names the assets folder"
#endif

namespace sortie::scene_test {

class SceneRig {
public:
    static constexpr int kStepsPerSecond = engine::FrameClock::kStepsPerSecond;

    // `name` keeps the folder apart from other tests of the process.
    // `modes`: the display modes the window's screen offers.
    explicit SceneRig(const std::string& name,
                      std::vector<engine::DisplayMode> modes = engine::NullAppServices::DefaultModes())
        : folder(std::filesystem::temp_directory_path() /
                 ("sortie-scene-" + name + "-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30))),
          app(folder, std::move(modes)),
          eng(clock) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameCore::ResetProcessState();
    }
    ~SceneRig() {
        scene.reset();
        GameCore::Log.SetSink(nullptr);
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        std::filesystem::remove_all(folder);
    }
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    // The state file a run starts from: in the data folder for the menus, in its "run" folder
    // for a run from the command line.
    void WriteState(const PersistantState& state, bool forRun) {
        const std::filesystem::path at = forRun ? folder / "run" : folder;
        std::filesystem::create_directories(at);
        const std::vector<uint8_t> bytes = WriteStateFile(state);
        std::ofstream(at / GamePersister::kStateFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Builds the scene, with the log on and kept in `log`.
    void Start(std::optional<RunOptions> run = std::nullopt, bool withMixer = false) {
        if (withMixer)
            mixer = std::make_unique<engine::Mixer>();
        GameCore::Log.SetSink([this](const std::string& line) { log.push_back(line); });
        scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, mixer.get(), nullptr, SORTIE_SOURCE_ASSETS, true, text,
                               std::string(), preferences, language},
            run);
    }

    // The preferences of the data folder, kept by the test so it can change them as the settings
    // would; call before Start.
    PreferencesStore& KeepPreferences() {
        ownPreferences = std::make_unique<PreferencesStore>(PreferencesStore::FileIn(folder));
        preferences = ownPreferences.get();
        return *ownPreferences;
    }

    GameCore& Core() const { return scene->Core(); }
    void Steps(int n) { eng.RunSteps(n); }
    // The shown control at `path` ("a/b": b inside a), or nullptr.
    engine::Widget* Find(const std::string& path) const {
        return ClickPath::FindShown(scene->Canvas().Root(), path);
    }
    // Any shown widget at `path` ("a/b/c": c inside b inside a, each maybe deeper down), or nullptr.
    engine::Widget* FindWidget(const std::string& path) const {
        std::vector<std::string> parts;
        for (size_t start = 0, end; start <= path.size(); start = end + 1) {
            end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            parts.push_back(path.substr(start, end - start));
        }
        std::function<engine::Widget*(engine::Widget&, size_t)> find = [&](engine::Widget& w,
                                                                           size_t part) -> engine::Widget* {
            for (const auto& child : w.Children()) {
                if (!child->ActiveSelf())
                    continue;
                const bool match = child->Name == parts[part];
                if (match && part + 1 == parts.size())
                    return child.get();
                if (engine::Widget* found = find(*child, match ? part + 1 : part))
                    return found;
            }
            return nullptr;
        };
        return find(scene->Canvas().Root(), 0);
    }
    // Where a text is drawn: its string's extent, aligned as it is inside its rectangle (screen
    // pixels).
    static engine::RectF Drawn(const engine::Text& text) {
        const engine::RectF box = text.ScreenRect();
        const float scale = box.w / text.Size.x;
        const engine::Vec2 size = text.PreferredSize() * scale;
        const float x = text.Align == engine::TextAlign::Left    ? box.x
                        : text.Align == engine::TextAlign::Right ? box.x + box.w - size.x
                                                                 : box.x + (box.w - size.x) * 0.5f;
        const float y = text.VerticalAlign == engine::TextVerticalAlign::Top ? box.y
                        : text.VerticalAlign == engine::TextVerticalAlign::Bottom
                            ? box.y + box.h - size.y
                            : box.y + (box.h - size.y) * 0.5f;
        return {x, y, size.x, size.y};
    }
    // Moves the mouse onto the centre of `where` (screen pixels) and clicks over three steps.
    void ClickAt(engine::Vec2 where) {
        engine::Input& input = eng.GetInput();
        input.OnMouseMove(where);
        eng.RunSteps(1);
        input.OnMouseButton(engine::MouseButton::Left, true);
        eng.RunSteps(1);
        input.OnMouseButton(engine::MouseButton::Left, false);
        eng.RunSteps(1);
    }
    // Clicks the shown control at `path` as a mouse would; false when none is shown.
    bool Click(const std::string& path) {
        engine::Widget* w = Find(path);
        if (w == nullptr)
            return false;
        const engine::RectF r = w->ScreenRect();
        ClickAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        return true;
    }
    // Presses and lets go of a key over a few steps.
    void Tap(engine::Key key) {
        engine::Input& input = eng.GetInput();
        input.OnKeyDown(key);
        eng.RunSteps(1);
        input.OnKeyUp(key);
        eng.RunSteps(2);
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : log) {
            if (l == line)
                return true;
        }
        return false;
    }
    // The lines that begin with `prefix`.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& l : log) {
            if (l.rfind(prefix, 0) == 0)
                lines.push_back(l);
        }
        return lines;
    }

    std::filesystem::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    engine::Engine eng;
    std::unique_ptr<engine::Mixer> mixer;
    // The player's preferences, when the test keeps them (KeepPreferences); else the scene reads
    // its own.
    std::unique_ptr<PreferencesStore> ownPreferences;
    PreferencesStore* preferences = nullptr;
    // The interface's font (the pixel font when none) and the language over the preferences'
    // (none: theirs), set before Start.
    std::shared_ptr<engine::ITextRasterizer> text;
    std::string language;
    std::unique_ptr<RunScene> scene;
    std::vector<std::string> log;
};

}  // namespace sortie::scene_test
