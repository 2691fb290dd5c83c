// Rules of a whole run that only show across level ends and replays, on the real run scene.

#include <gtest/gtest.h>

#include "../../soak/PilotRun.h"
#include "game/core/GameCore.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie {
namespace {

using soak::PilotRun;

constexpr int kSecond = PilotRun::kStepsPerSecond;

// Brings the escorted jeep to the end of the level and returns the stars the purse gained at the
// moment the level was won (the sequence's own stars come later, as they fly in).
int StarsAtTheWin(PilotRun& run) {
    GameCore& core = run.Core();
    AceObject* jeep = core.ObjectManager->EscortTarget;
    if (jeep == nullptr) {
        ADD_FAILURE() << "no jeep to escort";
        return -1;
    }
    const int before = GameCore::PersistantState.NumStars;
    const float end = static_cast<float>(GameCore::_level.Length * GameCore::BackgroundTextureWidth) - 800.0f;
    jeep->SetPosition(engine::Vec3(end, jeep->Position().y, jeep->Position().z));
    for (int i = 0; i < kSecond && GameCore::State == GameState::Playing; ++i) run.Step();
    EXPECT_EQ(GameCore::State, GameState::LevelComplete);
    return GameCore::PersistantState.NumStars - before;
}

TEST(WholeRunTest, TheDailyMissionPaysItsBonusOnceThroughWinsAndReplays) {
    PilotRun run({30, Campaign::DailyMission, GameMode::Levels}, "daily");
    run.Pilot().Enabled = false;
    GameCore& core = run.Core();
    ASSERT_EQ(GameCore::_level.Mode, LevelMode::EscortJeep);
    ASSERT_NE(GameCore::PersistantState.DailyLevelComplete, core.DailyLevel);
    run.Steps(kSecond);

    EXPECT_EQ(StarsAtTheWin(run), 50);
    EXPECT_EQ(GameCore::PersistantState.DailyLevelComplete, core.DailyLevel);

    // The sequence ends the run as won; the end panel's replay flies the same day's mission again.
    for (int i = 0; i < 30 * kSecond && GameCore::State != GameState::Restart; ++i) run.Step();
    ASSERT_EQ(GameCore::State, GameState::Restart);
    for (int i = 0; i < 10 * kSecond && GameCore::State != GameState::Playing; ++i) run.Step();
    ASSERT_EQ(GameCore::State, GameState::Playing);
    run.Steps(kSecond);
    EXPECT_EQ(StarsAtTheWin(run), 0);
    EXPECT_EQ(GameCore::PersistantState.DailyLevelComplete, core.DailyLevel);
    EXPECT_EQ(run.Stats().Crashes, 0);
}

}  // namespace
}  // namespace sortie
