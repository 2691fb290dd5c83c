/*
 * Takes the null app services through folder, display mode, link, vibration and quit requests,
 * reading back after each request what was recorded or refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/AppServices.h"

namespace sortie::engine {
namespace {

TEST(EngineAppServicesTest, NullServicesRecordWhatTheGameAsks) {
    const auto folder = std::filesystem::temp_directory_path() / "sortie_null_app_services" / "data";
    // Clears leftovers of an earlier run, so the directory check below proves that the constructor
    // created the folder.
    std::filesystem::remove_all(folder.parent_path());
    NullAppServices app(folder, {{1920, 1080, 60}, {1280, 720, 60}});

    EXPECT_EQ(app.DataFolder(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    EXPECT_EQ(app.CurrentDisplayMode(), (DisplayMode{1920, 1080, 60}));
    // 800 × 600 is not in the list given to the constructor, so the call is refused as a whole:
    // neither the size nor the full-screen flag changes.
    EXPECT_FALSE(app.SetDisplayMode({800, 600, 60}, true));
    EXPECT_EQ(app.CurrentDisplayMode(), (DisplayMode{1920, 1080, 60}));
    EXPECT_FALSE(app.IsFullScreen());
    EXPECT_TRUE(app.SetDisplayMode({1280, 720, 60}, true));
    EXPECT_EQ(app.CurrentDisplayMode(), (DisplayMode{1280, 720, 60}));
    EXPECT_TRUE(app.IsFullScreen());

    EXPECT_TRUE(app.OpenUrl("https://example.org/privacy"));
    EXPECT_FALSE(app.OpenUrl(""));
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://example.org/privacy"});

    // Out-of-range values are clamped, not dropped: 2 becomes 1, and -1 and -5 become 0.
    app.Vibrate(2.0f, -1.0f, -5);
    ASSERT_EQ(app.Vibrations().size(), 1u);
    EXPECT_EQ(app.Vibrations()[0].Low, 1.0f);
    EXPECT_EQ(app.Vibrations()[0].High, 0.0f);
    EXPECT_EQ(app.Vibrations()[0].Milliseconds, 0);

    EXPECT_FALSE(app.QuitRequested());
    app.Quit();
    EXPECT_TRUE(app.QuitRequested());
    std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace sortie::engine
