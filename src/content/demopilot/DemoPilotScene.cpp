/*
 * Builds a level's terrain, then the explosion, object and combat components and the demo flight
 * over it, wired together by raw pointers. The links are checked before the step and draw
 * callbacks are hooked into the engine. From then on a left click is turned into a world point and
 * a blast there, and the destructor unhooks the callbacks before it empties the scene.
 */
#include "content/demopilot/DemoPilotScene.h"

#include "content/demopilot/DemoFlight.h"
#include "content/demopilot/DemoPilotTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Template.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/LevelSeed.h"
#include "game/core/LinkCheck.h"
#include "game/core/Random.h"
#include "game/effects/ExplosionController.h"
#include "game/levels/LevelManager.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

DemoPilotScene::DemoPilotScene(const Services& services) : eng(services.Eng) {
    GameCore::Log.SetEnabled(services.Log);
    engine::Scene& scene = eng.GetScene();
    engine::ClockService& clock = eng.GetClockService();

    const Level level = LevelManager::GetLevel(kLevel, GameMode::Levels, Campaign::Normal);
    const LevelSeed seed = ComputeLevelSeed(Campaign::Normal, GameMode::Levels, kLevel, clock.LocalNowTicks(),
                                            clock.ClockSeed());
    // The level's own seed shapes the landscape when it has one; otherwise the clock's seed does.
    Random rand = seed.Seed ? Random(*seed.Seed) : Random(clock.ClockSeed());
    terrain = BuildTerrainScene(scene, {level.LevelType, false});
    TintLayer(*terrain.MovingBg, level.BgColor);
    checker.GroundController = terrain.Ground;
    // The curve used for collisions is also the one painted below, so the visible ground and the
    // ground that is hit agree.
    checker.HeightCurve = terrain.Ground->GenerateMask(level, rand);
    terrain.Ground->PaintTopLayer(checker.HeightCurve);

    auto effects = std::make_shared<EffectTemplates>();
    explosions = &scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
    effects->Configure(*explosions);
    objects = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
    objects->ExplosionController = explosions;
    objects->GroundController = terrain.Ground;
    objects->SetCollisionChecker(&checker);
    combat = &scene.CreateObject("Combat").AddComponent<Combat>();
    combat->ObjectManager = objects;
    combat->ExplosionController = explosions;
    // Combat and the object manager point at each other, so this link has to wait until both
    // exist.
    objects->Combat = combat;

    std::shared_ptr<const DemoPilotArt> art;
    // Without a loader the art stays null and the aircraft fly unseen.
    if (services.Images != nullptr)
        art = std::make_shared<DemoPilotArt>(LoadDemoPilotArt(*services.Images, services.Assets));
    flight = &BuildDemoFlight(scene, *objects, DemoPilotTemplates{art, effects}, &clock);

    engine::Camera& camera = eng.GetCamera();
    camera.Position.x = kCameraX;
    camera.Position.y = kCameraY;
    // Uses the same x as the camera above, so the background layers line up with the view.
    PlaceParallax(terrain, kCameraX);

    LinkCheck need("DemoPilotScene");
    NeedLinks(need);
    // The destructor does not run if the constructor throws, so the clean-up is repeated here,
    // while the checker and terrain that the objects point to are still alive. No callback is
    // hooked yet, so there is none to remove.
    if (!need.Missing().empty()) {
        // Nothing of the scene may outlive it: the engine is left as it was given.
        scene.DestroyAll();
        scene.FlushDestroyed();
        need.Enforce();
    }

    eng.SetStepCallback([this] { Step(); });
    collector = eng.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        if (terrain.Sky != nullptr)
            terrain.Sky->Collect(ctx.Viewport, ctx.WindowWidth, ctx.WindowHeight, out);
        engine::ParticleEffect::CollectAll(eng.GetScene(), ctx.Cam, ctx.Viewport, out);
    });
}

// Dereferences the object manager, combat and flight, so it can only be called once the
// constructor has created all three.
void DemoPilotScene::NeedLinks(LinkCheck& need) const {
    need.For("ObjectManager")
        .Need("ExplosionController", objects->ExplosionController)
        .Need("GroundController", objects->GroundController)
        .Need("CollisionChecker", objects->CollisionChecker)
        .Need("Combat", objects->Combat);
    need.For("Combat")
        .Need("ObjectManager", combat->ObjectManager)
        .Need("ExplosionController", combat->ExplosionController);
    need.For("CollisionChecker")
        .Need("GroundController", checker.GroundController)
        .Need("HeightCurve", checker.HeightCurve);
    need.For("DemoFlight")
        .Need("ObjectManager", flight->ObjectManager)
        .Need("AutoPlayer", flight->AutoPlayer)
        .Need("AutoPlayer2", flight->AutoPlayer2)
        .Need("Clock", flight->Clock);
}

DemoPilotScene::~DemoPilotScene() {
    // Both callbacks capture this object, so they are detached before anything they use is torn
    // down.
    eng.RemoveDrawCollector(collector);
    eng.SetStepCallback(nullptr);
    // The objects hold the checker and the terrain; they go before this does.
    eng.GetScene().DestroyAll();
    // Flushing here matters because the checker and terrain members are destroyed as soon as this
    // body ends.
    eng.GetScene().FlushDestroyed();
}

engine::Color DemoPilotScene::ClearColor() {
    return engine::Color(0.55f, 0.75f, 0.92f, 1.0f);
}

void DemoPilotScene::ShootAt(engine::Vec3 world) {
    // The explosion is started separately from the damage, so a click on empty sky still sets one
    // off.
    explosions->InitExplosion(ExplosionType::Normal, world, engine::Quat::Identity());
    combat->DestroyObjectsAt(world, kClickRadius, ObjectKind::Bomb, engine::Vec3{});
}

void DemoPilotScene::Step() {
    const engine::Input& input = eng.GetInput();
    if (!input.GetMouseButtonDown(engine::MouseButton::Left))
        return;
    const engine::Vec2 p =
        eng.GetCamera().ScreenToWorld(input.MousePosition(), input.ScreenWidth(), input.ScreenHeight());
    ShootAt(engine::Vec3(p.x, p.y, 0.0f));
}

}  // namespace sortie
