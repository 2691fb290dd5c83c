// A bounded, deterministic mutation pass over valid state files of several versions: the reader must
// reject damaged data cleanly and anything it accepts must be sane.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "StateFileBuilder.h"
#include "game/core/Random.h"
#include "game/persistence/ByteReader.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"

namespace sortie {
namespace {

// One undamaged file and the positions of its count fields, which let Mutate hit a count on
// purpose instead of by luck.
struct Seed {
    std::vector<uint8_t> Bytes;
    std::vector<int> CountOffsets;
};

// Two states in seven versions give 14 seeds. The number of offsets grows with the version: one at
// version 1, two at 5, three at 20 and four from 26 on.
std::vector<Seed> Seeds() {
    std::vector<Seed> seeds;
    for (const PersistantState& state : {test::DistinctState(), GamePersister::CreateNewGameState()}) {
        for (int32_t version : {1, 5, 10, 13, 20, 26, 33}) {
            test::StateFileBuilder builder;
            Seed seed;
            seed.Bytes = builder.Build(state, version);
            for (int offset : {builder.AircraftCountAt, builder.NormalCountAt, builder.EasyCountAt,
                               builder.DesertCountAt}) {
                if (offset >= 0)
                    seed.CountOffsets.push_back(offset);
            }
            seeds.push_back(std::move(seed));
        }
    }
    return seeds;
}

// Uses the file's low-byte-first order and stops at the end of the buffer: two bytes before the
// end, just the low half is written, and past the end nothing is.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

// Applies one random change. An earlier change in the same round may have emptied the buffer, so
// each case has to cope with size 0.
void Mutate(std::vector<uint8_t>& bytes, const Seed& seed, Random& random) {
    // Covers both int32 limits, plausible but excessive counts, and 1 << 28, which overflows a
    // signed 32-bit size when multiplied by the 8 bytes of a level entry.
    static constexpr int32_t kHuge[] = {2147483647, -2147483647 - 1, 1 << 28, 65536, 1000, -1};
    const size_t size = bytes.size();
    const auto at = [&](size_t limit) {
        return limit == 0 ? 0 : static_cast<size_t>(random.Next(static_cast<int32_t>(limit)));
    };
    switch (random.Next(7)) {
        case 0:  // flip a bit
            if (size > 0)
                bytes[at(size)] ^= static_cast<uint8_t>(1 << random.Next(8));
            break;
        case 1:  // set a byte
            if (size > 0)
                bytes[at(size)] = static_cast<uint8_t>(random.Next(256));
            break;
        case 2:  // truncate
            // The range includes 0 and the full size, so the cut may empty the file or leave it as
            // it was.
            bytes.resize(at(size + 1));
            break;
        case 3: {  // insert a few bytes
            const size_t where = at(size + 1);
            std::vector<uint8_t> extra(1 + random.Next(8));
            for (uint8_t& b : extra) b = static_cast<uint8_t>(random.Next(256));
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(where), extra.begin(), extra.end());
            break;
        }
        case 4: {  // delete a few bytes
            if (size == 0)
                break;
            const size_t where = at(size);
            const size_t count = std::min<size_t>(size - where, 1 + random.Next(8));
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(where),
                        bytes.begin() + static_cast<std::ptrdiff_t>(where + count));
            break;
        }
        case 5:  // a huge or negative count where a count is
            // Offsets refer to the undamaged seed. After an earlier insertion or deletion they may
            // point at other bytes or past the end, which PutInt32 tolerates.
            if (!seed.CountOffsets.empty()) {
                PutInt32(bytes, seed.CountOffsets[at(seed.CountOffsets.size())], kHuge[random.Next(6)]);
            }
            break;
        default:  // a huge value anywhere, string length bytes included
            if (size > 0) {
                const size_t where = at(size);
                if (random.Next(2) == 0) {
                    PutInt32(bytes, where, kHuge[random.Next(6)]);
                } else {
                    // In a string length, this byte also has the continuation bit set, so the
                    // length runs on into the next byte.
                    bytes[where] = 0xFF;
                }
            }
            break;
    }
}

// Holds for every accepted file, whatever was damaged. The aircraft looked up below are absent
// from DistinctState, so the reader has to supply them itself.
void ExpectSane(const PersistantState& state, size_t inputSize) {
    EXPECT_EQ(state.GameSpeed, Speed::Medium);
    EXPECT_NE(state.ControlMethod, ControlMethod::InvisibleJoystick);
    EXPECT_NE(state.ControlMethod, ControlMethod::TapAvoidCollision);
    for (AircraftType type : {AircraftType::B2, AircraftType::Harrier, AircraftType::F18, AircraftType::F4,
                              AircraftType::EURO, AircraftType::SU35}) {
        EXPECT_NE(state.FindAircraft(type), nullptr) << ToString(type);
    }
    // The smallest aircraft record is 18 bytes: an empty name's length byte, a bool and four
    // integers. The 12 leaves room for aircraft the file did not list, so a forged count cannot
    // inflate the result.
    EXPECT_LE(state.Aircrafts.size(), inputSize / 18 + 12);
    for (const LevelStateMap* map :
         {&state.EasyLevelStates, &state.NormalLevelStates, &state.DesertStrikeStates}) {
        EXPECT_LE(map->Size(), inputSize / 8 + 1);
        // Comparing addresses catches duplicates: with two entries for one level, Find could
        // return just one of them.
        for (const LevelState& entry : *map) EXPECT_EQ(map->Find(entry.Level), &entry);
    }
    for (const AircraftState& a : state.Aircrafts) {
        // Sanitizing a name again must change nothing, so names have to be valid UTF-8 once read.
        EXPECT_EQ(SanitizeUtf8(std::span(reinterpret_cast<const uint8_t*>(a.Name.data()), a.Name.size())),
                  a.Name);
    }
    // An accepted state must survive writing and reading unchanged.
    const StateReadResult again = ReadStateFile(WriteStateFile(state));
    ASSERT_TRUE(again.Ok()) << again.Error;
    EXPECT_EQ(*again.State, state);
}

// The fixed random seed makes each run repeat the same rounds. Every round damages a fresh copy of
// a seed one to three times.
TEST(StateReaderMutation, DamagedFilesAreRejectedOrReadSanely) {
    const std::vector<Seed> seeds = Seeds();
    Random random(20261223);
    int accepted = 0;
    int rejected = 0;
    for (int round = 0; round < 4000; ++round) {
        const Seed& seed = seeds[static_cast<size_t>(random.Next(static_cast<int32_t>(seeds.size())))];
        std::vector<uint8_t> bytes = seed.Bytes;
        const int mutations = 1 + random.Next(3);
        for (int m = 0; m < mutations; ++m) Mutate(bytes, seed, random);

        const StateReadResult result = ReadStateFile(bytes);
        if (result.Ok()) {
            ++accepted;
            ExpectSane(*result.State, bytes.size());
        } else {
            ++rejected;
            EXPECT_FALSE(result.State.has_value());
            EXPECT_FALSE(result.Error.empty());
        }
        // A failed ASSERT inside ExpectSane leaves just that function, so the loop checks for
        // itself and stops at the first bad round.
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
