#include <gtest/gtest.h>

#include "game/gui/ResolutionPanel.h"

namespace sortie {
namespace {

// A rate the platform does not know (0) is left out rather than shown as "0 Hz".
TEST(ResolutionPanelTest, AModeNamesItsRateOnlyWhenItIsKnown) {
    const struct {
        engine::DisplayMode Mode;
        const char* Text;
    } cases[] = {
        {{1920, 1080, 60}, "1920 x 1080 @ 60 Hz"},
        {{1280, 720, 144}, "1280 x 720 @ 144 Hz"},
        {{1280, 720, 0}, "1280 x 720"},
        {{800, 600, -1}, "800 x 600"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolutionPanel::TextOf(c.Mode), c.Text);
}

}  // namespace
}  // namespace sortie
