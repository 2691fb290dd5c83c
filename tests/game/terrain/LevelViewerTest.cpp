/*
 * Drives the level viewer through an engine and checks what it shows. The fixture's tests build a
 * viewer on a shared engine, then compare its height curve with one computed apart from the same
 * seed, feed it key and mouse input, or inspect the draw list. Input takes effect as the engine
 * steps, so those checks press, step and then read the camera or the terrain checker. The last
 * test needs no engine: it turns command lines into viewer requests.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/terrain/LevelViewer.h"
#include "engine/render/DrawList.h"
#include "engine/time/DateTime.h"
#include "game/aircraft/Player.h"
#include "game/core/Random.h"
#include "game/terrain/HeightProfile.h"

namespace sortie {
namespace {

class LevelViewerTest : public ::testing::Test {
protected:
    // Declared before the engine, which is constructed from it: members are initialised in
    // declaration order.
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18));
    engine::Engine eng{clock};
};

TEST_F(LevelViewerTest, ShowsTheLevelAsARunWouldGenerateIt) {
    LevelViewer viewer(eng, 7, Campaign::Normal);
    EXPECT_EQ(viewer.ShownLevel().LevelType, LevelType::Stone);
    Random rand(7);  // Normal level 7 is seeded with 7
    // The terrain seed is the first draw from the fresh generator; a draw taken before it would
    // give another curve.
    const HeightProfile profile(viewer.ShownLevel(), DrawTerrainSeed(rand), 1024, 512);
    EXPECT_EQ(viewer.Checker().HeightCurve, profile.BuildCurve());
    EXPECT_EQ(viewer.Terrain().Ground->Textures().size(), size_t(viewer.ShownLevel().Length));
    EXPECT_EQ(eng.GetCamera().Position.x, 1024.0f);
}

TEST_F(LevelViewerTest, EndlessLevelsSeedFromTheClockService) {
    // Set before the viewer is built, because its constructor already generates the terrain.
    clock.SetSeedOverride(4321);
    LevelViewer viewer(eng, 3, Campaign::Normal, GameMode::Endless);
    EXPECT_EQ(viewer.ShownLevel().Length, 8);  // Endless level 3
    EXPECT_EQ(viewer.Checker().HeightCurve, RunHeightCurve(viewer.ShownLevel(), 4321));
}

TEST_F(LevelViewerTest, ArrowsPanAndAClickCutsACrater) {
    LevelViewer viewer(eng, 4, Campaign::Normal);
    engine::Input& input = eng.GetInput();
    // Fixes the view's centre at (640, 360), where the click below lands.
    input.SetScreenSize(1280, 720);
    input.OnKeyDown(engine::Key::Right);
    // The distance covered in 300 steps is compared with one kPanSpeed, so the 3000 steps used
    // below are enough for ten times that.
    eng.RunSteps(300);
    input.OnKeyUp(engine::Key::Right);
    eng.Step();
    EXPECT_NEAR(eng.GetCamera().Position.x, 1024.0f + LevelViewer::kPanSpeed, 1.0f);
    input.OnKeyDown(engine::Key::Left);
    eng.RunSteps(3000);  // held far past the start: the camera stops at the level's left end
    input.OnKeyUp(engine::Key::Left);
    EXPECT_EQ(eng.GetCamera().Position.x, 0.0f);
    // Up stops with the flight ceiling in view near the top, not in empty sky far above it.
    input.OnKeyDown(engine::Key::Up);
    eng.RunSteps(3000);
    input.OnKeyUp(engine::Key::Up);
    // A reference, so the later checks read the camera's current position without fetching it
    // again.
    const engine::Camera& camera = eng.GetCamera();
    EXPECT_EQ(camera.Position.y, LevelViewer::HighestView(camera));
    // The view's top edge is the camera's height plus half the view's height; it must lie above
    // the ceiling, but by less than 100 units.
    EXPECT_GT(camera.Position.y + camera.HalfHeight, Player::kHardCeiling);
    EXPECT_LT(camera.Position.y + camera.HalfHeight, Player::kHardCeiling + 100.0f);
    input.OnKeyDown(engine::Key::Down);
    eng.RunSteps(3000);
    input.OnKeyUp(engine::Key::Down);
    EXPECT_EQ(camera.Position.y, 0.0f);

    // Back over the level, and cut where the surface meets the view's centre.
    eng.GetCamera().Position = {2500.0f, static_cast<float>(viewer.Checker().GetHeight(2500)), 0.0f};
    const engine::Vec3 centre = eng.GetCamera().Position;
    // Five units under the surface must be solid before the click, or finding air there afterwards
    // would prove nothing.
    ASSERT_TRUE(viewer.Checker().IsCollisionWithGround({centre.x, centre.y - 5.0f, 0.0f}));
    input.OnMouseMove({640.0f, 360.0f});
    input.OnMouseButton(engine::MouseButton::Left, true);
    eng.Step();
    EXPECT_FALSE(viewer.Checker().IsCollisionWithGround({centre.x, centre.y - 5.0f, 0.0f}));
    // The crater is centred on the surface, so in its middle column the ground must drop by at
    // least the radius: from 300, say, to 300 minus kCraterRadius or lower.
    EXPECT_LE(viewer.Checker().GetHeight(2500), static_cast<int>(centre.y) - LevelViewer::kCraterRadius);
}

TEST_F(LevelViewerTest, DrawsOnlyTheTilesInViewOverTheSky) {
    LevelViewer viewer(eng, 7, Campaign::Normal);
    engine::DrawList list;
    eng.BuildDrawList(list, 1280, 720);
    // Tiles start 1021 columns apart, so tile 2 begins at 2042, beyond the right edge of this
    // view.
    const auto& tiles = viewer.Terrain().Ground->Textures();
    // Tiles are told apart by texture address, and a set lets one be drawn more than once without
    // upsetting the comparison.
    std::set<const engine::Texture*> drawn;
    bool sky = false;
    for (const engine::DrawItem& item : list.Items()) {
        for (const auto& tile : tiles) {
            if (item.Tex == tile.get())
                drawn.insert(item.Tex);
        }
        sky = sky || item.Depth >= 1.0e6f;
    }
    // The view at x = 1024 spans about 562 to 1486: tiles 0 and 1.
    EXPECT_EQ(drawn, (std::set<const engine::Texture*>{tiles[0].get(), tiles[1].get()}));
    EXPECT_TRUE(sky);
    EXPECT_EQ(list.Items().front().Depth, 1.0e6f);  // drawn first, behind everything
}

TEST(ViewerRequestTest, ReadsTheViewerFlags) {
    struct Case {
        std::vector<const char*> argv;
        bool wanted;
        int level;
        Campaign campaign;
        GameMode mode;
        const char* error;  // part of the message, or "" for none
    };
    // Without the flag there is neither a request nor an error; a bad campaign or mode gives an
    // error and no request. The level, campaign and mode of unwanted cases are not compared.
    const Case cases[] = {
        {{"sortie"}, false, 0, Campaign::Normal, GameMode::Levels, ""},
        {{"sortie", "--view-level", "12"}, true, 12, Campaign::Normal, GameMode::Levels, ""},
        {{"sortie", "--view-level", "3", "--campaign", "DesertStrike", "--mode", "Endless"},
         true,
         3,
         Campaign::DesertStrike,
         GameMode::Endless,
         ""},
        {{"sortie", "--view-level", "3", "--campaign", "desert"},
         false,
         0,
         Campaign::Normal,
         GameMode::Levels,
         "'desert'"},
        {{"sortie", "--view-level", "3", "--mode", "Forever"},
         false,
         0,
         Campaign::Normal,
         GameMode::Levels,
         "--mode"},
    };
    for (const Case& c : cases) {
        const engine::ParseResult parsed = engine::ParseCommandLine(int(c.argv.size()), c.argv.data());
        // Even the lines with bad names must parse; it is FromOptions that rejects them.
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        std::string error;
        const auto request = ViewerRequest::FromOptions(parsed.Opts, error);
        EXPECT_EQ(request.has_value(), c.wanted) << c.argv.size();
        // Searching for "" succeeds in any string, so this line alone would let an unexpected
        // message through; the next one requires the message to be empty exactly when none is
        // expected.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(std::string(c.error).empty(), error.empty()) << error;
        // With no request there is nothing to dereference below.
        if (!request)
            continue;
        EXPECT_EQ(request->Level, c.level);
        EXPECT_EQ(request->Campaign, c.campaign);
        EXPECT_EQ(request->Mode, c.mode);
    }
}

}  // namespace
}  // namespace sortie
