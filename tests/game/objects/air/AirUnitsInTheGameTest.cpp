// The air units in the scene the game builds, with every picture loaded: what the renderer's draw
// list holds of them over a level flown by the test pilot, and the links their templates get.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "../../../soak/PilotRun.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/Random.h"
#include "game/core/WallSecondSeed.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/DesertHeli.h"
#include "game/objects/air/EnemyFighter.h"
#include "game/objects/projectiles/AircraftBullet.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using soak::PilotRun;
using soak::RunStart;

// Step counts below are built from this, so 240 * kSecond stands for 240 seconds of flight.
constexpr int kSecond = PilotRun::kStepsPerSecond;
constexpr int kWindowW = 1280;
constexpr int kWindowH = 720;
constexpr double kRad2Deg = 57.29577951308232;

// Every picture a long thin texture of its own: a sprite's drawn angle shows in its corners.
class StreakImages : public engine::IImageLoader {
public:
    // The path is ignored and a texture always comes back, so no picture file has to exist. Each
    // call makes a new object, which lets Drawn tell pictures apart by address alone.
    std::shared_ptr<engine::Texture> Load(const fs::path&, float) override {
        return std::make_shared<engine::Texture>(16, 4, engine::Color::White());
    }
};

// Brings an angle, usually a difference of two, into the range above -180 up to and including 180,
// so that nearly equal directions on either side of the half turn compare as close. For 179
// against -179 the difference 358 becomes -2.
double WrappedDegrees(double a) {
    a = std::fmod(a, 360.0);
    // fmod keeps the sign of its input, so the remainder can lie anywhere between -360 and 360 and
    // needs a correction on both sides.
    if (a > 180.0)
        a -= 360.0;
    if (a <= -180.0)
        a += 360.0;
    return a;
}

// Whether the draw list holds this very quad of this texture.
bool Drawn(const engine::DrawList& list, const engine::Texture* tex, const engine::SpriteQuad& quad) {
    for (const engine::DrawItem& item : list.Items()) {
        if (item.Tex != tex)
            continue;
        bool same = true;
        // Corner order counts: a quad with the same outline but a turned or mirrored image does
        // not match.
        for (size_t i = 0; i < 4; ++i) same = same && item.V[i].Pos == quad.Corners[i];
        if (same)
            return true;
    }
    return false;
}

// The start holds only the address of the images, so the tests declare them before the run and
// they are destroyed after it.
RunStart WithImages(StreakImages& images) {
    RunStart start;
    start.Images = &images;
    return start;
}

// Follows bullets from step to step and checks those owned by a listed fighter at launch and at
// regular samples in flight. The angle is measured twice: in the world from the streak's
// transform, and on screen from the placed quad.
TEST(AirUnitsInTheGameTest, EveryFighterBulletOfAFlownLevelIsDrawnAlongItsFlightLine) {
    StreakImages images;
    PilotRun run({17, Campaign::Normal, GameMode::Levels}, "airunits-fire", WithImages(images));
    GameCore& core = run.Core();
    engine::DrawList list;
    // Each bullet copy with the distance it had flown when last seen, and whether it was ever the
    // player's.
    std::map<const AircraftBullet*, float> flying;
    std::set<const AircraftBullet*> everSeen;
    std::set<const AircraftBullet*> playersOnce;
    int launches = 0;
    int freshCopies = 0;
    int fromThePlayer = 0;
    int drawnInView = 0;
    // Ends at the time limit or once 150 launches were seen. The limit is tested between steps, so
    // several launches in one step can take the count past 150.
    for (int step = 0; step < 240 * kSecond && launches < 150; ++step) {
        run.Step();
        if (GameCore::State != GameState::Playing || core.ObjectManager == nullptr)
            continue;
        // Rebuilt each step. A bullet's owner is only compared with these addresses, never
        // followed, so a bullet whose fighter has left the list is simply skipped.
        std::set<const AceObject*> fighters;
        for (const AceObject* o : core.ObjectManager->CollisionObjects()) {
            if (o->Kind() == ObjectKind::EnemyFighter)
                fighters.insert(o);
        }
        std::vector<const AircraftBullet*> toCheck;
        std::map<const AircraftBullet*, float> seenNow;
        for (const AircraftBullet* bullet : run.Engine().GetScene().FindComponents<AircraftBullet>(false)) {
            // Recorded before the owner is looked at, so the player's bullets also enter the
            // history and a fighter's later use of the same copy can be recognised.
            seenNow[bullet] = bullet->DistanceTraveled;
            if (bullet->Owner == core.GetPlayer())
                playersOnce.insert(bullet);
            if (fighters.count(bullet->Owner) == 0)
                continue;
            const auto before = flying.find(bullet);
            // Copies are reused, so an address alone does not identify a flight. A copy absent
            // from the last recorded step is a launch, and so is one whose distance fell: 40 then
            // 55 is the same flight, 40 then 3 is a new one.
            const bool launched = before == flying.end() || bullet->DistanceTraveled < before->second;
            if (launched) {
                ++launches;
                // everSeen is filled only after this loop. Adding the copy earlier would make
                // every launch look like a reused one.
                freshCopies += everSeen.count(bullet) == 0 ? 1 : 0;
                fromThePlayer += playersOnce.count(bullet) != 0 ? 1 : 0;
            }
            // The sample every 30 steps also catches a streak that starts out right and turns away
            // from its line later.
            if (launched || step % 30 == 0)
                toCheck.push_back(bullet);
        }
        // Has to come before the move on the next line, which gives up the contents of seenNow.
        for (const auto& entry : seenNow) everSeen.insert(entry.first);
        flying = std::move(seenNow);
        if (toCheck.empty())
            continue;

        // Built after the step and with the same window size as the viewport below, so the quads
        // placed here can match those in the list.
        run.Engine().BuildDrawList(list, kWindowW, kWindowH);
        const engine::Camera& camera = run.Engine().GetCamera();
        const engine::RectF viewport = camera.ViewportFor(kWindowW, kWindowH);
        for (const AircraftBullet* bullet : toCheck) {
            const auto* streak = bullet->Object().GetComponentInChildren<engine::SpriteRenderer>();
            ASSERT_NE(streak, nullptr);
            const double flight = std::atan2(bullet->Direction.y, bullet->Direction.x) * kRad2Deg;
            // The streak's own x axis, in the world and without depth, as the renderer projects it.
            const engine::Vec3 origin = streak->Object().TransformPoint({0.0f, 0.0f, 0.0f});
            // Subtracting the transformed origin removes the position and leaves only the
            // direction and scale.
            const engine::Vec3 axis = streak->Object().TransformPoint({1.0f, 0.0f, 0.0f}) - origin;
            // Turning the streak into depth shortens its x and y part. At unit scale 0.99 allows a
            // tilt of about 8 degrees; fully edge-on, the angle below would mean nothing.
            ASSERT_GT(std::hypot(axis.x, axis.y), 0.99f) << "edge-on at step " << step;
            EXPECT_LT(std::fabs(WrappedDegrees(std::atan2(axis.y, axis.x) * kRad2Deg - flight)), 1.0)
                << "step " << step << ", flight " << flight;

            const engine::Vec2 at = camera.WorldToViewport(bullet->Position().XY(), viewport);
            // Only a bullet whose own position is strictly inside the viewport must be in the
            // list; the world angle above was checked for the others too.
            const bool inView = at.x > viewport.x && at.x < viewport.x + viewport.w && at.y > viewport.y &&
                                at.y < viewport.y + viewport.h;
            if (!inView)
                continue;
            const std::optional<engine::SpriteQuad> quad = engine::PlaceSprite(*streak, camera, viewport);
            ASSERT_TRUE(quad.has_value()) << "dropped at step " << step;
            EXPECT_TRUE(Drawn(list, streak->SpriteRef.Tex.get(), *quad)) << "step " << step;
            // On screen y runs down: the image's top edge runs along the flight line.
            const engine::Vec2 top = quad->Corners[1] - quad->Corners[0];
            // Negating y turns the screen direction back into the world's: a top edge of (10, -10)
            // gives 45 degrees, up and to the right.
            EXPECT_LT(std::fabs(WrappedDegrees(std::atan2(-top.y, top.x) * kRad2Deg - flight)), 1.0)
                << "drawn at step " << step << ", flight " << flight;
            ++drawnInView;
        }
    }
    // The flight met the fighters' fire, on new bullet copies and on copies the player's gun had
    // used before.
    EXPECT_GE(launches, 50);
    // The checks above sit inside loops over bullets, so without these totals a flight that met no
    // fire would pass.
    EXPECT_GT(freshCopies, 0);
    EXPECT_GT(fromThePlayer, 0);
    EXPECT_GT(drawnInView, 0);
}

// Instantiates the helicopter's template and then its rocket's directly, without flying the level
// until one appears and shoots.
TEST(AirUnitsInTheGameTest, TheDesertHelicoptersRocketsHaveTheirPicture) {
    StreakImages images;
    PilotRun run({1, Campaign::DesertStrike, GameMode::Levels}, "airunits-desert", WithImages(images));
    engine::Scene& scene = run.Engine().GetScene();
    engine::SceneObject& made = scene.Instantiate(run.Core().ObjectManager->DesertHeli);
    const auto* heli = made.GetComponent<DesertHeli>();
    ASSERT_NE(heli, nullptr);
    // Asserted because the next line dereferences it.
    ASSERT_NE(heli->Shot, nullptr);
    engine::SceneObject& rocket = scene.Instantiate(*heli->Shot);
    const auto* picture = rocket.GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->SpriteRef.Empty());
    scene.Destroy(rocket);
    scene.Destroy(made);
}

TEST(AirUnitsInTheGameTest, AFightersFirstReloadIsDrawnFromTheWallClockSecond) {
    PilotRun run({17, Campaign::Normal, GameMode::Levels}, "airunits-clock");
    auto* fighter = dynamic_cast<EnemyFighter*>(
        run.Core().ObjectManager->CreateAceObject(3000, ObjectType::EnemyFighter, 17));
    ASSERT_NE(fighter, nullptr);
    // Repeats the fighter's draw with a second generator: the same seed must give the same first
    // number. No step is run between the spawn and this line, as the seed only repeats within the
    // same clock second.
    Random draw(WallSecondSeed(&run.Engine().GetClockService()));
    EXPECT_FLOAT_EQ(fighter->ReloadTimer, fighter->ReloadTime * static_cast<float>(draw.NextDouble()));
    EXPECT_EQ(fighter->Clock, &run.Engine().GetClockService());
}

}  // namespace
}  // namespace sortie
