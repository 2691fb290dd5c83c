#include "game/terrain/CollisionCheckerIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "game/objects/AceObject.h"

namespace sortie {

void CollisionCheckerIndex::Near(const std::vector<AceObject*>& live, int64_t step, float x,
                                 std::vector<AceObject*>& out) {
    out.clear();
    if (!built || step != builtStep || !Extends(live)) {
        Rebuild(live, step);
    } else {
        // Appended this step: indexed where they stand now.
        for (size_t i = listed.size(); i < live.size(); ++i) {
            listed.push_back(live[i]);
            Append(live[i], static_cast<int32_t>(i));
        }
    }
    if (!std::isfinite(x)) {
        out = listed;
        return;
    }
    const double reach = kQueryReach;
    const int32_t from = BucketOf(double{x} - reach);
    const int32_t to = BucketOf(double{x} + reach);
    scratch.assign(everywhere.begin(), everywhere.end());
    for (int32_t b = from; b <= to; ++b) {
        const std::vector<int32_t>& bucket = buckets[static_cast<size_t>(b)];
        scratch.insert(scratch.end(), bucket.begin(), bucket.end());
    }
    std::sort(scratch.begin(), scratch.end());
    out.reserve(scratch.size());
    for (const int32_t position : scratch) out.push_back(listed[static_cast<size_t>(position)]);
}

bool CollisionCheckerIndex::Extends(const std::vector<AceObject*>& live) const {
    if (live.size() < listed.size())
        return false;
    if (listed.empty())
        return true;
    // Within a step a removed object is gone for good unless it is pooled, and no other object
    // can take its address before the step ends. So when the snapshot's last object, not pooled,
    // still stands where it stood, nothing before it was removed, and anything new came after it.
    const AceObject* last = listed.back();
    if (live[listed.size() - 1] == last && last->Object().Tag.empty())
        return true;
    return std::memcmp(live.data(), listed.data(), listed.size() * sizeof(AceObject*)) == 0;
}

void CollisionCheckerIndex::Rebuild(const std::vector<AceObject*>& live, int64_t step) {
    built = true;
    builtStep = step;
    listed = live;
    everywhere.clear();
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    for (const AceObject* obj : listed) {
        const double x = obj->Position().x;
        if (std::isfinite(x)) {
            least = std::min(least, x);
            most = std::max(most, x);
        }
    }
    if (least > most) {
        least = 0.0;
        most = 0.0;
    }
    origin = least;
    width = std::max(double{kBucketWidth}, (most - least) / static_cast<double>(kMaxBuckets - 1));
    const auto count = static_cast<size_t>(std::floor((most - least) / width)) + 1;
    for (std::vector<int32_t>& bucket : buckets) bucket.clear();
    buckets.resize(std::min<size_t>(count, kMaxBuckets));
    for (size_t i = 0; i < listed.size(); ++i) Append(listed[i], static_cast<int32_t>(i));
}

void CollisionCheckerIndex::Append(AceObject* obj, int32_t position) {
    const double x = obj->Position().x;
    // A pooled copy can leave the list and come back elsewhere between two queries of a step
    // with the list looking the same, so it is tested wherever it was.
    if (std::isnan(x) || !obj->Object().Tag.empty()) {
        everywhere.push_back(position);
        return;
    }
    buckets[static_cast<size_t>(BucketOf(x))].push_back(position);
}

int32_t CollisionCheckerIndex::BucketOf(double x) const {
    const double column = std::floor((x - origin) / width);
    const auto last = static_cast<double>(buckets.size() - 1);
    // Written so a NaN lands in the first column rather than anywhere undefined.
    if (!(column > 0.0))
        return 0;
    if (column >= last)
        return static_cast<int32_t>(last);
    return static_cast<int32_t>(column);
}

}  // namespace sortie
