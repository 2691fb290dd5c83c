#include "game/terrain/CollisionCheckerIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "../objects/ObjectFixtures.h"
#include "../../soak/PilotRun.h"
#include "content/effects/EffectTemplates.h"
#include "content/world/WorldContent.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/time/FrameClock.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/ObjectQueries.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {
namespace {

using objects_test::ObjectWorld;
using objects_test::Target;

constexpr ObjectKind kAskingKinds[] = {ObjectKind::AircraftBullet, ObjectKind::Bomb, ObjectKind::Missile,
                                       ObjectKind::Player,         ObjectKind::Jeep, ObjectKind::AceObject};

// One of two worlds built and changed alike from the same seed: one walks the whole list, the
// other asks its checker's index. Objects are known by their number (in Points).
struct Twin {
    ObjectWorld World;
    std::vector<Target*> Made;
    // Destroyed objects are freed at the end of the step: from then on they are only numbers.
    std::vector<char> Gone;

    void EndStep() {
        for (size_t i = 0; i < Made.size(); ++i) {
            if (Gone[i] == 0 && Made[i]->Object().IsDestroyed())
                Gone[i] = 1;
        }
        World.scene.FlushDestroyed();
    }

    Target& Make(Random& rand) {
        static constexpr ObjectKind kKinds[] = {ObjectKind::Tank, ObjectKind::Soldier, ObjectKind::Bird,
                                                ObjectKind::Helicopter, ObjectKind::House};
        const ObjectKind kind = kKinds[rand.Next(5)];
        const float x = static_cast<float>(rand.Next(-200, 4300)) + 0.25f * static_cast<float>(rand.Next(4));
        const float y = static_cast<float>(rand.Next(0, 500));
        Target& t = World.Add<Target>({x, y, 0.0f}, kind, rand.Next(0, 21));
        t.Points = static_cast<int>(Made.size());
        t.hp = 1;
        t.State = ObjectState::Moving;
        if (rand.Next(6) == 0)
            t.Object().SetActive(false);
        Made.push_back(&t);
        Gone.push_back(0);
        return t;
    }
};

int NumberOf(const AceObject* obj) {
    return obj != nullptr ? obj->Points : -1;
}

std::vector<int> Numbers(const std::vector<AceObject*>& list) {
    std::vector<int> out;
    for (const AceObject* obj : list) out.push_back(obj->Points);
    return out;
}

// Random worlds changed between and within steps as a level changes them: objects move (at most
// 60 units a step, before or after the step's first query), appear, leave, are switched off;
// birds struck by a query die and leave. Every answer, and the list after it, must match.
TEST(CollisionCheckerIndexTest, RandomWorldsAnswerAsTheWholeListDoes) {
    for (int32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random buildA(seed);
        Random buildB(seed);
        auto whole = std::make_unique<Twin>();
        auto indexed = std::make_unique<Twin>();
        engine::FrameClock steps;
        indexed->World.checker.Steps = &steps;
        const int count = 20 + buildA.Next(300);
        buildB.Next(300);
        for (int i = 0; i < count; ++i) {
            whole->Make(buildA);
            indexed->Make(buildB);
        }
        // An object with no position is tested wherever the point is.
        whole->Made[0]->Object().LocalPosition.x = std::numeric_limits<float>::quiet_NaN();
        indexed->Made[0]->Object().LocalPosition.x = std::numeric_limits<float>::quiet_NaN();

        Random act(seed * 7919);
        int answered = 0;
        for (int step = 0; step < 60; ++step) {
            std::vector<char> moved(whole->Made.size() + 80, 0);
            for (int op = 0; op < 80; ++op) {
                const int what = act.Next(20);
                const auto pick = static_cast<size_t>(act.Next(static_cast<int32_t>(whole->Made.size())));
                if (whole->Gone[pick] != 0)
                    continue;
                if (what == 0) {
                    Random copy = act;
                    whole->Make(act);
                    indexed->Make(copy);
                } else if (what == 1) {
                    if (whole->World.Registered(*whole->Made[pick])) {
                        whole->World.manager->RemoveAceObject(*whole->Made[pick]);
                        indexed->World.manager->RemoveAceObject(*indexed->Made[pick]);
                    }
                } else if (what <= 4 && moved[pick] == 0 && pick != 0) {
                    moved[pick] = 1;
                    const engine::Vec3 d{static_cast<float>(act.Next(-60, 61)), static_cast<float>(act.Next(-60, 61)),
                                         0.0f};
                    whole->Made[pick]->Object().LocalPosition += d;
                    indexed->Made[pick]->Object().LocalPosition += d;
                } else {
                    const AceObject* near = whole->Made[pick];
                    const engine::Vec3 at = std::isnan(near->Position().x)
                                                ? engine::Vec3{static_cast<float>(act.Next(0, 4096)), 250.0f, 0.0f}
                                                : near->Position();
                    const engine::Vec3 p = at + engine::Vec3{static_cast<float>(act.Next(-40, 41)),
                                                             static_cast<float>(act.Next(-40, 41)), 0.0f};
                    const ObjectKind kind = kAskingKinds[act.Next(6)];
                    const bool withOwner = act.Next(3) == 0;
                    const bool disabled = act.Next(4) == 0;
                    const AceObject* a = whole->World.manager->Queries.CollisionWithObject(
                        p, kind, withOwner ? whole->Made[pick] : nullptr, disabled);
                    const AceObject* b = indexed->World.manager->Queries.CollisionWithObject(
                        p, kind, withOwner ? indexed->Made[pick] : nullptr, disabled);
                    ASSERT_EQ(NumberOf(a), NumberOf(b)) << "step " << step << " at " << p.x << ", " << p.y;
                    ASSERT_EQ(Numbers(whole->World.manager->CollisionObjects()),
                              Numbers(indexed->World.manager->CollisionObjects()));
                    answered += a != nullptr;
                }
            }
            steps.OnStep();
            whole->EndStep();
            indexed->EndStep();
            ASSERT_EQ(whole->Gone, indexed->Gone);
        }
        // The worlds are dense enough that most points find something.
        EXPECT_GT(answered, 100);
    }
}

// The index's reach holds for the game's own units: no hit test of any family passes farther
// from the unit's position than the reach allows, however the unit stands.
TEST(CollisionCheckerIndexTest, EveryFamilyIsHitOnlyWithinTheReach) {
    GameCore::ResetProcessState();
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
    engine::Engine eng(clock);
    engine::Scene& scene = eng.GetScene();
    auto& objects = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    auto& combat = scene.CreateObject("Combat").AddComponent<Combat>();
    combat.ObjectManager = &objects;
    objects.Combat = &combat;
    CollisionChecker checker;
    checker.HeightCurve = objects_test::FlatCurve(16384, 150);
    objects.SetCollisionChecker(&checker);
    InstallWorld(objects, &combat, {nullptr, {}, std::make_shared<EffectTemplates>(), nullptr, &clock});

    std::vector<AceObject*> units;
    float x = 1000.0f;
    for (int type = static_cast<int>(ObjectType::Tank); type <= static_cast<int>(ObjectType::Jeep); ++type) {
        for (int level : {1, 500}) {
            if (AceObject* unit = objects.CreateAceObject(static_cast<int>(x), static_cast<ObjectType>(type), level))
                units.push_back(unit);
            x += 150.0f;
        }
    }
    for (const engine::Template* recipe : {&objects.MissileTemplate}) {
        engine::SceneObject& made = scene.Instantiate(*recipe);
        made.LocalPosition = {x, 300.0f, 0.0f};
        units.push_back(made.GetComponent<AceObject>());
        x += 300.0f;
    }
    ASSERT_GE(units.size(), 40u);

    const float reach = CollisionCheckerIndex::kMaxHitOffset + CollisionCheckerIndex::kMaxHitReach;
    for (AceObject* unit : units) {
        SCOPED_TRACE(static_cast<int>(unit->Kind()));
        // Upright, turned around, tilted and rolled: the hit centres turn with the unit.
        for (const engine::Vec3 euler : {engine::Vec3{0, 0, 0}, engine::Vec3{0, 180, 0}, engine::Vec3{0, 0, 35},
                                         engine::Vec3{60, 0, -50}}) {
            unit->Object().SetLocalEulerAngles(euler);
            const engine::Vec3 at = unit->Position();
            float farthest = 0.0f;
            // Every hit area is a disc of radius 5 or more: a 4-unit grid cannot step over one.
            for (float dx = -400.0f; dx <= 400.0f; dx += 4.0f) {
                for (float dy = -200.0f; dy <= 200.0f; dy += 4.0f) {
                    const engine::Vec3 p = at + engine::Vec3{dx, dy, 0.0f};
                    for (ObjectKind kind : {ObjectKind::AircraftBullet, ObjectKind::Bomb}) {
                        if (unit->IsWithinRadius(p, 2, kind))
                            farthest = std::max(farthest, std::fabs(dx));
                    }
                }
            }
            EXPECT_LE(farthest, reach);
        }
    }
    GameCore::ResetProcessState();
}

// A real level flown by the test pilot: after every step, points around the listed units are
// asked through the index and through the whole list, as the step left the world; and no listed
// unit moves farther in one step than the index allows for.
TEST(CollisionCheckerIndexTest, AFlownLevelAnswersAsTheWholeListDoes) {
    soak::PilotRun run({40, Campaign::Normal, GameMode::Endless}, "index-test");
    if (Player* player = run.Core().GetPlayer())
        player->XHp();
    Random probe(99);
    int compared = 0;
    int hits = 0;
    float fastest = 0.0f;
    std::map<const AceObject*, float> lastX;
    const CollisionChecker* checkerOfLastStep = nullptr;
    for (int step = 0; step < 3000; ++step) {
        ObjectManager* objects = run.Core().ObjectManager;
        ASSERT_NE(objects, nullptr);
        ASSERT_NE(objects->CollisionChecker, nullptr);
        objects->CollisionChecker->Steps = &run.Engine().GetFrameClock();
        run.Step();
        // A new level frees the old one's units at once: their addresses may come back.
        if (objects->CollisionChecker != checkerOfLastStep)
            lastX.clear();
        checkerOfLastStep = objects->CollisionChecker;
        CollisionChecker& checker = *objects->CollisionChecker;
        const std::vector<AceObject*>& live = objects->CollisionObjects();
        std::map<const AceObject*, float> nowX;
        for (const AceObject* obj : live) {
            const float x = obj->Position().x;
            nowX[obj] = x;
            const auto before = lastX.find(obj);
            if (before != lastX.end() && obj->Object().Tag.empty())
                fastest = std::max(fastest, std::fabs(x - before->second));
        }
        lastX = std::move(nowX);
        if (live.empty())
            continue;
        ObjectQueries whole;
        whole.CollisionObjects = &live;
        ObjectQueries indexed = whole;
        indexed.Terrain = &checker;
        for (int i = 0; i < 10; ++i) {
            const AceObject* near = live[static_cast<size_t>(probe.Next(static_cast<int32_t>(live.size())))];
            const engine::Vec3 p = near->Position() + engine::Vec3{static_cast<float>(probe.Next(-60, 61)),
                                                                   static_cast<float>(probe.Next(-40, 41)), 0.0f};
            const ObjectKind kind = kAskingKinds[probe.Next(6)];
            const std::vector<AceObject*> before = live;
            const AceObject* a = whole.CollisionWithObject(p, kind, nullptr, false);
            // A struck bird changed the world: the other answer would be to a different question.
            if (live != before)
                continue;
            ASSERT_EQ(a, indexed.CollisionWithObject(p, kind, nullptr, false)) << "step " << step;
            ++compared;
            hits += a != nullptr;
        }
    }
    EXPECT_GT(compared, 20000);
    EXPECT_GT(hits, 1000);
    EXPECT_LE(fastest, CollisionCheckerIndex::kMaxStepTravel);
    EXPECT_GT(fastest, 0.0f);
}

}  // namespace
}  // namespace sortie
