/*
 * Keeps the clock readings apart by kind, looks up and replaces metadata by key, and adds up the
 * memory a recording holds.
 */
#include "engine/replay/Recording.h"

namespace sortie::engine {

ClockTracks::ClockTracks(std::initializer_list<RecordedReading> readings) {
    for (const RecordedReading& r : readings) Add(r.Kind, r.Step, r.Value);
}

bool ClockTracks::Add(ClockReading kind, int64_t step, int64_t value) {
    const auto k = static_cast<size_t>(kind);
    // The range test comes first, so a kind outside the array gives false without indexing it.
    return k < kKinds && tracks[k].Add(step, value);
}

size_t ClockTracks::MemoryBytes() const {
    size_t total = sizeof(*this);
    // The track objects are already inside sizeof(*this), so only what each holds beyond itself is
    // added.
    for (const ReadingTrack& t : tracks) total += t.MemoryBytes() - sizeof(t);
    return total;
}

// The pointer leads into Meta, so a later SetMeta that appends may leave it dangling.
const std::string* Recording::FindMeta(const std::string& key) const {
    for (const auto& entry : Meta) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

// Replaces the first entry with this key in place, keeping the order, or appends a new one.
void Recording::SetMeta(const std::string& key, std::string value) {
    for (auto& entry : Meta) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    Meta.emplace_back(key, std::move(value));
}

size_t Recording::MemoryBytes() const {
    size_t total = sizeof(*this) + Version.capacity() + Inputs.MemoryBytes() - sizeof(Inputs);
    for (const auto* pairs : {&Meta, &Files}) {
        total += pairs->capacity() * sizeof(std::pair<std::string, std::string>);
        for (const auto& [key, value] : *pairs) total += key.capacity() + value.capacity();
    }
    total += Readings.MemoryBytes() - sizeof(Readings);
    total += Deliveries.capacity() * sizeof(RecordedDelivery);
    total += FocusLosses.capacity() * sizeof(int64_t);
    return total;
}

}  // namespace sortie::engine
