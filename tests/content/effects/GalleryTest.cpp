/*
 * Checks which effect numbers the gallery accepts, then builds a gallery and measures its help
 * text at three window sizes. The number check is static and needs no engine, while the built
 * gallery works on an engine and a mixer.
 */
#include <gtest/gtest.h>

#include "content/effects/Gallery.h"
#include "engine/audio/Mixer.h"
#include "engine/time/ClockService.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"

namespace sortie {
namespace {

TEST(GalleryTest, EffectNumbersFromTheCommandLineAreChecked) {
    const struct {
        int64_t Index;
        bool Ok;
    } cases[] = {
        {0, true}, {Gallery::Effects() - 1, true}, {Gallery::Effects(), false}, {99, false}, {-1, false}};
    for (const auto& c : cases) {
        // An empty answer accepts the number; a refusal has to name the highest valid one, so with
        // 12 effects it would contain 11.
        const std::string why = Gallery::CheckEffect(c.Index);
        EXPECT_EQ(why.empty(), c.Ok) << c.Index;
        if (!c.Ok)
            EXPECT_NE(why.find(std::to_string(Gallery::Effects() - 1)), std::string::npos) << why;
    }
}

// The gallery shows as many effects as the check allows, and its help fits the window's width
// at every shape of window, both lines of it.
TEST(GalleryTest, TheHelpLineFitsTheWindow) {
    GameCore::ResetProcessState();
    engine::ClockService clock = engine::ClockService::Stepped(0);
    engine::Engine eng(clock);
    engine::Mixer mixer;
    {
        // The inner block releases the gallery before the closing reset of the process state.
        std::shared_ptr<Gallery> gallery = BuildGallery({eng, mixer, nullptr});
        EXPECT_EQ(gallery->EffectCount(), Gallery::Effects());
        engine::Canvas& legend = gallery->Legend();
        const auto* help = legend.Root().FindChild<engine::Text>("Legend/Detail");
        ASSERT_NE(help, nullptr);
        EXPECT_NE(help->GetText().find('\n'), std::string::npos);
        for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {800, 600}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            legend.SetScreenSize(w, h);
            const float scale = legend.Scale();
            // The text is measured in canvas units and the scale turns that into pixels: at 800
            // wide the help may take 780.
            EXPECT_LE(help->PreferredSize().x * scale, static_cast<float>(w) - 20.0f);
            EXPECT_GE(help->DrawnFontSize() * 2, help->FontSize()) << "still readable";
        }
    }
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
