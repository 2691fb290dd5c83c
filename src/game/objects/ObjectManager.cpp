/*
 * Creates, registers, retires and searches the world objects of a level. A new object comes from
 * the pool or the scene, gets its services, is placed and initialised, and is then appended to one
 * of two lists; leaving play takes it out of its list and switches it off or destroys it,
 * depending on its tag. The lists hold plain pointers, and each object carries a count of its
 * entries and a position hint that the removal code relies on. The window pass around the player
 * drops distant projectiles and switches other objects off and on, while the queries walk the
 * collision list. The terrain checker must be set before bases and decoration are made, since
 * without it neither places anything.
 */
#include "game/objects/ObjectManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/scene/Prefetch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/effects/ExplosionController.h"
#include "game/objects/AceObject.h"
#include "game/objects/infantry/Soldier.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

namespace sortie {

namespace {

constexpr float kDeg2Rad = 0.0174532924f;
constexpr int kMaxLevel = 500;

constexpr int kMaxBases = 4;
// Random positions tried for one base before it is given up.
constexpr int kBaseDraws = 40;
constexpr int kBaseSpacing = 300;
constexpr float kMaxBaseSlope = 20.0f;

// Decoration grows only on ground higher than this.
constexpr int kDecorMinHeight = 150;

// Widened to 64 bits before multiplying, so a long level cannot overflow int.
int64_t LevelWidth(const Level& level) {
    return int64_t{level.Length} * GameCore::BackgroundTextureWidth;
}

// Outside the Normal campaign points count half, with the fraction cut off: 75 gives 37.
int PointsForCampaign(int points) {
    return GameCore::Campaign == Campaign::Normal ? points : points / 2;
}

}  // namespace

void ObjectManager::NeedLinks(LinkCheck& need) const {
    LinkCheck::Owner owner = need.For("ObjectManager");
    owner.Need("ExplosionController", ExplosionController)
        .Need("Combat", Combat)
        .Need("NukeSound", NukeSound)
        .Need("GroundController", GroundController);
    const std::pair<const char*, const engine::Template*> templates[] = {
        {"TankTemplate", &TankTemplate},
        {"BigTankTemplate", &BigTankTemplate},
        {"BaseTemplate", &BaseTemplate},
        {"SoldierTemplate", &SoldierTemplate},
        {"TruckTemplate", &TruckTemplate},
        {"ShipTemplate", &ShipTemplate},
        {"HelicopterTemplate", &HelicopterTemplate},
        {"EnemyFighterTemplate", &EnemyFighterTemplate},
        {"MachineGunnerTemplate", &MachineGunnerTemplate},
        {"Decor.Palm1", &Decor.Palm1},
        {"Decor.Palm2", &Decor.Palm2},
        {"Decor.Tree", &Decor.Tree},
        {"BirdFlockTemplate", &BirdFlockTemplate},
        {"JeepTemplate", &JeepTemplate},
        {"BigHeliTemplate", &BigHeliTemplate},
        {"HouseTemplate1", &HouseTemplate1},
        {"HouseTemplate2", &HouseTemplate2},
        {"HouseTemplate3", &HouseTemplate3},
        {"RebelTemplate", &RebelTemplate},
        {"AAGunTemplate", &AAGunTemplate},
        {"DesertTankTemplate", &DesertTankTemplate},
        {"BazookaRebel", &BazookaRebel},
        {"Boat", &Boat},
        {"DesertHeli", &DesertHeli},
        {"BombTemplate", &BombTemplate},
        {"ABombTemplate", &ABombTemplate},
        {"RocketTemplate", &RocketTemplate},
        {"MiniRocketTemplate", &MiniRocketTemplate},
        {"ClusterBombTemplate", &ClusterBombTemplate},
        {"SideWinderTemplate", &SideWinderTemplate},
        {"GuidedBombTemplate", &GuidedBombTemplate},
        {"MineTemplate", &MineTemplate},
        {"AmraamTemplate", &AmraamTemplate},
        {"MultiNapalmTemplate", &MultiNapalmTemplate},
        {"SraamTemplate", &SraamTemplate},
        {"NapalmTemplate", &NapalmTemplate},
        {"MiniNapalmTemplate", &MiniNapalmTemplate},
        {"AircraftBulletTemplate", &AircraftBulletTemplate},
        {"Bullet30mmTemplate", &Bullet30mmTemplate},
        {"MissileTemplate", &MissileTemplate},
    };
    for (const auto& [name, recipe] : templates) owner.Need(name, *recipe);
}

void ObjectManager::OnDestroy() {
    _collisionObjects.clear();
    _otherObjects.clear();
    ObjectPool.clear();
    pools.Clear();
    EscortTarget = nullptr;
}

// The entries point at the manager's own template fields, so a template filled in later is found
// through the same entry. That is why CreateAceObject tests for emptiness at each use.
void ObjectManager::InitializeTemplateDict() {
    TemplateDict = {
        {ObjectType::Tank, &TankTemplate},
        {ObjectType::BigTank, &BigTankTemplate},
        {ObjectType::Soldier, &SoldierTemplate},
        {ObjectType::Base, &BaseTemplate},
        {ObjectType::Truck, &TruckTemplate},
        {ObjectType::Palm1, &Decor.Palm1},
        {ObjectType::Palm2, &Decor.Palm2},
        {ObjectType::Ship, &ShipTemplate},
        {ObjectType::Helicopter, &HelicopterTemplate},
        {ObjectType::Tree, &Decor.Tree},
        {ObjectType::EnemyFighter, &EnemyFighterTemplate},
        {ObjectType::MachineGunner, &MachineGunnerTemplate},
        {ObjectType::BirdFlock, &BirdFlockTemplate},
        {ObjectType::Jeep, &JeepTemplate},
        {ObjectType::BigHeli, &BigHeliTemplate},
        {ObjectType::House1, &HouseTemplate1},
        {ObjectType::House2, &HouseTemplate2},
        {ObjectType::House3, &HouseTemplate3},
        {ObjectType::Rebel, &RebelTemplate},
        {ObjectType::AAGun, &AAGunTemplate},
        {ObjectType::DesertTank, &DesertTankTemplate},
        {ObjectType::BazookaRebel, &BazookaRebel},
        {ObjectType::Boat, &Boat},
        {ObjectType::DesertHeli, &DesertHeli},
    };
}

engine::SceneObject* ObjectManager::CreateFromTemplate(const engine::Template& recipe) {
    if (!recipe)
        return nullptr;
    // A recipe's tag is known only after its first copy has been built. The first call therefore
    // instantiates even if a pool of that tag has a free copy; later calls look in the pool first.
    const auto known = templateTags.find(&recipe);
    if (known != templateTags.end() && known->second.Pool != nullptr) {
        if (engine::SceneObject* pooled = pools.Free(*known->second.Pool)) {
            // Nothing but the active flag is changed here, so the caller has to set position and
            // state anew.
            pooled->SetActive(true);
            return pooled;
        }
    }
    engine::SceneObject& made = GetScene().Instantiate(recipe);
    if (known == templateTags.end())
        templateTags.emplace(&recipe,
                             TemplateTag{made.Tag, made.Tag.empty() ? nullptr : &pools.Of(made.Tag)});
    // An untagged copy enters neither pool, which is why RemoveAceObject destroys it instead of
    // switching it off.
    if (!made.Tag.empty()) {
        ObjectPool.push_back(&made);
        pools.Add(pools.Of(made.Tag), made);
    }
    return &made;
}

engine::SceneObject* ObjectManager::CreateFromTemplate(const engine::Template& recipe, engine::Vec3 position,
                                                       engine::Quat rotation) {
    engine::SceneObject* made = CreateFromTemplate(recipe);
    if (made != nullptr) {
        made->SetWorldPosition(position);
        made->SetWorldRotation(rotation);
    }
    return made;
}

void ObjectManager::AddAceObject(AceObject& obj) {
    obj.Player = Player;
    // Handed over at registration only: objects listed before the jeep exists do not learn of it
    // here.
    if (EscortTarget != nullptr)
        obj.EscortObject = &EscortTarget->Object();
    std::vector<AceObject*>& list = obj.IsCollidable() ? _collisionObjects : _otherObjects;
    // A hint for Unlist. Removals shift entries toward the front, so the object's latest entry
    // sits at this index or before it. The count beside it covers an object that was added more
    // than once.
    obj.listSlot = list.size();
    ++obj.listings;
    list.push_back(&obj);
}

void ObjectManager::InitializeAceObject(AceObject& obj) {
    obj.ObjectManager = this;
    obj.CollisionChecker = CollisionChecker;
    obj.GroundController = GroundController;
}

void ObjectManager::Unlist(AceObject& obj) {
    if (obj.listings > 0) {
        // Found from where it was last seen toward the front, where it can only have moved.
        std::vector<AceObject*>& list = obj.IsCollidable() ? _collisionObjects : _otherObjects;
        // One past the hint, because the loop steps back before it looks. With a hint of 7 and two
        // earlier entries removed, it checks 7, 6 and finds the object at 5. IsCollidable must
        // still answer as it did in AddAceObject, or the wrong list is searched.
        size_t at = std::min(obj.listSlot + 1, list.size());
        while (obj.listings > 0 && at > 0) {
            if (list[--at] == &obj) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
                --obj.listings;
            }
        }
        // Never expected: the whole list, as a last resort.
        if (obj.listings > 0)
            list.erase(std::remove(list.begin(), list.end(), &obj), list.end());
        obj.listings = 0;
    }
    DropEscort(obj);
}

void ObjectManager::DropEscort(AceObject& obj) {
    // A removed jeep is gone for everyone that aimed at it.
    if (&obj == EscortTarget) {
        // Other objects keep the jeep's scene object, not its AceObject, so that is the pointer to
        // compare.
        engine::SceneObject* jeep = &obj.Object();
        EscortTarget = nullptr;
        for (std::vector<AceObject*>* list : {&_collisionObjects, &_otherObjects}) {
            for (AceObject* other : *list) {
                if (other->EscortObject == jeep)
                    other->EscortObject = nullptr;
            }
        }
    }
}

// Clears the object out of the lists, ObjectPool and the tag pools. Unlike RemoveAceObject it
// neither switches off nor destroys, as the object is already on its way out.
void ObjectManager::Forget(AceObject& obj) {
    Unlist(obj);
    ObjectPool.erase(std::remove(ObjectPool.begin(), ObjectPool.end(), &obj.Object()), ObjectPool.end());
    pools.Forget(obj.Object());
}

void ObjectManager::RemoveAceObject(AceObject& obj) {
    Unlist(obj);
    engine::SceneObject& so = obj.Object();
    if (!so.Tag.empty()) {
        so.SetActive(false);
    } else {
        GetScene().Destroy(so);
    }
}

void ObjectManager::LogMissingTemplate(ObjectType type) {
    if (loggedMissing.insert(type).second) {
        GameCore::Log.Write(std::string("No template for ") + ToString(type) + ": nothing created");
    }
}

AceObject* ObjectManager::CreateAceObject(int x, ObjectType type, int level) {
    if (TemplateDict.empty())
        InitializeTemplateDict();
    const auto entry = TemplateDict.find(type);
    // An unknown type, a null entry and an empty template all end the same way: one log line and
    // no object.
    if (entry == TemplateDict.end() || entry->second == nullptr || !*entry->second) {
        LogMissingTemplate(type);
        return nullptr;
    }
    // Cannot be null, since CreateFromTemplate returns null just for an empty recipe, which is
    // ruled out above.
    engine::SceneObject* made = CreateFromTemplate(*entry->second);
    AceObject* obj = made->GetComponent<AceObject>();
    if (obj == nullptr) {
        // Shares its set with LogMissingTemplate, so a type gets one line in total, whichever of
        // the two problems shows first.
        if (loggedMissing.insert(type).second) {
            GameCore::Log.Write(std::string("Template for ") + ToString(type) + " builds no world object");
        }
        // The copy is not registered yet, so it is disposed of directly, without going through
        // Unlist.
        if (made->Tag.empty()) {
            GetScene().Destroy(*made);
        } else {
            made->SetActive(false);
        }
        return nullptr;
    }
    // Services come first so that AdjustY and Init can use them. Player and the escort follow only
    // in AddAceObject, after Init, so Init must not count on this call having set them.
    InitializeAceObject(*obj);
    made->SetWorldPosition(engine::Vec3{static_cast<float>(x), 0.0f, 0.0f});
    obj->AdjustY();
    // A level of 730 is initialised as 500.
    obj->Init(std::min(level, kMaxLevel));
    AddAceObject(*obj);
    return obj;
}

AceObject* ObjectManager::SpawnJeep(engine::Vec3) {
    // EscortTarget is assigned after the jeep has been registered, so the jeep is not handed
    // itself as escort. If creation fails, the escort becomes null.
    EscortTarget = CreateAceObject(800, ObjectType::Jeep, 0);
    return EscortTarget;
}

Soldier* ObjectManager::AddSoldier(engine::Vec3 position, SoldierState state, ObjectType objectType) {
    // Truncated toward zero, and kept defined far outside any level.
    const float x = std::trunc(position.x);
    // Converting a float outside int's range is undefined, hence the limits. 812.7 gives 812 and
    // −3.9 gives −3; a NaN fails both comparisons and ends at −2,000,000,000.
    const int column =
        x > -2.0e9f && x < 2.0e9f ? static_cast<int>(x) : (x > 0.0f ? 2'000'000'000 : -2'000'000'000);
    // Uses the level stored by CreateDecor, so that call has to come before soldiers are added for
    // the level.
    AceObject* made = CreateAceObject(column, objectType, _level.Index);
    if (made == nullptr)
        return nullptr;
    auto* soldier = dynamic_cast<Soldier*>(made);
    if (soldier == nullptr) {
        // By now the object is registered, so it must leave through RemoveAceObject.
        RemoveAceObject(*made);
        return nullptr;
    }
    soldier->_state = state;
    // Replaces the truncated column and ground height from CreateAceObject with the exact
    // position.
    soldier->SetPosition(position);
    if (state == SoldierState::Standing) {
        soldier->SetWalking(false);
        soldier->SetSpriteOrder(0);
        soldier->EnterStandState();
    }
    return soldier;
}

void ObjectManager::DestroyAceObject(AceObject& obj, engine::Vec3 hitPoint, ObjectKind projectile,
                                     engine::Vec3 projectileDir) {
    if (Combat != nullptr) {
        Combat->DestroyAceObject(obj, hitPoint, projectile, projectileDir);
    } else {
        RemoveAceObject(obj);
    }
}

void ObjectManager::CreateBases(Level& level) {
    if (CollisionChecker == nullptr)
        return;
    const sortie::CollisionChecker& checker = *CollisionChecker;
    // Together with the 1400 added below, this keeps bases 1400 units from the start and about
    // 1000 from the end: a level 6000 wide gives positions from 1400 to about 5000.
    const int64_t span = LevelWidth(level) - 2400;
    const auto drawWidth = static_cast<int32_t>(std::clamp<int64_t>(span, INT32_MIN, INT32_MAX));
    // Three samples across 20 units, so that a spot that is level at just one point does not pass.
    const auto flat = [&](int x) {
        return std::fabs(checker.GetSlope(x - 10)) < kMaxBaseSlope &&
               std::fabs(checker.GetSlope(x)) < kMaxBaseSlope &&
               std::fabs(checker.GetSlope(x + 10)) < kMaxBaseSlope;
    };
    std::vector<int> placed;
    for (int b = 0; b < kMaxBases; ++b) {
        // When all 40 draws fail, this base is skipped and the level has fewer than four.
        for (int draw = 0; draw < kBaseDraws; ++draw) {
            const int x = GameCore::Rand.Next(0, drawWidth) + 1400;
            // With a base at 2000, positions 1701 to 2299 are refused while 1700 and 2300 pass.
            // For the first base the list is empty and the test holds.
            const bool spaced = std::all_of(placed.begin(), placed.end(),
                                            [x](int other) { return std::abs(x - other) >= kBaseSpacing; });
            if (spaced && flat(x) && checker.AboveWater(x)) {
                placed.push_back(x);
                break;
            }
        }
    }
    for (int x : placed) {
        if (AceObject* base = CreateAceObject(x, ObjectType::Base, level.Index)) {
            // Points are known only once the base exists. The sum goes into the caller's level;
            // the copy kept by CreateDecor contains it only if the bases were placed first.
            level.MaxScore += PointsForCampaign(base->Points);
        }
    }
}

void ObjectManager::CreateDecor(const Level& level) {
    _level = level;
    const int64_t width = LevelWidth(level);
    const auto height = [this](int64_t x) {
        return CollisionChecker != nullptr ? CollisionChecker->GetHeight(static_cast<int>(x)) : 0;
    };
    Random& rand = GameCore::Rand;

    if (level.PalmTrees) {
        for (int64_t x = 0; x < width; ++x) {
            // Random numbers are drawn only where the ground is high enough, so reordering these
            // tests changes the random sequence and with it the layout of everything after.
            if (height(x) <= kDecorMinHeight)
                continue;
            // Tried at each unit of width, this gives about one palm per 200 units of high ground.
            if (rand.NextDouble() < 0.005) {
                const auto xf = static_cast<float>(x);
                // Looks at registered collidable objects only, so whatever palms should keep 50
                // units away from has to be created earlier.
                const bool crowded =
                    std::any_of(_collisionObjects.begin(), _collisionObjects.end(),
                                [xf](AceObject* o) { return std::fabs(o->Position().x - xf) < 50.0f; });
                if (crowded)
                    continue;
                const ObjectType palm = rand.NextDouble() < 0.5 ? ObjectType::Palm1 : ObjectType::Palm2;
                CreateAceObject(static_cast<int>(x), palm, level.Index);
                // With the loop's own increment the next column tried is 21 further on.
                x += 20;
            }
        }
    }
    if (level.Trees) {
        for (int64_t x = 0; x < width; ++x) {
            if (height(x) > kDecorMinHeight && rand.NextDouble() < 0.005) {
                CreateAceObject(static_cast<int>(x), ObjectType::Tree, level.Index);
                x += 20;
            }
        }
    }
    if (level.Houses) {
        for (int64_t x = 0; x < width; ++x) {
            if (height(x) > kDecorMinHeight && rand.NextDouble() < 0.04) {
                // Drawn even if the chosen template turns out empty, and the 120 units below are
                // skipped then too, so a missing template does not shift the other houses.
                const engine::Template& recipe = rand.NextDouble() < 0.7 ? Decor.House1 : Decor.House2;
                // Scenery only: handed to the terrain, never registered.
                if (recipe && GroundController != nullptr) {
                    engine::SceneObject& house = GetScene().Instantiate(recipe);
                    // Takes the lower ground of the two sides and sinks the house by 20, so it
                    // does not hover on a slope: heights 300 and 260 give 240.
                    const int32_t y = std::min(height(x - 40), height(x + 40)) - 20;
                    GroundController->AddBackgroundObject(house, static_cast<float>(x),
                                                          static_cast<float>(y));
                }
                x += 120;
            }
        }
    }
}

void ObjectManager::SetCollisionChecker(sortie::CollisionChecker* checker) {
    CollisionChecker = checker;
    if (checker != nullptr)
        checker->CollisionObjects = &_collisionObjects;
    Queries.Terrain = checker;
    // The address of the vector itself, which stays valid while the list grows and shrinks.
    Queries.CollisionObjects = &_collisionObjects;
    // Copies the pointer as it is now, so Player should be set before this call; a later change is
    // not passed on by itself.
    Queries.Player = Player;
}

void ObjectManager::ClearObjects() {
    // Works on a copy because RemoveAceObject erases from the list being walked.
    const std::vector<AceObject*> collidable = _collisionObjects;
    for (AceObject* obj : collidable) RemoveAceObject(*obj);
    const std::vector<AceObject*> others = _otherObjects;
    for (AceObject* obj : others) RemoveAceObject(*obj);
    // Catches pooled copies that are in no list, such as a missile loaded on its carrier but not
    // yet fired.
    for (engine::SceneObject* pooled : ObjectPool) pooled->SetActive(false);
    _collisionObjects.clear();
    _otherObjects.clear();
    EscortTarget = nullptr;
    if (ExplosionController != nullptr)
        ExplosionController->Clear();
}

void ObjectManager::Tick(sortie::Player& player) {
    if (player.PlayerState == PlayerState::EndLevel)
        return;
    TickWindow(player.Position().x);
}

// Closes the gaps in place first and takes objects out of play afterwards, so DropEscort, which
// walks both lists, does not meet a half-shifted one.
template <class Doomed>
void ObjectManager::RemoveListedIf(std::vector<AceObject*>& list, Doomed doomed) {
    // A member rather than a local, so its storage is reused from step to step.
    retiring.clear();
    size_t kept = 0;
    for (AceObject* obj : list) {
        if (doomed(*obj)) {
            // An object listed twice is retired once, when its last entry goes.
            if (--obj->listings == 0)
                retiring.push_back(obj);
            continue;
        }
        // Keeps the hint for Unlist exact: if B leaves A, B, C, then C moves from slot 2 to slot
        // 1.
        obj->listSlot = kept;
        list[kept++] = obj;
    }
    list.resize(kept);
    // Removal in list order, as one at a time would do it.
    for (AceObject* obj : retiring) {
        DropEscort(*obj);
        engine::SceneObject& so = obj->Object();
        if (!so.Tag.empty()) {
            so.SetActive(false);
        } else {
            GetScene().Destroy(so);
        }
    }
}

void ObjectManager::TickWindow(float playerX) {
    const float behind = playerX - kProjectileBehind;
    const float ahead = playerX + kProjectileAhead;
    // With the player at 5000, a projectile stays from 4100 to 6100, both ends included.
    const auto gone = [behind, ahead](const AceObject& obj) {
        if (!obj.IsProjectile())
            return false;
        const float x = obj.Position().x;
        return x < behind || x > ahead;
    };
    RemoveListedIf(_collisionObjects, gone);
    RemoveListedIf(_otherObjects, gone);
    const auto window = [playerX](AceObject* obj) {
        if (obj->IsProjectile())
            return;
        engine::SceneObject& so = obj->Object();
        const float x = obj->Position().x;
        // With the player at 5000, objects go off below 4100 or above 7800 and come back from 4400
        // to 7300. Between those limits they keep their state, so one near an edge does not
        // flicker as the player turns back and forth.
        if (so.ActiveSelf() && (x < playerX - kSwitchOffBehind || x > playerX + kSwitchOffAhead))
            so.SetActive(false);
        if (!so.ActiveSelf() && x >= playerX - kSwitchOnBehind && x <= playerX + kSwitchOnAhead)
            so.SetActive(true);
    };
    // The escorted jeep drives on wherever the player is.
    for (size_t i = 0; i < _collisionObjects.size(); ++i) {
        engine::PrefetchAhead(_collisionObjects, i);
        AceObject* obj = _collisionObjects[i];
        if (!obj->IsKindOf(ObjectKind::Jeep))
            window(obj);
    }
    for (size_t i = 0; i < _otherObjects.size(); ++i) {
        engine::PrefetchAhead(_otherObjects, i);
        window(_otherObjects[i]);
    }
}

// Objects switched off by the window stay listed and are counted too.
int ObjectManager::NumAliveEnemies() const {
    return static_cast<int>(std::count_if(
        _collisionObjects.begin(), _collisionObjects.end(),
        [](const AceObject* o) { return o->State != ObjectState::Dead && o->MustBeDestroyed; }));
}

int ObjectManager::NumAliveBases() const {
    int alive = 0;
    for (size_t i = 0; i < _collisionObjects.size(); ++i) {
        engine::PrefetchAhead(_collisionObjects, i);
        const AceObject* o = _collisionObjects[i];
        if (o->State != ObjectState::Dead && o->MustBeDestroyed && o->IsKindOf(ObjectKind::Base))
            ++alive;
    }
    return alive;
}

bool ObjectManager::HasAliveEnemiesBehind(float px) const {
    return std::any_of(_collisionObjects.begin(), _collisionObjects.end(), [px](const AceObject* o) {
        // Goes by points, whereas NumAliveEnemies goes by MustBeDestroyed, so the two can disagree
        // about an object.
        return o->State != ObjectState::Dead && o->Position().x < px && o->Points > 0;
    });
}

bool ObjectManager::HasAliveBasesBehind(float px) const {
    return std::any_of(_collisionObjects.begin(), _collisionObjects.end(), [px](const AceObject* o) {
        return o->IsKindOf(ObjectKind::Base) && o->State != ObjectState::Dead && o->Position().x < px &&
               o->Points > 0;
    });
}

AceObject* ObjectManager::FindClosestEnemyAt(float x) const {
    const auto target = [](const AceObject* o) {
        return o->Points > 0 && o->State != ObjectState::Dead && !o->IsKindOf(ObjectKind::EnemyFighter) &&
               !o->IsKindOf(ObjectKind::Helicopter) && !o->IsKindOf(ObjectKind::Bird) &&
               !o->IsKindOf(ObjectKind::Rocket) && !o->IsKindOf(ObjectKind::Player);
    };
    // The windows in the order they are searched: each ring's left, then its right.
    constexpr int kWindows = 14;
    std::array<std::pair<float, float>, kWindows> windows;
    for (int d = 0, k = 0; d <= 180; d += 30) {
        const auto df = static_cast<float>(d);
        // For x = 1000, ring 0 gives 985 to 1000 on both sides, ring 30 gives 955 to 970 and 1015
        // to 1030, and ring 180 ends with 805 to 820 and 1165 to 1180.
        windows[static_cast<size_t>(k++)] = {x - df - 15.0f, x - df};
        windows[static_cast<size_t>(k++)] = {x + df - 15.0f, x + df};
    }
    // One walk: the earliest window anything falls in, and in it the first object in list order.
    float lowest = windows[0].first;
    float highest = windows[0].second;
    for (const auto& [from, to] : windows) {
        lowest = std::min(lowest, from);
        highest = std::max(highest, to);
    }
    AceObject* found = nullptr;
    int foundWindow = kWindows;
    for (AceObject* o : _collisionObjects) {
        const float ox = o->Position().x;
        // Skips objects outside the outermost windows before trying the 14 in turn.
        if (!(ox >= lowest && ox <= highest))
            continue;
        // Only windows earlier than the best so far are tried, so a later object wins solely by
        // falling in an earlier window, and list order decides within one.
        for (int k = 0; k < foundWindow; ++k) {
            const auto [from, to] = windows[static_cast<size_t>(k)];
            if (ox >= from && ox <= to && target(o)) {
                found = o;
                foundWindow = k;
                break;
            }
        }
        // Nothing can beat the first window, so the walk may stop.
        if (foundWindow == 0)
            break;
    }
    return found;
}

AceObject* ObjectManager::GetObjectInPath(engine::Vec3 position, float angle, bool onlyAircraft,
                                          float) const {
    const float rad = angle * kDeg2Rad;
    const engine::Vec3 u{std::cos(rad), std::sin(rad), 0.0f};
    // The whole path is searched with a narrow radius before it is widened, so a distant object
    // close to the line wins over a nearer one off to the side. A search that finds nothing walks
    // the list 300 times.
    for (int radius = 20; radius <= 400; radius *= 3) {
        for (int k = 1; k <= 100; ++k) {
            // Probes lie 10 to 1000 units away, against u: from x = 500 at angle 0 they run from
            // 490 down to −500.
            const engine::Vec3 p = position - u * (static_cast<float>(k) * 10.0f);
            for (AceObject* o : _collisionObjects) {
                if (o->Points <= 0 || o->State == ObjectState::Dead)
                    continue;
                if (o->IsKindOf(ObjectKind::Rocket) || o->IsKindOf(ObjectKind::Player))
                    continue;
                if (onlyAircraft && !o->IsKindOf(ObjectKind::EnemyFighter) &&
                    !o->IsKindOf(ObjectKind::Helicopter)) {
                    continue;
                }
                if (o->IsWithinRadius(p, radius, o->Kind()))
                    return o;
            }
        }
    }
    return nullptr;
}

}  // namespace sortie
