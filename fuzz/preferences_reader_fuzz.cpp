// Feeds arbitrary bytes to the preferences.json reader. Whatever it accepts must be written back
// within the size it reads, read back as the same preferences, and write the same text again.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "services/PreferencesStore.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using sortie::PreferencesStore;
    // The store reads no larger file.
    if (size > PreferencesStore::kMaxFileBytes)
        return 0;
    PreferencesStore::Parsed parsed = PreferencesStore::Parse(std::span(data, size));
    if (parsed.Status != PreferencesStore::LoadStatus::Loaded) {
        Require(!parsed.Error.empty());
        return 0;
    }
    const std::optional<std::string> text = PreferencesStore::Render(parsed.Document, parsed.Prefs);
    Require(text.has_value());
    Require(text->size() <= PreferencesStore::kMaxFileBytes);
    PreferencesStore::Parsed again = PreferencesStore::Parse(AsBytes(*text));
    Require(again.Status == PreferencesStore::LoadStatus::Loaded);
    Require(!again.Trimmed);
    Require(again.Prefs == parsed.Prefs);
    Require(PreferencesStore::Render(again.Document, again.Prefs) == text);
    return 0;
}
