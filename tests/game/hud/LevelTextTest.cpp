/*
 * Checks the text shown at the start of a level: the title and goal for each mode, and how long
 * both stay. The localizer is shared by the whole process, so each test clears it and compares
 * with bare keys. GamePaused is static as well and goes back to false after each pass, so later
 * tests do not start paused.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/hud/LevelText.h"
#include "game/levels/Level.h"
#include "services/Localizer.h"

namespace sortie {
namespace {

Level LevelOf(LevelMode mode, int index) {
    Level level;
    level.Mode = mode;
    level.Index = index;
    return level;
}

TEST(LevelTextTest, TitleAndGoalOfEachMode) {
    struct Case {
        LevelMode Mode;
        int Index;
        const char* Title;
        const char* Description;
    } cases[] = {
        {LevelMode::HitAndRun, 7, "Level 7", "HitAndRun"},
        {LevelMode::EliminateEverything, 12, "Level 12", "EliminateAll"},
        {LevelMode::Boss, 5, "Level 5", "KillTheBoss"},
        {LevelMode::DestroyBases, 3, "Level 3", "DestroyBases"},
        {LevelMode::EscortJeep, 9, "", "EscortTheJeep"},
        {LevelMode::HitAndRun, 0, "Demo", "HitAndRun"},
    };
    // Without a loaded table every key reads as itself.
    Localizer::Shared().Clear();
    // The title carries the index, but index 0 reads Demo and the escort has no title; the goal
    // follows the mode.
    for (const Case& c : cases) {
        const Level level = LevelOf(c.Mode, c.Index);
        EXPECT_EQ(LevelText::TitleFor(level), c.Title);
        EXPECT_EQ(LevelText::DescriptionFor(level), c.Description);
    }
}

TEST(LevelTextTest, OpaqueForTwoSecondsGoneAfterThreeAlsoWhilePaused) {
    // Both passes expect the same figures, as a pause must not hold the text on the screen.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        GameCore::GamePaused = paused;
        Localizer::Shared().Clear();
        engine::Scene scene;
        engine::Widget layer;
        LevelText& text = scene.CreateObject("LevelText").AddComponent<LevelText>();
        text.LevelNumber = DoubleText::Build(layer, "Number");
        text.LevelDescription = DoubleText::Build(layer, "Description");
        text.ShowAndFade(LevelOf(LevelMode::Boss, 4));
        EXPECT_EQ(text.LevelNumber.Front->GetText(), "Level 4");
        const auto run = [&](int steps) {
            for (int i = 0; i < steps; ++i) scene.UpdateAll();
        };
        // At 300 updates a second, 600 are the two opaque seconds. Another 150 are half of the
        // one-second fade, hence 0.5, and 151 go one update past its end to allow for rounding.
        run(600);
        EXPECT_FLOAT_EQ(text.LevelNumber.Opacity, 1.0f);
        run(150);
        EXPECT_NEAR(text.LevelDescription.Opacity, 0.5f, 0.01f);
        // The opacity has to reach the text colours themselves, here the alpha of the back copy.
        EXPECT_NEAR(text.LevelNumber.Back->TextColor.a, 0.5f, 0.01f);
        run(151);
        EXPECT_TRUE(text.Finished());
        EXPECT_FLOAT_EQ(text.LevelNumber.Opacity, 0.0f);
        GameCore::GamePaused = false;
    }
}

}  // namespace
}  // namespace sortie
