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
    if (!built || step != builtStep) {
        Rebuild(live, step);
    } else if (Extends(live)) {
        for (size_t i = seen.size(); i < live.size(); ++i) {
            Add(live[i]);
            seen.push_back(live[i]);
        }
    } else {
        Reconcile(live);
    }
    if (!std::isfinite(x)) {
        out = live;
        return;
    }
    const double reach = kQueryReach;
    const int32_t from = BucketOf(double{x} - reach);
    const int32_t to = BucketOf(double{x} + reach);
    scratch.clear();
    const auto take = [&](const std::vector<int32_t>& positions) {
        for (const int32_t position : positions) {
            if (gone[static_cast<size_t>(position)] == 0)
                scratch.push_back(position);
        }
    };
    take(everywhere);
    for (int32_t b = from; b <= to; ++b) take(buckets[static_cast<size_t>(b)]);
    std::sort(scratch.begin(), scratch.end());
    out.reserve(scratch.size());
    for (const int32_t position : scratch) out.push_back(listed[static_cast<size_t>(position)]);
}

void CollisionCheckerIndex::Add(AceObject* obj) {
    const auto position = static_cast<int32_t>(listed.size());
    listed.push_back(obj);
    gone.push_back(0);
    Append(obj, position, obj->Position().x);
}

void CollisionCheckerIndex::Reconcile(const std::vector<AceObject*>& live) {
    // The list only loses objects and gains them at its end: walk both in step. What the
    // snapshot holds that the list no longer does between two of its entries has left it; what
    // the list holds past the snapshot's last match is new. (A copy that left and came back is
    // struck and indexed again where it stands.)
    const size_t end = listed.size();
    size_t j = 0;
    for (AceObject* obj : live) {
        while (j < end && (gone[j] != 0 || listed[j] != obj)) gone[j++] = 1;
        if (j < end)
            ++j;
        else
            Add(obj);
    }
    for (; j < end; ++j) gone[j] = 1;
    seen = live;
}

bool CollisionCheckerIndex::Extends(const std::vector<AceObject*>& live) const {
    if (live.size() < seen.size())
        return false;
    if (seen.empty())
        return true;
    // Within a step a removed object is gone for good unless it is pooled, and no other object
    // can take its address before the step ends. So when the last object seen, not pooled, still
    // stands where it stood, nothing before it was removed, and anything new came after it.
    const AceObject* last = seen.back();
    if (live[seen.size() - 1] == last && last->Object().Tag.empty())
        return true;
    return std::memcmp(live.data(), seen.data(), seen.size() * sizeof(AceObject*)) == 0;
}

void CollisionCheckerIndex::Rebuild(const std::vector<AceObject*>& live, int64_t step) {
    built = true;
    builtStep = step;
    listed = live;
    seen = live;
    gone.assign(listed.size(), 0);
    everywhere.clear();
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    // Each position is worked out once: the objects lie scattered over memory.
    xs.clear();
    for (const AceObject* obj : listed) {
        const double x = obj->Position().x;
        xs.push_back(x);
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
    for (size_t i = 0; i < listed.size(); ++i) Append(listed[i], static_cast<int32_t>(i), xs[i]);
}

void CollisionCheckerIndex::Append(AceObject* obj, int32_t position, double x) {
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
