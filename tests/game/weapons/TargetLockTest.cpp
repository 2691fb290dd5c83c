/*
 * Instantiates the marker template in a scene, steps it frame by frame and compares its scale with
 * a straight line from 500 x 390 down to 50 x 40 over 60 frames. GameCore's pause flag is shared
 * by the whole process, so the test resets that state at both ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/weapons/SidePanelArt.h"
#include "content/weapons/TargetLockTemplate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/weapons/TargetLock.h"

namespace sortie {
namespace {

TEST(TargetLockTest, ZoomsInOverAFifthOfASecondAndStays) {
    GameCore::ResetProcessState();
    GameCore::GamePaused = false;
    auto art = std::make_shared<SidePanelArt>();
    art->TargetLock = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64), 64.0f);
    engine::Scene scene;
    engine::SceneObject& marker = scene.Instantiate(MakeTargetLockTemplate(art));
    EXPECT_EQ(marker.Tag, "TargetLock");
    auto* renderer = marker.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    struct Case {
        int Frames;  // total since creation
        float Width, Height;
    };
    const Case cases[] = {
        {1, 500.0f - 450.0f / 60.0f, 390.0f - 350.0f / 60.0f},
        {30, 275.0f, 215.0f},  // half way
        {60, 50.0f, 40.0f},
        {600, 50.0f, 40.0f},
    };
    // The count carries over between cases: the second one runs 29 further frames, not 30, so the
    // scale is read at exactly its total.
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Frames);
        for (; done < c.Frames; ++done) scene.UpdateAll();
        EXPECT_NEAR(marker.LocalScale.x, c.Width, 0.01f);
        EXPECT_NEAR(marker.LocalScale.y, c.Height, 0.01f);
        EXPECT_FLOAT_EQ(renderer->Tint.a, 1.0f);
    }
    // Paused: the marker holds.
    auto* lock = marker.GetComponent<TargetLock>();
    // A known value to compare after one paused step, since the zoom itself ended back at frame
    // 60.
    lock->zoomTimer = 0.1f;
    GameCore::GamePaused = true;
    scene.UpdateAll();
    EXPECT_FLOAT_EQ(lock->zoomTimer, 0.1f);
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
