#include "engine/replay/Recording.h"

namespace sortie::engine {

const std::string* Recording::FindMeta(const std::string& key) const {
    for (const auto& entry : Meta) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

void Recording::SetMeta(const std::string& key, std::string value) {
    for (auto& entry : Meta) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    Meta.emplace_back(key, std::move(value));
}

}  // namespace sortie::engine
