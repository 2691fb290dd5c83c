/*
 * Steps a light through its known states and two unknown ones and checks which picture it shows
 * after each.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "game/effects/LightController.h"

namespace sortie {
namespace {

using State = LightController::LightState;

TEST(LightController, ShowsThePictureOfEachStateAndKeepsItForAnUnknownOne) {
    auto tex = std::make_shared<engine::Texture>(12, 4);
    LightController light("Light");
    light.Unlit = engine::Sprite::FromTexture(tex);
    // The three pictures are cut from one texture at x 0, 4 and 8, so the region's x is enough to
    // tell them apart.
    light.Unlit.Region = {0, 0, 4, 4};
    light.Yellow = engine::Sprite::FromTexture(tex);
    light.Yellow.Region = {4, 0, 4, 4};
    light.Green = engine::Sprite::FromTexture(tex);
    light.Green.Region = {8, 0, 4, 4};

    struct Case {
        State state;
        int shownX;  // region x of the picture shown afterwards
    };
    // The order matters: values 3 and -1 follow Yellow, so the picture kept is the one at x 4,
    // while State() still reports the unknown value.
    const Case cases[] = {
        {State::Green, 8},          {State::Unlit, 0},           {State::Yellow, 4},
        {static_cast<State>(3), 4}, {static_cast<State>(-1), 4}, {State::Green, 8},
    };
    for (const Case& c : cases) {
        light.SetState(c.state);
        EXPECT_EQ(light.State(), c.state);
        ASSERT_TRUE(light.SpriteRef.has_value());
        EXPECT_EQ(light.SpriteRef->Region.x, c.shownX) << static_cast<int>(c.state);
    }
}

}  // namespace
}  // namespace sortie
