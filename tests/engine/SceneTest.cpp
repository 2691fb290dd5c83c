/*
 * Checks how Scene runs its components and frees its objects. Most tests attach Probes that write
 * their calls into a log, drive the scene with UpdateAll, Destroy and FlushDestroyed, and compare
 * the log with the exact order expected. Awake runs as a component is added, Start and Update run
 * in UpdateAll, and OnDestroy waits for a flush or the scene's end. Creation order of the
 * components, not of their objects, decides who comes first. The remaining tests cover activity,
 * queries, tags and building trees from templates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace sortie::engine {
namespace {

using Log = std::vector<std::string>;

// Writes its lifecycle calls into a shared log (declare the log before the scene: the scene's
// end runs OnDestroy); optional hooks run inside Update and OnDestroy.
class Probe : public Component {
public:
    Probe(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void Awake() override { log.push_back(name + ".Awake"); }
    void Start() override { log.push_back(name + ".Start"); }
    void Update() override {
        // The entry is written before the hook runs, so whatever the hook sets off is logged after
        // it.
        log.push_back(name + ".Update");
        if (OnUpdate)
            OnUpdate();
    }
    void OnDestroy() override {
        log.push_back(name + ".OnDestroy");
        if (OnDestroyed)
            OnDestroyed();
    }

    std::function<void()> OnUpdate;
    std::function<void()> OnDestroyed;

private:
    Log& log;
    std::string name;
};

// Overrides no lifecycle call, so it serves as something to query for and as a component with
// nothing to update.
class Marker : public Component {};

TEST(SceneTest, StartRunsOnceBeforeUpdateInCreationOrder) {
    Log log;
    Scene scene;
    SceneObject& first = scene.CreateObject("first");
    SceneObject& second = scene.CreateObject("second");
    first.AddComponent<Probe>(log, "A");
    second.AddComponent<Probe>(log, "B");
    first.AddComponent<Probe>(log, "C");  // later component on an earlier object runs later
    EXPECT_EQ(log, (Log{"A.Awake", "B.Awake", "C.Awake"}));  // Awake at once

    log.clear();
    scene.UpdateAll();
    // All pending Starts run before the first Update of the step, so an Update may count on the
    // others having started.
    EXPECT_EQ(log, (Log{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));
    log.clear();
    scene.UpdateAll();
    EXPECT_EQ(log, (Log{"A.Update", "B.Update", "C.Update"}));
}

TEST(SceneTest, ComponentsAddedDuringAStepStartNextStep) {
    Log log;
    Scene scene;
    SceneObject& host = scene.CreateObject("host");
    Probe& spawner = host.AddComponent<Probe>(log, "A");
    bool spawned = false;
    spawner.OnUpdate = [&] {
        // The hook runs again in the second step; without this flag it would add another late
        // object and spoil the second log.
        if (spawned)
            return;
        spawned = true;
        scene.CreateObject("late").AddComponent<Probe>(log, "L");
    };
    log.clear();
    scene.UpdateAll();
    EXPECT_EQ(log, (Log{"A.Start", "A.Update", "L.Awake"}));
    log.clear();
    scene.UpdateAll();
    // L woke within the first step but got neither Start nor Update there. Now its Start comes
    // before all updates, and its Update after A's, as it was made later.
    EXPECT_EQ(log, (Log{"L.Start", "A.Update", "L.Update"}));
}

// Components that only mark or draw drop out of the update pass, and freed ones leave every list,
// early or late in creation order: the others still run in creation order, step after step.
TEST(SceneTest, UpdatesKeepCreationOrderAsIdleAndFreedComponentsLeave) {
    Log log;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<Probe>(log, "A");
    a.AddComponent<Marker>();
    SceneObject& b = scene.CreateObject("b");
    b.AddComponent<Marker>();
    b.AddComponent<Probe>(log, "B");
    SceneObject& c = scene.CreateObject("c");
    c.AddComponent<Probe>(log, "C");
    c.AddComponent<Marker>();
    SceneObject& d = scene.CreateObject("d");
    d.AddComponent<Probe>(log, "D");
    scene.UpdateAll();
    log.clear();

    // Takes one object from the front of the creation order and one from the middle, each with a
    // Probe and a Marker, so gaps arise in more than one place.
    scene.Destroy(a);
    scene.Destroy(c);
    scene.FlushDestroyed();
    scene.CreateObject("e").AddComponent<Probe>(log, "E");
    // Three Markers were added; those of a and c went with their objects, leaving b's.
    EXPECT_EQ(scene.FindComponents<Marker>().size(), 1u);
    log.clear();
    scene.UpdateAll();
    scene.UpdateAll();
    // E joins at the end and starts once. B and D keep their places and are not started again,
    // although entries before and between them are gone.
    EXPECT_EQ(log, (Log{"E.Start", "B.Update", "D.Update", "E.Update", "B.Update", "D.Update", "E.Update"}));
}

TEST(SceneTest, DisabledOrInactiveComponentsWaitForStartAndUpdate) {
    Log log;
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    // The child's Probe is added before the parent's, so C runs ahead of P below: the tree does
    // not set the order.
    Probe& onChild = child.AddComponent<Probe>(log, "C");
    Probe& onParent = parent.AddComponent<Probe>(log, "P");
    onParent.Enabled = false;
    parent.SetActive(false);
    log.clear();

    scene.UpdateAll();
    EXPECT_TRUE(log.empty());
    // A component that could not run keeps its Start for later instead of losing it.
    EXPECT_FALSE(onChild.HasStarted());
    EXPECT_FALSE(onChild.IsActiveAndEnabled());

    parent.SetActive(true);
    scene.UpdateAll();
    // Enabled holds back only its own component: P is still disabled, yet the child's C starts and
    // updates. Switching the object off, as above, stops both.
    EXPECT_EQ(log, (Log{"C.Start", "C.Update"}));

    log.clear();
    parent.SetActive(false);  // an inactive parent stops its children's updates
    scene.UpdateAll();
    EXPECT_TRUE(log.empty());

    parent.SetActive(true);
    onParent.Enabled = true;
    scene.UpdateAll();
    // P gets its postponed Start now. C was switched off and on in between but has started
    // already, so it only updates.
    EXPECT_EQ(log, (Log{"P.Start", "C.Update", "P.Update"}));
}

TEST(SceneTest, DestroyIsDeferredToTheFlush) {
    Log log;
    Scene scene;
    SceneObject& killer = scene.CreateObject("killer");
    SceneObject& victim = scene.CreateObject("victim");
    SceneObject& child = scene.CreateObject("child", &victim);
    SceneObject& grandchild = scene.CreateObject("grandchild", &child);
    SceneObject& bystander = scene.CreateObject("bystander");
    Probe& k = killer.AddComponent<Probe>(log, "K");
    victim.AddComponent<Probe>(log, "V");
    child.AddComponent<Probe>(log, "C");
    grandchild.AddComponent<Probe>(log, "G");
    bystander.AddComponent<Probe>(log, "B");
    scene.UpdateAll();
    log.clear();

    bool stillThere = false;
    // Runs inside K's Update, before the turns of V, C, G and B, and so shows what the rest of the
    // step sees after a Destroy.
    k.OnUpdate = [&] {
        scene.Destroy(victim);
        scene.Destroy(victim);  // twice is once
        // Still reachable for the rest of the step.
        stillThere = scene.FindObject("victim") == &victim && victim.GetComponent<Probe>() != nullptr &&
                     victim.FindChild("grandchild") == &grandchild;
    };
    scene.UpdateAll();
    EXPECT_TRUE(stillThere);
    // Destroying the victim marks its whole subtree at once, while all five objects still count
    // until the flush.
    EXPECT_TRUE(grandchild.IsDestroyed());
    EXPECT_EQ(scene.ObjectCount(), 5u);
    // Marked objects are not updated again in the step they were destroyed in.
    EXPECT_EQ(log, (Log{"K.Update", "B.Update"}));

    log.clear();
    // The hook must go before the flush: it holds a reference to `victim`, and the UpdateAll
    // further down would otherwise pass a freed object to Destroy.
    k.OnUpdate = nullptr;
    scene.FlushDestroyed();
    // The subtree goes in creation order, parent before child, and each OnDestroy runs once
    // despite the two Destroy calls.
    EXPECT_EQ(log, (Log{"V.OnDestroy", "C.OnDestroy", "G.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_EQ(scene.FindObject("victim"), nullptr);
    EXPECT_EQ(scene.FindObject("grandchild"), nullptr);
    EXPECT_EQ(scene.PendingDestroyCount(), 0u);

    log.clear();
    // With nothing pending a flush does nothing, and the survivors go on updating without a second
    // Start.
    scene.FlushDestroyed();
    scene.UpdateAll();
    EXPECT_EQ(log, (Log{"K.Update", "B.Update"}));
}

TEST(SceneTest, FlushDuringUpdateWaitsForTheEndOfTheStep) {
    Log log;
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    Probe& pa = a.AddComponent<Probe>(log, "A");
    b.AddComponent<Probe>(log, "B");
    pa.OnUpdate = [&] {
        scene.Destroy(b);
        // Called from within the update pass, so freeing b here would pull a component out of the
        // list being walked.
        scene.FlushDestroyed();
    };
    scene.UpdateAll();
    // Both objects still count after UpdateAll has returned; the flush called outside the step is
    // what removes b.
    EXPECT_EQ(scene.ObjectCount(), 2u);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(SceneTest, DestroysCascadeFromOnDestroyAndReparenting) {
    Log log;
    Scene scene;
    SceneObject& first = scene.CreateObject("first");
    SceneObject& linked = scene.CreateObject("linked");
    SceneObject& adopted = scene.CreateObject("adopted");
    SceneObject& keeper = scene.CreateObject("keeper");
    // The hook dooms another object while the flush is running, and that same flush must still
    // take it.
    first.AddComponent<Probe>(log, "F").OnDestroyed = [&] { scene.Destroy(linked); };
    linked.AddComponent<Probe>(log, "L");
    adopted.AddComponent<Probe>(log, "A");
    keeper.AddComponent<Probe>(log, "K");
    scene.Destroy(first);
    // Hung under a doomed object after the Destroy call: it goes with it.
    ASSERT_TRUE(adopted.SetParent(&first));
    log.clear();
    scene.FlushDestroyed();
    // One flush takes all three: `first` was destroyed directly, `linked` by the hook and
    // `adopted` through its new parent.
    EXPECT_EQ(log, (Log{"F.OnDestroy", "L.OnDestroy", "A.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.FindObject("keeper"), &keeper);
}

// A flush walks the doomed components in creation order, pass after pass: one doomed from an
// OnDestroy comes later in the same pass if it was made later, in the next pass if earlier; an
// object hung under a doomed one from an OnDestroy goes in the next pass; one moved away again
// before the flush stays.
TEST(SceneTest, CascadesKeepCreationOrderPassByPass) {
    Log log;
    Scene scene;
    SceneObject& early = scene.CreateObject("early");
    SceneObject& first = scene.CreateObject("first");
    SceneObject& late = scene.CreateObject("late");
    SceneObject& hung = scene.CreateObject("hung");
    SceneObject& rescued = scene.CreateObject("rescued");
    SceneObject& home = scene.CreateObject("home");
    early.AddComponent<Probe>(log, "E");
    first.AddComponent<Probe>(log, "F").OnDestroyed = [&] {
        scene.Destroy(late);
        scene.Destroy(early);
        hung.SetParent(&first);
    };
    late.AddComponent<Probe>(log, "L");
    hung.AddComponent<Probe>(log, "H");
    rescued.AddComponent<Probe>(log, "R");
    scene.Destroy(first);
    ASSERT_TRUE(rescued.SetParent(&first));
    ASSERT_TRUE(rescued.SetParent(&home));
    log.clear();
    scene.FlushDestroyed();
    // First pass: F runs and dooms L, which lies ahead and follows at once, and E, which lies
    // behind. Second pass: E, then H, which was hung under `first` by the hook. R is missing,
    // since `rescued` had moved to `home` before the flush.
    EXPECT_EQ(log, (Log{"F.OnDestroy", "L.OnDestroy", "E.OnDestroy", "H.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_EQ(home.Children(), std::vector<SceneObject*>{&rescued});
    // Components added to a doomed object go with it.
    SceneObject& going = scene.CreateObject("going");
    scene.Destroy(going);
    // This still runs Awake, which the clear below drops from the log. No step follows, so G gets
    // its OnDestroy without ever having started.
    going.AddComponent<Probe>(log, "G");
    log.clear();
    scene.FlushDestroyed();
    EXPECT_EQ(log, (Log{"G.OnDestroy"}));
}

// What ActiveInHierarchy says follows every switch and every move, however often it was asked.
TEST(SceneTest, ActiveInHierarchyFollowsSwitchesAndMoves) {
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root);
    SceneObject& leaf = scene.CreateObject("leaf", &mid);
    SceneObject& other = scene.CreateObject("other");
    // Asking before each change matters: an answer remembered from before a switch or a move would
    // show up as a wrong one afterwards.
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(mid.ActiveInHierarchy());
    // The move alone turns the leaf active again: its own switch was on all along, and only the
    // old root held it back.
    ASSERT_TRUE(leaf.SetParent(&other));
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    other.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    root.SetActive(true);
    ASSERT_TRUE(leaf.SetParent(&mid));
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    mid.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(root.ActiveInHierarchy());
}

TEST(SceneTest, DestroyedChildLeavesItsParent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& a = scene.CreateObject("a", &parent);
    SceneObject& b = scene.CreateObject("b", &parent);
    scene.Destroy(a);
    scene.FlushDestroyed();
    // The parent's list holds plain pointers, so an entry left behind would point at a freed
    // object.
    EXPECT_EQ(parent.Children(), std::vector<SceneObject*>{&b});
    EXPECT_EQ(parent.FindChild("a"), nullptr);
}

TEST(SceneTest, FindComponentsOverTheWholeScene) {
    Log log;
    Scene scene;
    SceneObject& on = scene.CreateObject("on");
    SceneObject& off = scene.CreateObject("off");
    off.SetActive(false);
    SceneObject& underOff = scene.CreateObject("underOff", &off);
    SceneObject& plain = scene.CreateObject("plain");
    Marker& m1 = on.AddComponent<Marker>();
    Marker& m2 = off.AddComponent<Marker>();
    Marker& m3 = underOff.AddComponent<Marker>();
    // Added to the first object after the others got theirs, so the results below tell component
    // order from object order: m4 comes last, not next to m1.
    Marker& m4 = on.AddComponent<Marker>();
    plain.AddComponent<Probe>(log, "P");

    // By default inactive objects are left out, also those like `underOff` whose own switch is on
    // but whose parent is off. Passing true brings them in.
    EXPECT_EQ(scene.FindComponents<Marker>(), (std::vector<Marker*>{&m1, &m4}));
    EXPECT_EQ(scene.FindComponents<Marker>(true), (std::vector<Marker*>{&m1, &m2, &m3, &m4}));
    // Asking for the base class matches each component: four Markers and one Probe.
    EXPECT_EQ(scene.FindComponents<Component>(true).size(), 5u);

    EXPECT_EQ(on.GetComponent<Marker>(), &m1);
    EXPECT_EQ(on.GetComponents<Marker>(), (std::vector<Marker*>{&m1, &m4}));
    EXPECT_EQ(on.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Marker>(), nullptr);
    // The search starts at the object itself, so its own m2 comes before the child's m3.
    EXPECT_EQ(off.GetComponentInChildren<Marker>(true), &m2);
    EXPECT_EQ(off.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&m2, &m3}));
}

TEST(SceneTest, TagsAndObjectQueries) {
    Scene scene;
    SceneObject& a = scene.CreateObject("tank");
    a.Tag = "Enemy";
    SceneObject& b = scene.CreateObject("tank");
    b.Tag = "Enemy";
    b.SetActive(false);
    scene.CreateObject("house").Tag = "Decor";
    // Names need not be unique; the first object made wins.
    EXPECT_EQ(scene.FindObject("tank"), &a);
    // Unlike FindComponents by default, the tag query also returns inactive objects such as b.
    EXPECT_EQ(scene.FindObjectsWithTag("Enemy"), (std::vector<SceneObject*>{&a, &b}));
    EXPECT_TRUE(scene.FindObjectsWithTag("None").empty());
    EXPECT_LT(a.Id(), b.Id());
    std::vector<std::string> names;
    scene.ForEachObject([&](SceneObject& o) { names.push_back(o.Name); });
    EXPECT_EQ(names, (std::vector<std::string>{"tank", "tank", "house"}));
}

// Binds a child by name in Awake, as templates do.
class Turret : public Component {
public:
    // Looks only once, when the component is added, so the Barrel has to hang under the object by
    // then; otherwise the pointer stays null.
    void Awake() override { Barrel = Object().FindChild("Barrel"); }
    SceneObject* Barrel = nullptr;
};

TEST(SceneTest, TemplatesBuildFreshTrees) {
    Scene scene;
    const Template tankTemplate = [](Scene& s, SceneObject* parent) -> SceneObject& {
        SceneObject& root = s.CreateObject("Tank", parent);
        root.Tag = "Tank";
        // Must come before AddComponent<Turret>, whose Awake searches for this child straight
        // away.
        s.CreateObject("Barrel", &root).LocalPosition = {0, 5, 0};
        root.AddComponent<Turret>();
        return root;
    };
    SceneObject& holder = scene.CreateObject("holder");
    SceneObject& one = scene.Instantiate(tankTemplate, &holder);
    SceneObject& two = scene.Instantiate(tankTemplate);
    ASSERT_NE(&one, &two);
    EXPECT_EQ(one.Parent(), &holder);
    EXPECT_EQ(two.Parent(), nullptr);
    Turret* t1 = one.GetComponent<Turret>();
    Turret* t2 = two.GetComponent<Turret>();
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    // Each Turret must have bound the Barrel of its own tree, not one shared between the two
    // copies.
    EXPECT_EQ(t1->Barrel, one.FindChild("Barrel"));
    EXPECT_EQ(t2->Barrel, two.FindChild("Barrel"));
    EXPECT_NE(t1->Barrel, t2->Barrel);
    EXPECT_EQ(&t1->Object(), &one);
    EXPECT_EQ(&t1->GetScene(), &scene);
    // An empty Template has nothing to build from, so Instantiate throws instead of returning an
    // object.
    EXPECT_THROW(scene.Instantiate(Template{}), std::invalid_argument);
}

TEST(SceneTest, DestroyingTheSceneRunsOnDestroyOfWhatRemains) {
    Log log;
    {
        Scene scene;
        SceneObject& a = scene.CreateObject("a");
        a.AddComponent<Probe>(log, "A");
        scene.CreateObject("b", &a).AddComponent<Probe>(log, "B");
        SceneObject& gone = scene.CreateObject("gone");
        gone.AddComponent<Probe>(log, "G");
        scene.Destroy(gone);
        scene.FlushDestroyed();
        // Drops the Awake entries and G's OnDestroy, so the log then holds only what the end of
        // the scene adds.
        log.clear();
    }
    // G was freed by the flush and must not get a second OnDestroy. A and B were never destroyed
    // by hand and still get theirs.
    EXPECT_EQ(log, (Log{"A.OnDestroy", "B.OnDestroy"}));
}

TEST(SceneTest, DestroyAllEmptiesTheScene) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    scene.CreateObject("b", &a);
    scene.CreateObject("c");
    scene.DestroyAll();
    // DestroyAll only marks. b is counted once, although it is reached both as an object of the
    // scene and as a child of a.
    EXPECT_EQ(scene.PendingDestroyCount(), 3u);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace sortie::engine
