#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay/ReplayRecorder.h"
#include "engine/time/DateTime.h"
#include "game/replay/CompletionPlayback.h"
#include "game/replay/CompletionRecording.h"

namespace sortie {
namespace {

// Two queues; each step may post to one and pumps both, as services pumped once per frame do.
// `postAt` says in which steps work is posted to which queue.
std::vector<std::string> Drive(engine::Engine& eng, CompletionQueue& a, CompletionQueue& b,
                               const std::vector<std::pair<int, char>>& postAt, int steps, bool slowB) {
    std::vector<std::string> log;
    for (int step = 1; step <= steps; ++step) {
        eng.Step();
        for (const auto& [at, queue] : postAt) {
            if (at != step)
                continue;
            const std::string name = std::string(1, queue) + std::to_string(at);
            (queue == 'a' ? a : b).Post([&log, &eng, name] {
                log.push_back(name + "@" + std::to_string(eng.GetInput().StepCount()));
            });
        }
        // A slow b is pumped only every fourth step.
        a.Run();
        if (!slowB || step % 4 == 0)
            b.Run();
    }
    return log;
}

TEST(CompletionPlaybackTest, CompletionsComeInTheRecordedStepsAndInOrder) {
    const std::vector<std::pair<int, char>> posts{{1, 'a'}, {1, 'b'}, {2, 'b'}, {3, 'a'}, {6, 'b'}, {6, 'a'}};
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 1, 1, 0, 0, 0));
    engine::Engine recordedEngine(clock);
    engine::Recording rec;
    std::vector<std::string> recorded;
    {
        engine::ReplayRecorder recorder(recordedEngine);
        CompletionRecording tap(recorder);
        CompletionQueue a;
        CompletionQueue b;
        recorded = Drive(recordedEngine, a, b, posts, 9, true);
        rec = recorder.Data();
    }
    EXPECT_EQ(recorded, (std::vector<std::string>{"a1@1", "a3@3", "b1@4", "b2@4", "a6@6", "b6@8"}));

    // Played back, b is pumped every step but still answers when it did.
    engine::Engine playedEngine(clock);
    engine::ReplayPlayer player(playedEngine, rec);
    CompletionPlayback tap(player);
    CompletionQueue a;
    CompletionQueue b;
    EXPECT_EQ(Drive(playedEngine, a, b, posts, 9, false), recorded);
    EXPECT_EQ(player.Divergences(), 0);
    EXPECT_EQ(CompletionQueue::Tap(), &tap);
}

TEST(CompletionPlaybackTest, ACompletionTheRecordingNeverDeliveredStaysHeld) {
    engine::ClockService clock = engine::ClockService::Stepped(0);
    engine::Engine eng(clock);
    engine::Recording rec;
    rec.Steps = 5;
    rec.Deliveries = {{0, 2}};
    engine::ReplayPlayer player(eng, rec);
    std::optional<CompletionPlayback> tap(player);
    CompletionQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); });
    eng.Step();
    queue.Run();
    EXPECT_TRUE(ran.empty());
    eng.Step();
    queue.Run();
    queue.Post([&] { ran.push_back(3); });
    eng.Step();
    queue.Run();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(queue.Empty());
    // With the tap gone the queue delivers as usual, held work first.
    tap.reset();
    EXPECT_EQ(CompletionQueue::Tap(), nullptr);
    queue.Run();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// A recording made in memory (the file's reader refuses these) naming queues no run makes:
// nothing is set aside for them and nothing is delivered for them.
TEST(CompletionPlaybackTest, QueuesOutsideTheBoundsAreLeftOut) {
    engine::ClockService clock = engine::ClockService::Stepped(0);
    engine::Engine eng(clock);
    engine::Recording rec;
    rec.Steps = 5;
    rec.Deliveries = {
        {std::numeric_limits<int32_t>::max(), 1}, {engine::RecordedDelivery::kMaxQueues, 1}, {-3, 1}};
    engine::ReplayPlayer player(eng, rec);
    CompletionPlayback tap(player);
    eng.Step();
    eng.Step();
    for (int queue : {std::numeric_limits<int32_t>::max(), engine::RecordedDelivery::kMaxQueues, -3})
        EXPECT_FALSE(tap.MayDeliver(queue)) << queue;
}

}  // namespace
}  // namespace sortie
