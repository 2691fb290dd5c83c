#pragma once
// Seeded, repeatable damage for file readers: every reader of an outside file replays a fixed
// corpus and a few thousand mutations of it, so a fault the fuzzers would find shows up in every
// test run, built with the regular compiler.
//
//   test::Mutator mutator(20261223, {"{", "}", "[\""});
//   for (const std::vector<uint8_t>& bytes : mutator.Rounds(corpus, 4000)) { ...read bytes... }

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Random.h"

namespace sortie::test {

// One input to mutate, with the byte offsets of its 32-bit counts and lengths (where a huge or
// negative value does the most harm); the offsets may be empty.
struct MutationSeed {
    std::vector<uint8_t> Bytes;
    std::vector<size_t> CountOffsets;
};

// Every regular file of `folder` whose name ends in `extension` (all when empty), in name order,
// as seeds without count offsets.
inline std::vector<MutationSeed> ReadCorpus(const std::filesystem::path& folder,
                                            std::string_view extension = {}) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<MutationSeed> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.push_back({{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, {}});
    }
    return seeds;
}

inline std::vector<uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Byte-level damage of every kind a disk, a transfer or a hostile author gives: flipped bits, set
// bytes, cuts, insertions, deletions, repeated runs, huge counts, and tokens of the file's own
// language spliced in (so text formats get nesting, quotes and numbers, not only noise).
class Mutator {
public:
    explicit Mutator(int32_t seed, std::vector<std::string> dictionary = {})
        : random(seed), dictionary(std::move(dictionary)) {}

    // One to three edits of `bytes`.
    void Mutate(std::vector<uint8_t>& bytes, const std::vector<size_t>& countOffsets = {}) {
        const int edits = 1 + random.Next(3);
        for (int i = 0; i < edits; ++i) Edit(bytes, countOffsets);
    }

    // `rounds` mutated copies of seeds picked at random.
    std::vector<std::vector<uint8_t>> Rounds(const std::vector<MutationSeed>& seeds, int rounds) {
        std::vector<std::vector<uint8_t>> out;
        if (seeds.empty())
            return out;
        out.reserve(static_cast<size_t>(rounds));
        for (int r = 0; r < rounds; ++r) {
            const MutationSeed& seed = seeds[Below(seeds.size())];
            std::vector<uint8_t> bytes = seed.Bytes;
            Mutate(bytes, seed.CountOffsets);
            out.push_back(std::move(bytes));
        }
        return out;
    }

    Random& Generator() { return random; }

private:
    static constexpr int32_t kHuge[] = {2147483647, -2147483647 - 1, 1 << 28, 65536, 1000, -1, 0};

    size_t Below(size_t limit) {
        return limit == 0 ? 0
                          : static_cast<size_t>(
                                random.Next(static_cast<int32_t>(std::min<size_t>(limit, 1u << 30))));
    }

    static void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }

    int32_t Huge() { return kHuge[Below(std::size(kHuge))]; }

    void Edit(std::vector<uint8_t>& bytes, const std::vector<size_t>& countOffsets) {
        const size_t size = bytes.size();
        switch (random.Next(10)) {
            case 0:  // flip a bit
                if (size > 0)
                    bytes[Below(size)] ^= static_cast<uint8_t>(1 << random.Next(8));
                break;
            case 1:  // set a byte, often to an edge value
                if (size > 0) {
                    static constexpr uint8_t kEdges[] = {0x00, 0xFF, 0x7F, 0x80};
                    bytes[Below(size)] =
                        random.Next(2) == 0 ? kEdges[Below(4)] : static_cast<uint8_t>(random.Next(256));
                }
                break;
            case 2:  // cut the end off
                bytes.resize(Below(size + 1));
                break;
            case 3: {  // insert a few random bytes
                const size_t where = Below(size + 1);
                std::vector<uint8_t> extra(1 + Below(8));
                for (uint8_t& b : extra) b = static_cast<uint8_t>(random.Next(256));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(where), extra.begin(), extra.end());
                break;
            }
            case 4: {  // delete a few bytes
                if (size == 0)
                    break;
                const size_t where = Below(size);
                const size_t count = std::min<size_t>(size - where, 1 + Below(8));
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(where),
                            bytes.begin() + static_cast<std::ptrdiff_t>(where + count));
                break;
            }
            case 5: {  // repeat a run of bytes many times (deep nesting, long strings)
                if (size == 0)
                    break;
                const size_t where = Below(size);
                const size_t length = std::min<size_t>(size - where, 1 + Below(4));
                const std::vector<uint8_t> run(bytes.begin() + static_cast<std::ptrdiff_t>(where),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(where + length));
                const size_t times = 1 + Below(random.Next(4) == 0 ? 4000 : 40);
                std::vector<uint8_t> repeated;
                repeated.reserve(run.size() * times);
                for (size_t t = 0; t < times; ++t) repeated.insert(repeated.end(), run.begin(), run.end());
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(where), repeated.begin(),
                             repeated.end());
                break;
            }
            case 6:  // a huge or negative count where a count is
                if (!countOffsets.empty())
                    PutInt32(bytes, countOffsets[Below(countOffsets.size())], Huge());
                else if (size > 0)
                    PutInt32(bytes, Below(size), Huge());
                break;
            case 7:  // a huge value anywhere, string lengths included
                if (size > 0)
                    PutInt32(bytes, Below(size), Huge());
                break;
            case 8:  // copy one part of the input over another
                if (size > 1) {
                    const size_t from = Below(size);
                    const size_t to = Below(size);
                    const size_t length = std::min({size - from, size - to, 1 + Below(32)});
                    const std::vector<uint8_t> part(
                        bytes.begin() + static_cast<std::ptrdiff_t>(from),
                        bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
                    std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(to));
                }
                break;
            default:  // a token of the file's language
                if (!dictionary.empty()) {
                    const std::string& token = dictionary[Below(dictionary.size())];
                    const size_t where = Below(size + 1);
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(where), token.begin(),
                                 token.end());
                } else if (size > 0) {
                    bytes[Below(size)] = 0;
                }
                break;
        }
    }

    Random random;
    std::vector<std::string> dictionary;
};

}  // namespace sortie::test
