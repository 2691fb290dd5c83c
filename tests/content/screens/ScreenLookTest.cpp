/*
 * Checks the look of all screens at once by building the complete game scene and walking every
 * widget under the canvas root, hidden ones included. Scene prepares a folder, resets the
 * process-wide state and builds the RunScene; Visit then hands each widget and its path to the
 * test. One test wants the skin's glow on each control that navigation can reach, the other the
 * skin's star textures on the star images. Both gather the offending paths and report them
 * together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/run/RunScene.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSkin.h"
#include "game/core/GameCore.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// The whole game scene as the program builds it, every screen hidden or shown.
struct Scene {
    // The initialisers run from top to bottom, and app needs folder just as eng needs clock. scene
    // is filled in the constructor body, once the folder exists and the process state is reset.
    fs::path folder = fs::temp_directory_path() / ("sortie-look-" + std::to_string(::getpid()));
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 10, 0));
    engine::NullAppServices app{folder};
    engine::Engine eng{clock};
    std::unique_ptr<RunScene> scene;

    Scene() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        GameCore::ResetProcessState();
        eng.GetInput().SetScreenSize(1280, 720);
        scene = std::make_unique<RunScene>(
            RunScene::Services{eng, app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false});
    }
    ~Scene() {
        scene.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        fs::remove_all(folder);
    }
};

// Every widget under `w`, shown or not, with its path.
void Visit(engine::Widget& w, const std::string& path,
           const std::function<void(engine::Widget&, const std::string&)>& f) {
    // Goes depth first, each parent before its children, and does not report `w` itself. Starting
    // with an empty path, a child A that has a child B yields "/A" and then "/A/B".
    for (const auto& child : w.Children()) {
        const std::string here = path + "/" + child->Name;
        f(*child, here);
        Visit(*child, here, f);
    }
}

TEST(ScreenLookTest, EveryControlThePadCanReachShowsTheSharedSelectionGlow) {
    Scene s;
    engine::Canvas& canvas = s.scene->Canvas();
    const engine::UiSkin& skin = canvas.Skin();
    std::vector<std::string> plain;
    int reachable = 0;
    Visit(canvas.Root(), "", [&](engine::Widget& w, const std::string& path) {
        auto* sel = dynamic_cast<engine::Selectable*>(&w);
        // Controls that take no navigation or no pointer hits are out of a pad's reach and need no
        // glow.
        if (sel == nullptr || sel->Navigation == engine::NavigationMode::None || !sel->RaycastTarget)
            return;
        ++reachable;
        const engine::Selectable::Focus focus = sel->FocusLook();
        if (focus.Frame == nullptr || focus.Frame->Tex != skin.Focus.Tex || focus.Margin <= 0.0f)
            plain.push_back(path);
    });
    EXPECT_GT(reachable, 50) << "the menus, shops and end screens are all built";
    EXPECT_TRUE(plain.empty()) << "without the glow: " << ::testing::PrintToString(plain);
}

TEST(ScreenLookTest, StarsAreTheSkinsStarOnEveryScreen) {
    Scene s;
    engine::Canvas& canvas = s.scene->Canvas();
    const engine::UiSkin& skin = canvas.Skin();
    std::vector<std::string> squares;
    int stars = 0;
    Visit(canvas.Root(), "", [&](engine::Widget& w, const std::string& path) {
        auto* img = dynamic_cast<engine::Image*>(&w);
        // rfind with position 0 is a test for a prefix, so names such as "Stars" or "Start" match
        // as well. Leaving out selectables keeps buttons with such names from being taken for star
        // pictures.
        if (img == nullptr || w.Name.rfind("Star", 0) != 0 ||
            dynamic_cast<engine::Selectable*>(&w) != nullptr)
            return;
        ++stars;
        // Both the full and the empty star are right; an image with no sprite at all counts as
        // wrong.
        if (!img->SpriteRef ||
            (img->SpriteRef->Tex != skin.Star.Tex && img->SpriteRef->Tex != skin.StarEmpty.Tex))
            squares.push_back(path);
    });
    EXPECT_GT(stars, 10) << "level complete, end screen, shop counters and prices";
    EXPECT_TRUE(squares.empty()) << "drawn as tiles: " << ::testing::PrintToString(squares);
}

}  // namespace
}  // namespace sortie
