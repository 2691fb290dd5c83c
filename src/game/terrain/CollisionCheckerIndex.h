#pragma once
// Buckets of the collision list by x, so a point query tests only the objects near it.

#include <cstdint>
#include <vector>

namespace sortie {

class AceObject;

// A snapshot of the collision list sorted into 128-unit columns by each object's x, taken once per
// step and extended by the objects appended since; objects that leave the list are struck from
// it (the order of what stays is the list's), so the snapshot lasts the step.
// Its answer for x is every listed object whose snapshot x lies within kQueryReach of x, plus the
// pooled copies and objects without a position, in list order. That holds every object whose hit
// test can pass at x as long as each hit centre lies within kMaxHitOffset of its object's position
// and nothing moves more than kMaxStepTravel in one step; an object that leaves the list is
// destroyed at the end of the step unless it is pooled, so no other one comes back unseen.
class CollisionCheckerIndex {
public:
    static constexpr float kBucketWidth = 128.0f;
    // How far a hit centre (collision point, shape child) may lie from its object's position in x.
    static constexpr float kMaxHitOffset = 96.0f;
    // The largest hit margin of any object plus the queries' radius of 2.
    static constexpr float kMaxHitReach = 22.0f;
    // How far anything may travel between the snapshot and a query in the same step.
    static constexpr float kMaxStepTravel = 64.0f;
    static constexpr float kQueryReach = kMaxHitOffset + kMaxHitReach + kMaxStepTravel;
    // More columns than this and they widen instead (a huge spread of positions).
    static constexpr int kMaxBuckets = 4096;

    // The listed objects near x, in list order, into `out` (cleared first). `step` names the
    // current simulation step: a new one takes a new snapshot.
    void Near(const std::vector<AceObject*>& live, int64_t step, float x, std::vector<AceObject*>& out);

private:
    // Whether `live` is the list as last seen with objects appended.
    bool Extends(const std::vector<AceObject*>& live) const;
    void Rebuild(const std::vector<AceObject*>& live, int64_t step);
    // Strikes what left the list since it was last seen and indexes what came after.
    void Reconcile(const std::vector<AceObject*>& live);
    // Appended to the list: indexed where it stands now.
    void Add(AceObject* obj);
    // `x` is the object's position now.
    void Append(AceObject* obj, int32_t position, double x);
    // The column of x, clamped into the snapshot's range; monotone in x.
    int32_t BucketOf(double x) const;

    bool built = false;
    int64_t builtStep = 0;
    // The list as it stood at the snapshot, with the objects appended since; gone marks those
    // that left it.
    std::vector<AceObject*> listed;
    std::vector<uint8_t> gone;
    // The list as it was last seen.
    std::vector<AceObject*> seen;
    double origin = 0.0;
    double width = kBucketWidth;
    // List positions per column, ascending.
    std::vector<std::vector<int32_t>> buckets;
    // Positions whose x is not a number: always tested.
    std::vector<int32_t> everywhere;
    std::vector<int32_t> scratch;
    // The snapshot's positions while it is taken.
    std::vector<double> xs;
};

}  // namespace sortie
