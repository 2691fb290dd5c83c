// A bounded, deterministic mutation pass over valid state files of several versions: the reader must
// reject damaged data cleanly and anything it accepts must be sane.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "StateFileBuilder.h"
#include "game/persistence/ByteReader.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"
#include "support/Mutations.h"

namespace sortie {
namespace {

// Damaged copies of valid state files are fed to ReadStateFile, and each result must be either a
// sane state or a refusal with an error text. Seeds builds two states in seven versions, 14 files,
// and adds the samples from disk. The mutator derives its rounds from these under a fixed seed,
// and ExpectSane checks what the reader accepts.
std::vector<test::MutationSeed> Seeds() {
    std::vector<test::MutationSeed> seeds;
    for (const PersistantState& state : {test::DistinctState(), GamePersister::CreateNewGameState()}) {
        for (int32_t version : {1, 5, 10, 13, 20, 26, 33}) {
            test::StateFileBuilder builder;
            test::MutationSeed seed;
            seed.Bytes = builder.Build(state, version);
            for (int offset : {builder.AircraftCountAt, builder.NormalCountAt, builder.EasyCountAt,
                               builder.DesertCountAt}) {
                // A negative offset is skipped, since the cast to size_t would turn it into a huge
                // position.
                if (offset >= 0)
                    seed.CountOffsets.push_back(static_cast<size_t>(offset));
            }
            seeds.push_back(std::move(seed));
        }
    }
    // The sample files kept in the tree, cloud padding included.
    for (test::MutationSeed& sample : test::ReadCorpus(SORTIE_TEST_DATA "/state", ".vsk"))
        seeds.push_back(std::move(sample));
    return seeds;
}

void ExpectSane(const PersistantState& state, size_t inputSize) {
    EXPECT_EQ(state.GameSpeed, Speed::Medium);
    EXPECT_NE(state.ControlMethod, ControlMethod::InvisibleJoystick);
    EXPECT_NE(state.ControlMethod, ControlMethod::TapAvoidCollision);
    for (AircraftType type : {AircraftType::B2, AircraftType::Harrier, AircraftType::F18, AircraftType::F4,
                              AircraftType::EURO, AircraftType::SU35}) {
        EXPECT_NE(state.FindAircraft(type), nullptr) << ToString(type);
    }
    // The bound ties the list to the bytes supplied, so a damaged count cannot inflate it: 180
    // bytes allow at most 10 + 12 = 22 aircraft.
    EXPECT_LE(state.Aircrafts.size(), inputSize / 18 + 12);
    for (const LevelStateMap* map :
         {&state.EasyLevelStates, &state.NormalLevelStates, &state.DesertStrikeStates}) {
        EXPECT_LE(map->Size(), inputSize / 8 + 1);
        // Comparing addresses also catches duplicates: Find gives one pointer per level, so a
        // second entry with the same level would fail.
        for (const LevelState& entry : *map) EXPECT_EQ(map->Find(entry.Level), &entry);
    }
    for (const AircraftState& a : state.Aircrafts) {
        // Sanitizing an accepted name again must change nothing.
        EXPECT_EQ(SanitizeUtf8(std::span(reinterpret_cast<const uint8_t*>(a.Name.data()), a.Name.size())),
                  a.Name);
    }
    const StateReadResult again = ReadStateFile(WriteStateFile(state));
    // A fatal failure leaves only this helper, before the empty State is dereferenced; the caller
    // notices it through HasFailure.
    ASSERT_TRUE(again.Ok()) << again.Error;
    EXPECT_EQ(*again.State, state);
}

TEST(StateReaderMutation, DamagedFilesAreRejectedOrReadSanely) {
    const std::vector<test::MutationSeed> seeds = Seeds();
    test::Mutator mutator(20261223);
    int accepted = 0;
    int rejected = 0;
    int round = 0;
    for (const std::vector<uint8_t>& bytes : mutator.Rounds(seeds, 4000)) {
        ++round;
        const StateReadResult result = ReadStateFile(bytes);
        if (result.Ok()) {
            ++accepted;
            ExpectSane(*result.State, bytes.size());
        } else {
            ++rejected;
            EXPECT_FALSE(result.State.has_value());
            EXPECT_FALSE(result.Error.empty());
        }
        // HasFailure stays true once set, so stopping here reports the first bad round, counted
        // from 1, and not every later one too.
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round << ", " << bytes.size() << " bytes";
            return;
        }
    }
    // Both outcomes must occur, or the pass is not exploring the reader.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace sortie
