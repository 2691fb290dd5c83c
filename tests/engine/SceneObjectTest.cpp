/*
 * Checks the transforms and the tree of SceneObject against answers worked out by hand or by a
 * second route. Tests build a Scene, hang objects under one another, set local position, rotation
 * and scale, and read world values back; turning, moving and reparenting must keep the two views
 * in step. Later tests cover activity and name lookup through the tree, then the quick distance
 * test SurelyFartherThan, first with random transforms and then with fixed ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sortie::engine {
namespace {

// An absolute tolerance, fit for coordinates up to some hundreds: neighbouring floats near 100 lie
// about 8e-6 apart, but near 10000 about 1e-3, more than this allows.
constexpr float kEps = 1e-4f;

// Compares axis by axis without stopping the test, so one run shows each coordinate that is off;
// `what` tells the cases apart.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// A direction in the object's own axes and where it must point in the world after the turns.
struct AxisCase {
    Vec3 Local;
    Vec3 World;
};

TEST(SceneObjectTest, RotateAboutOwnAxesVersusWorldAxes) {
    Scene scene;
    // Rolled about its own x, then turned about the world z.
    SceneObject& world = scene.CreateObject("world");
    world.Rotate({90, 0, 0});
    world.Rotate({0, 0, 90}, SceneObject::Space::World);
    // Same two turns, but the second about its own (rolled) z.
    SceneObject& self = scene.CreateObject("self");
    self.Rotate({90, 0, 0});
    self.Rotate({0, 0, 90}, SceneObject::Space::Self);

    // The roll comes first, then the world turn: own z goes to -y by the roll and from there to
    // +x. Own x is the roll axis, so only the second turn moves it, to +y.
    const AxisCase worldTurn[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}}};
    // Here the second turn acts inside the roll: own x goes to y about own z, and the roll then
    // lifts y to z.
    const AxisCase selfTurn[] = {{{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}}};
    for (const AxisCase& a : worldTurn) ExpectNear(world.TransformDirection(a.Local), a.World, "world turn");
    for (const AxisCase& a : selfTurn) ExpectNear(self.TransformDirection(a.Local), a.World, "self turn");
}

TEST(SceneObjectTest, AircraftRollKeepsTheNoseOnItsHeading) {
    Scene scene;
    SceneObject& plane = scene.CreateObject("plane");
    float heading = 0.0f;
    float roll = 0.0f;
    const struct {
        float Heading, Roll;
    } path[] = {{30, 0}, {30, 45}, {75, 45}, {75, 180}, {-20, 90}, {-20, 0}};
    for (const auto& p : path) {
        // Rotate takes increments, hence the differences from the last attitude. A Self turn
        // multiplies on the right and a World turn on the left, so heading and roll stay separate
        // and the two calls could swap places.
        plane.Rotate({p.Roll - roll, 0, 0}, SceneObject::Space::Self);
        plane.Rotate({0, 0, p.Heading - heading}, SceneObject::Space::World);
        heading = p.Heading;
        roll = p.Roll;
        const float rad = heading * 3.14159265f / 180.0f;
        const std::string at = "heading " + std::to_string(heading) + " roll " + std::to_string(roll);
        // The nose is own x, the roll axis, so roll must not show in it; only the heading does.
        ExpectNear(plane.TransformDirection({1, 0, 0}), {std::cos(rad), std::sin(rad), 0}, at);
        // The same attitude built directly: heading about world z after the roll about x.
        const Quat direct = Quat::AngleAxis(heading, {0, 0, 1}) * Quat::AngleAxis(roll, {1, 0, 0});
        EXPECT_LT(Quat::Angle(plane.WorldRotation(), direct), 0.05f) << at;
    }
}

TEST(SceneObjectTest, WorldRotateOfAChildUnderARotatedParent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.LocalRotation = Quat::Euler(0, 0, 90);
    SceneObject& child = scene.CreateObject("child", &parent);
    child.LocalRotation = Quat::Euler(30, 0, 0);
    const Quat before = child.WorldRotation();
    child.Rotate({0, 0, 45}, SceneObject::Space::World);
    // A turn about a world axis goes on the left of the old world rotation. The child stores its
    // rotation relative to the parent, so the result has to be carried back into the parent's
    // frame, leaving the parent as it was.
    EXPECT_LT(Quat::Angle(child.WorldRotation(), Quat::Euler(0, 0, 45) * before), 0.01f);
    EXPECT_LT(Quat::Angle(parent.LocalRotation, Quat::Euler(0, 0, 90)), 0.01f);
}

TEST(SceneObjectTest, WorldTransformThroughParents) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    root.LocalPosition = {10, 0, 0};
    root.LocalRotation = Quat::Euler(0, 0, 90);
    root.LocalScale = {2, 2, 2};
    SceneObject& child = scene.CreateObject("child", &root);
    child.LocalPosition = {1, 0, 0};
    child.LocalRotation = Quat::Euler(0, 0, 90);
    SceneObject& grandchild = scene.CreateObject("grandchild", &child);
    grandchild.LocalPosition = {0, 3, 5};
    grandchild.LocalScale = {0.5f, 1, 1};

    // The child's (1,0,0) is doubled by the root's scale, turned 90° to (0,2,0) and added to
    // (10,0,0).
    ExpectNear(child.WorldPosition(), {10, 2, 0}, "child");
    // Grandchild (0,3,5) turned 180° in the plane and scaled by 2: (0,-6,10) from the child.
    ExpectNear(grandchild.WorldPosition(), {10, -4, 10}, "grandchild");
    // Scales multiply axis by axis down the chain: 2 * 1 * 0.5 = 1 in x, 2 in y and z.
    ExpectNear(grandchild.WorldScale(), {1, 2, 2}, "lossy scale");
    EXPECT_LT(Quat::Angle(grandchild.WorldRotation(), Quat::Euler(0, 0, 180)), 0.01f);
    // Own scale halves the 2 to 1, the chain's 180° turn makes it -1 and the root doubles it: -2
    // in x from (10,-4,10).
    ExpectNear(grandchild.TransformPoint({2, 0, 0}), {8, -4, 10}, "point");

    grandchild.SetWorldPosition({0, 0, 0});
    ExpectNear(grandchild.WorldPosition(), {0, 0, 0}, "set world position");
    ExpectNear(grandchild.InverseTransformPoint(grandchild.TransformPoint({3, -1, 2})), {3, -1, 2},
               "inverse");

    // The angles are world angles: the parents already add 180° about z, which the stored local
    // rotation must cancel.
    grandchild.SetEulerAngles({0, 180, 0});
    EXPECT_LT(Quat::Angle(grandchild.WorldRotation(), Quat::Euler(0, 180, 0)), 0.01f);
    // The step is in world units too; taken as a local step it would come out turned and doubled
    // by the parents.
    grandchild.Translate({1, 0, 0}, SceneObject::Space::World);
    ExpectNear(grandchild.WorldPosition(), {1, 0, 0}, "translate world");
    grandchild.Translate({1, 0, 0}, SceneObject::Space::Self);  // own x points to -x after the mirror
    ExpectNear(grandchild.WorldPosition(), {0, 0, 0}, "translate self");
}

TEST(SceneObjectTest, SetParentKeepsLocalOrWorld) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    a.LocalPosition = {100, 50, 0};
    a.LocalRotation = Quat::Euler(0, 0, 90);
    a.LocalScale = {2, 2, 1};
    SceneObject& kept = scene.CreateObject("kept");
    kept.LocalPosition = {4, 0, 0};
    kept.LocalRotation = Quat::Euler(0, 0, 30);
    SceneObject& moved = scene.CreateObject("moved");
    moved.LocalPosition = {4, 0, 0};

    // keepWorld rewrites the local values to cancel the new parent: against its 90° turn and
    // doubling, `kept` needs a local turn of -60° and a local scale of 0.5 in x and y.
    ASSERT_TRUE(kept.SetParent(&a, true));
    ExpectNear(kept.WorldPosition(), {4, 0, 0}, "keepWorld position");
    EXPECT_LT(Quat::Angle(kept.WorldRotation(), Quat::Euler(0, 0, 30)), 0.01f);
    ExpectNear(kept.WorldScale(), {1, 1, 1}, "keepWorld scale");

    // Without keepWorld the local values stay and the object jumps: (4,0,0) doubled and turned is
    // (0,8,0), which added to (100,50,0) gives (100,58,0).
    ASSERT_TRUE(moved.SetParent(&a));
    ExpectNear(moved.LocalPosition, {4, 0, 0}, "local kept");
    ExpectNear(moved.WorldPosition(), {100, 58, 0}, "moved with parent");
    ASSERT_EQ(a.Children().size(), 2u);

    // At the root, local and world are the same, so keeping the world position writes it into
    // LocalPosition. The old parent must also drop the object from its children.
    ASSERT_TRUE(moved.SetParent(nullptr, true));
    ExpectNear(moved.LocalPosition, {100, 58, 0}, "back to root");
    EXPECT_EQ(moved.Parent(), nullptr);
    EXPECT_EQ(a.Children(), std::vector<SceneObject*>{&kept});
}

TEST(SceneObjectTest, SetParentRefusesCycles) {
    Scene scene;
    Scene other;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a);
    SceneObject& c = scene.CreateObject("c", &b);
    SceneObject& stranger = other.CreateObject("stranger");
    // Refused moves return false and leave the tree alone. Putting a under c would close the loop
    // a-b-c-a, and a walk up the parents would never reach a root; an object of another scene is
    // no valid parent either.
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(b.SetParent(&stranger));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
}

TEST(SceneObjectTest, ActiveInHierarchy) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    // LeafInHierarchy is true only if all three switches are on, while ActiveSelf reports the
    // leaf's own switch whatever its parents say.
    const struct {
        bool Root, Mid, Leaf;
        bool LeafInHierarchy;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const auto& c : cases) {
        root.SetActive(c.Root);
        mid.SetActive(c.Mid);
        leaf.SetActive(c.Leaf);
        EXPECT_EQ(leaf.ActiveSelf(), c.Leaf);
        EXPECT_EQ(leaf.ActiveInHierarchy(), c.LeafInHierarchy);
    }
}

TEST(SceneObjectTest, FindChildByNameAndPath) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& body = scene.CreateObject("Body", &root);
    SceneObject& gun = scene.CreateObject("Gun", &body);
    SceneObject& muzzle = scene.CreateObject("Muzzle", &gun);
    SceneObject& wing = scene.CreateObject("Wing", &root);
    SceneObject& deepGun = scene.CreateObject("Gun", &wing);          // a second "Gun", later in depth order
    SceneObject& directMuzzle = scene.CreateObject("Muzzle", &root);  // direct child beats deeper ones
    SceneObject& hidden = scene.CreateObject("Hidden", &wing);
    hidden.SetActive(false);
    SceneObject& slashed = scene.CreateObject("odd/name", &root);

    // A path may start below the direct children: "Gun/Muzzle" works although Gun hangs under
    // Body. Among deeper matches the first in depth order wins, so "Gun" is Body's. Inactive
    // objects are found, and a name holding a slash matches as a whole. An empty query, an empty
    // step as in "Body//Gun" and the object's own name give null.
    const struct {
        const char* Query;
        SceneObject* Want;
    } cases[] = {
        {"Body", &body},        {"Muzzle", &directMuzzle}, {"Body/Gun/Muzzle", &muzzle},
        {"Gun", &gun},          {"Gun/Muzzle", &muzzle},   {"Wing/Gun", &deepGun},
        {"Hidden", &hidden},    {"odd/name", &slashed},    {"Body/Nothing", nullptr},
        {"Body//Gun", nullptr}, {"Nothing", nullptr},      {"", nullptr},
        {"root", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(root.FindChild(c.Query), c.Want) << c.Query;
    EXPECT_EQ(wing.FindChild("Gun"), &deepGun);
    EXPECT_EQ(gun.FindChild("Muzzle"), &muzzle);
}

// The quick test lets hit tests skip working out positions, so it must never call a point far that
// is within reach, whatever the rotations (unit or not), scales and depths above it.
TEST(SceneObjectTest, SurelyFartherThanNeverPassesOverAPointWithinReach) {
    Scene scene;
    // The fixed seed repeats the same draws from run to run, so a reported trial and probe can be
    // found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto vec = [&](float size) {
        return Vec3{unit(random) * size, unit(random) * size, unit(random) * size};
    };
    const auto place = [&](SceneObject& o, float size) {
        o.LocalPosition = vec(size);
        // Four free components rarely make a unit quaternion; about half are left that way, so the
        // bound has to hold for rotations that also stretch or shrink.
        o.LocalRotation = Quat{unit(random), unit(random), unit(random), unit(random)};
        if (random() % 2 == 0)
            o.LocalRotation = o.LocalRotation.Normalized();
        // Scale factors run from -3 to 3, which brings in mirrored and nearly flattened axes.
        o.LocalScale = random() % 3 == 0 ? Vec3{1.0f, 1.0f, 1.0f} : vec(3.0f);
    };
    for (int trial = 0; trial < 300; ++trial) {
        SceneObject& top = scene.CreateObject("top");
        place(top, 20000.0f);
        SceneObject& root = scene.CreateObject("root", random() % 2 == 0 ? &top : nullptr);
        place(root, 2000.0f);
        SceneObject* point = &root;
        for (int depth = 1 + static_cast<int>(random() % 3); depth > 0; --depth) {
            point = &scene.CreateObject("part", point);
            place(*point, 60.0f);
        }
        const Vec3 at = point->WorldPosition();
        const Vec3 centre = root.WorldPosition();
        for (int probe = 0; probe < 40; ++probe) {
            const float reach = 1.0f + 30.0f * std::fabs(unit(random));
            // The first 20 probes stay within `reach` on each axis, where a wrong skip would show;
            // the other 20 spread up to 20 times as far.
            const Vec3 p = at + vec(reach * (probe < 20 ? 1.0f : 20.0f));
            // Distance here is the largest difference on one axis, a box and not a ball: an offset
            // of (3,4,0) counts as 4, not 5.
            const float apart =
                std::max({std::fabs(p.x - at.x), std::fabs(p.y - at.y), std::fabs(p.z - at.z)});
            const bool skipped = point->SurelyFartherThan(p, reach, root, centre);
            // Only one side is checked: "not sure" about a far point merely costs the exact test,
            // while skipping a near one would lose a hit.
            if (apart <= reach) {
                EXPECT_FALSE(skipped) << "trial " << trial << " probe " << probe;
            }
        }
    }
}

TEST(SceneObjectTest, SurelyFartherThanTellsOnlyWhatItKnows) {
    Scene scene;
    SceneObject& root = scene.CreateObject("tank");
    root.LocalPosition = {100.0f, 50.0f, 0.0f};
    SceneObject& point = scene.CreateObject("point", &root);
    point.LocalPosition = {10.0f, 0.0f, 0.0f};
    SceneObject& stranger = scene.CreateObject("stranger");
    const Vec3 centre = root.WorldPosition();
    // The point stands at (110,50,0). The probes are 190 off in x, 40 off in y and 2 off in x, so
    // with a reach of 5 only the last is near.
    EXPECT_TRUE(point.SurelyFartherThan({300.0f, 50.0f, 0.0f}, 5.0f, root, centre));
    EXPECT_TRUE(point.SurelyFartherThan({110.0f, 90.0f, 0.0f}, 5.0f, root, centre));
    EXPECT_FALSE(point.SurelyFartherThan({112.0f, 50.0f, 0.0f}, 5.0f, root, centre));
    // Not below the given ancestor, or the ancestor itself: unsure.
    EXPECT_FALSE(point.SurelyFartherThan({300.0f, 50.0f, 0.0f}, 5.0f, stranger, stranger.WorldPosition()));
    EXPECT_FALSE(root.SurelyFartherThan({300.0f, 50.0f, 0.0f}, 5.0f, root, centre));
    // Nothing is claimed of a transform that is not a number.
    point.LocalPosition.x = std::nanf("");
    EXPECT_FALSE(point.SurelyFartherThan({300.0f, 50.0f, 0.0f}, 5.0f, root, centre));
}

}  // namespace
}  // namespace sortie::engine
