#pragma once
// The art-loader check the unit families share: every sprite asked for exists, and every file of
// the family's sprite folder is asked for exactly once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie::unit_test {

// Hands out a small texture for every file that exists, and remembers what was asked for.
class CheckingLoader : public engine::IImageLoader {
public:
    std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path, float) override {
        asked.push_back(path);
        if (!std::filesystem::exists(path))
            return nullptr;
        return std::make_shared<engine::Texture>(8, 4);
    }
    std::vector<std::filesystem::path> asked;
};

// After a family's art was loaded through `loader` from the source assets.
inline void ExpectSpriteFolderUsed(const CheckingLoader& loader, const char* folder) {
    const std::set<std::filesystem::path> asked(loader.asked.begin(), loader.asked.end());
    for (const auto& path : loader.asked) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SORTIE_SOURCE_ASSETS) /
                                                                 "sprites" / folder)) {
        EXPECT_EQ(asked.count(entry.path()), 1u) << "not used: " << entry.path();
    }
}

}  // namespace sortie::unit_test
