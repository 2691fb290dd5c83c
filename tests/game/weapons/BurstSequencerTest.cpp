#include <gtest/gtest.h>

#include <vector>

#include "game/core/GameCore.h"
#include "game/weapons/FireController.h"
#include "game/weapons/MiniRocketFireController.h"
#include "game/weapons/NapalmFireController.h"

namespace sortie {
namespace {

constexpr float kDt = 1.0f / 300.0f;

// Frames (from 0) on which the sequencer fires over `frames` ticks.
template <class Sequencer>
std::vector<int> ShotFrames(Sequencer& s, int frames) {
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
        s.Tick(kDt);
        if (s.ReadyToFire()) {
            s.Fire();
            out.push_back(f);
        }
    }
    return out;
}

TEST(BurstSequencerTest, ActivateReplacesOrAccumulates) {
    GameCore::ResetProcessState();
    GameCore::GlobalSpeed = 1.5f;

    FireController gun;
    EXPECT_EQ(gun.Activate(8, 0.018f), 8);
    EXPECT_EQ(ShotFrames(gun, 7).size(), 2u);  // frames 0 and 6
    EXPECT_EQ(gun.ShotsLeft(), 6);
    // A new burst replaces the six left: only the two it adds are new.
    EXPECT_EQ(gun.Activate(8, 0.018f), 2);
    EXPECT_EQ(gun.ShotsLeft(), 8);

    NapalmFireController napalm;
    EXPECT_FLOAT_EQ(napalm.ShotDelay, 0.05f);
    EXPECT_EQ(napalm.Activate(3, 0.375f), 3);
    EXPECT_EQ(napalm.Activate(3, 0.375f), 6);

    MiniRocketFireController rockets;
    EXPECT_EQ(rockets.Activate(4), 4);
    EXPECT_EQ(rockets.Activate(4), 0);
    EXPECT_EQ(rockets.ShotsLeft(), 4);
    EXPECT_FLOAT_EQ(rockets.ShotDelay, 0.2f);
    GameCore::ResetProcessState();
}

TEST(BurstSequencerTest, CadenceOfEachSalvo) {
    struct Case {
        const char* Name;
        float GlobalSpeed;
        int Shots;
        float Delay;  // < 0: a rocket salvo (its delay comes from the global speed)
        int Frames;
        std::vector<int> Expected;
    };
    std::vector<int> everyFrame;
    for (int f = 0; f < 30; ++f) everyFrame.push_back(f);
    const Case cases[] = {
        // 0.003 s is shorter than a frame: one shot per frame.
        {"30 mm at speed 1", 1.0f, 30, 0.003f, 40, everyFrame},
        // 0.375 s = 112.5 frames: the timer must go below 0.
        {"napalm", 1.0f, 3, 0.375f, 300, {0, 113, 226}},
        // 0.3 / 1.6 = 0.1875 s = 56.25 frames.
        {"mini rockets at speed 1.6", 1.6f, 4, -1.0f, 400, {0, 57, 114, 171}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameCore::ResetProcessState();
        GameCore::GlobalSpeed = c.GlobalSpeed;
        std::vector<int> got;
        if (c.Delay < 0.0f) {
            MiniRocketFireController s;
            s.Activate(c.Shots);
            got = ShotFrames(s, c.Frames);
        } else if (c.Shots == 3) {
            NapalmFireController s;
            s.Activate(c.Shots, c.Delay);
            got = ShotFrames(s, c.Frames);
        } else {
            FireController s;
            s.Activate(c.Shots, c.Delay);
            got = ShotFrames(s, c.Frames);
        }
        EXPECT_EQ(got, c.Expected);
    }
    GameCore::ResetProcessState();
}

}  // namespace
}  // namespace sortie
