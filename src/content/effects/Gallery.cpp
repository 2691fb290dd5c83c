/*
 * Builds a viewing stage in the engine's scene and drives it from one callback per step. The
 * constructor lays out the stage and a flat list of entries, explosions first and looping effects
 * after them, then hooks the step and draw callbacks and selects entry 0. Key presses arrive in
 * Step, which calls Select, Fire and the sound methods; these share the selected index, the engine
 * flag and the air speed, and most end by rewriting the legend. Explosions go through the pooled
 * controller, while looping entries play the particle effects under their own object. The order of
 * the entries matters, because positions in the list are turned back into explosion types and
 * trail healths.
 */
#include "content/effects/Gallery.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/effects/AnimationController.h"
#include "game/effects/Chemtrails.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/LightController.h"
#include "game/effects/PlaneEngineSoundController.h"

namespace sortie {

using engine::Color;
using engine::Key;
using engine::ParticleEffect;
using engine::Quat;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

// Seconds per fixed step. Motion, held keys and the camera shake all advance by this amount, so
// their speed does not depend on the drawing rate.
constexpr float kStep = 1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond);
constexpr float kAirY = 300.0f;
constexpr float kFlyerY = 330.0f;
// Health of the four trail entries, out of 100.
constexpr int kTrailHealth[] = {100, 98, 50, 10};

const Color kGround = Color::FromBytes(0x6b, 0x7a, 0x45);
const Color kGroundEdge = Color::FromBytes(0x4c, 0x5a, 0x2e);
const Color kSoil = Color::FromBytes(0x5a, 0x45, 0x30);
const Color kMetal = Color::FromBytes(0x3a, 0x3e, 0x44);
const Color kPanel = Color::FromBytes(0x1f, 0x23, 0x29, 0xd0);

// Flies left to right across the view and starts over at the left edge.
class FlyerMotion : public engine::Component {
public:
    // In world units per second: the 1080 units from Left to Right take about 6.4 seconds.
    float Speed = 170.0f;
    float Left = -540.0f;
    float Right = 540.0f;

    void Update() override {
        Vec3& p = Object().LocalPosition;
        p.x += Speed * kStep;
        if (p.x > Right) {
            p.x = Left;
        }
        // The bob swings 10 units either side of kFlyerY, so between 320 and 340, and repeats
        // about every 3.7 seconds (2 pi / 1.7). It runs on its own clock, so the jump back to the
        // left edge does not disturb it.
        phase += kStep;
        p.y = kFlyerY + 10.0f * std::sin(phase * 1.7f);
    }

private:
    float phase = 0.0f;
};

std::shared_ptr<engine::Texture> WhitePixel() {
    auto tex = std::make_shared<engine::Texture>(1, 1, Color::White());
    tex->Apply();
    return tex;
}

// A small aircraft silhouette, nose to the right.
std::shared_ptr<engine::Texture> AircraftArt() {
    constexpr int kW = 48;
    constexpr int kH = 16;
    auto tex = std::make_shared<engine::Texture>(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Samples at pixel centres, mapped to -1..1: x = 0 gives about -0.98 and x = 47 about
            // 0.98, so the shape stays even at both ends.
            const float u = (static_cast<float>(x) + 0.5f) / kW * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kH * 2.0f - 1.0f;
            // An ellipse the full length of the texture but only 1 / 2.4 of its height, a little
            // over 3 pixels either side of the middle line.
            const bool body = u * u + (v * 2.4f) * (v * 2.4f) < 1.0f;
            const bool wing = std::fabs(u + 0.05f) < 0.18f && v < 0.1f && v > -0.9f;
            const bool fin = u < -0.7f && v > 0.0f && v < 0.95f;
            if (body || wing || fin) {
                // The rim is what lies in the body but outside a slightly smaller ellipse. Wing
                // pixels are left out, so no dark line crosses the wing root, and fin pixels
                // outside the body keep the fill colour.
                const bool edge = !(u * u * 1.1f + (v * 2.7f) * (v * 2.7f) < 1.0f) && body && !wing;
                tex->SetPixel(x, y,
                              edge ? Color::FromBytes(0x1f, 0x23, 0x29) : Color::FromBytes(0xe8, 0xb0, 0x3a));
            }
        }
    }
    tex->Apply();
    return tex;
}

// Four frames of a spinning propeller, a blade pair turned by 45 degrees each.
std::vector<Sprite> PropellerFrames() {
    constexpr int kSize = 16;
    std::vector<Sprite> frames;
    for (int f = 0; f < 4; ++f) {
        auto tex = std::make_shared<engine::Texture>(kSize, kSize);
        // Steps of pi / 4: 0, 45, 90 and 135 degrees. The next step, 180, would look like frame 0
        // because the blade is symmetric, so four frames loop without a jump.
        const float a = static_cast<float>(f) * 0.785398f;
        const float c = std::cos(a);
        const float sn = std::sin(a);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                // Turns the pixel into the blade's own axes, so that one test on length and width
                // draws the bar at every angle.
                const float along = u * c + v * sn;
                const float across = -u * sn + v * c;
                if (std::fabs(across) < 0.16f && std::fabs(along) < 0.95f) {
                    tex->SetPixel(x, y, Color(0.15f, 0.16f, 0.18f, 0.85f));
                }
            }
        }
        tex->Apply();
        // The texture is moved into its sprite, which is why each frame creates its own.
        frames.push_back(Sprite::FromTexture(std::move(tex), 1.0f));
    }
    return frames;
}

// A round lamp of one colour with a dark rim.
Sprite Lamp(Color color) {
    constexpr int kSize = 24;
    auto tex = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            if (r < 1.0f) {
                // With a radius of 12 pixels, the rim from 0.78 outwards is about 2.6 pixels wide.
                // Pixels at or beyond radius 1 are not written.
                tex->SetPixel(x, y, r > 0.78f ? Color::FromBytes(0x1f, 0x23, 0x29) : color);
            }
        }
    }
    tex->Apply();
    return Sprite::FromTexture(std::move(tex), 1.0f);
}

// A tinted rectangle. The texture is one pixel at one pixel per unit, so the scale is directly the
// size in world units, and all blocks can share the texture.
SceneObject& Block(engine::Scene& scene, const char* name, const std::shared_ptr<engine::Texture>& pixel,
                   Color tint, Vec3 centre, float w, float h) {
    SceneObject& obj = scene.CreateObject(name);
    auto& r = obj.AddComponent<SpriteRenderer>(Sprite::FromTexture(pixel, 1.0f));
    r.Tint = tint;
    obj.LocalPosition = centre;
    obj.LocalScale = Vec3(w, h, 1.0f);
    return obj;
}

// The types whose effect sprays along its forward axis and has to be turned upward when fired. A
// type left out here is fired without rotation.
bool PointsUp(ExplosionType type) {
    switch (type) {
        case ExplosionType::Dirt:
        case ExplosionType::DirtSand:
        case ExplosionType::Water:
        case ExplosionType::Tank:
        case ExplosionType::SmallDirt:
        case ExplosionType::MM30:
        case ExplosionType::Debris:
            return true;
        default:
            return false;
    }
}

// Takes in every type of PointsUp and adds five that sit on the ground but burst all round, so
// they are placed low without being turned.
bool OnGround(ExplosionType type) {
    return PointsUp(type) || type == ExplosionType::Napalm || type == ExplosionType::Fire ||
           type == ExplosionType::Mine || type == ExplosionType::Tree || type == ExplosionType::Nuke;
}

}  // namespace

Gallery::Gallery(const Services& s)
    : services(s), sounds(s.Audio.SampleRate()), music(s.Audio.SampleRate()), player(&s.Audio) {
    // The gallery plays everything: its settings are all on.
    GameCore::PersistantState.SoundFxEnabled = true;
    GameCore::PersistantState.MusicEnabled = true;
    GameCore::PersistantState.AircraftSoundEnabled = true;
    GameSounds::ApplySettings(GameCore::PersistantState, services.Audio);
    BuildStage();
    BuildLooping();
    // Effects() is worked out without a gallery, so that an index can be checked early. This test
    // catches a looping entry added or removed without changing kLoopingEffects: 4 trails, 2
    // flying smokes and 3 fixed effects make 9.
    if (EffectCount() != Effects())
        throw std::logic_error("the gallery shows " + std::to_string(EffectCount()) + " effects, not " +
                               std::to_string(Effects()));
    // Has to come before Select, which writes to the title and detail texts created here.
    BuildLegend();
    services.Eng.GetCamera().Position = Vec3(0.0f, 260.0f, 0.0f);
    // This callback and the draw collector both capture this object's address, so the destructor
    // has to remove them.
    services.Eng.SetStepCallback([this] { Step(); });
    collector = services.Eng.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        ParticleEffect::CollectAll(services.Eng.GetScene(), ctx.Cam, ctx.Viewport, out);
        canvas.SetScreenSize(ctx.WindowWidth, ctx.WindowHeight);
        canvas.Collect(out, ctx.Viewport);
    });
    Select(0);
}

// The callbacks are unhooked before anything else, since they would otherwise call into a
// destroyed gallery. The engine note is stopped here too.
Gallery::~Gallery() {
    services.Eng.RemoveDrawCollector(collector);
    services.Eng.SetStepCallback(nullptr);
    player.Stop();
    if (engineSound != nullptr) {
        engineSound->StopEngine();
    }
}

int Gallery::Effects() {
    return static_cast<int>(ExplosionType::Count) + kLoopingEffects;
}

// The index stays 64 bits wide for the comparison, so a huge number is rejected and not cut down
// to a valid one. The highest valid index is Effects() - 1.
std::string Gallery::CheckEffect(int64_t index) {
    if (index >= 0 && index < Effects())
        return {};
    return "--effect needs an effect number from 0 to " + std::to_string(Effects() - 1) + ", not '" +
           std::to_string(index) + "'";
}

Color Gallery::ClearColor() {
    return Color::FromBytes(0xb9, 0xd8, 0xec);
}

// The ground layers overlap and are told apart by depth: soil reaches up to kGroundY - 20, the
// ground strip starts at kGroundY - 28, and the edge line straddles the surface.
void Gallery::BuildStage() {
    engine::Scene& scene = services.Eng.GetScene();
    auto pixel = WhitePixel();
    Block(scene, "Soil", pixel, kSoil, Vec3(0.0f, 0.5f * kGroundY - 20.0f, 20.0f), 1400.0f, kGroundY);
    Block(scene, "Ground", pixel, kGround, Vec3(0.0f, kGroundY - 14.0f, 19.0f), 1400.0f, 28.0f);
    Block(scene, "GroundEdge", pixel, kGroundEdge, Vec3(0.0f, kGroundY - 1.0f, 18.0f), 1400.0f, 3.0f);
    Block(scene, "Wreck", pixel, kMetal, Vec3(260.0f, kGroundY + 7.0f, 1.0f), 42.0f, 14.0f);
    Block(scene, "Gun", pixel, kMetal, Vec3(-260.0f, kGroundY + 10.0f, 1.0f), 26.0f, 20.0f);
    Block(scene, "Barrel", pixel, kMetal, Vec3(-240.0f, kGroundY + 22.0f, 1.0f), 24.0f, 4.0f);

    SceneObject& host = scene.CreateObject("Explosions");
    controller = &host.AddComponent<ExplosionController>();
    // The controller gets its templates before Init is called.
    templates.Configure(*controller);
    controller->Init();
    // An explosion's position in the list equals its enum value. Looping entries therefore start
    // at ExplosionType::Count, which Fire relies on.
    for (int i = 0; i < static_cast<int>(ExplosionType::Count); ++i) {
        entries.push_back(
            {std::string("Explosion ") + ToString(static_cast<ExplosionType>(i)), i, nullptr, false});
    }

    engineSound = &sounds.AddEngineSound(scene.CreateObject("EngineSound"), &services.Audio);
}

// Adds the nine looping entries. The four trails must come first, right behind the explosions and
// in the order of kTrailHealth, because Fire finds the health from the position.
void Gallery::BuildLooping() {
    engine::Scene& scene = services.Eng.GetScene();
    auto plane = AircraftArt();
    // Flyers start inactive; Select switches one on when its entry is chosen. The aircraft sprite
    // is 48 units wide, so its nose and tail lie 24 units from the centre, which the offsets of
    // the propeller and smoke follow.
    auto makeFlyer = [&](const char* name) -> SceneObject& {
        SceneObject& obj = scene.CreateObject(name);
        obj.AddComponent<SpriteRenderer>(Sprite::FromTexture(plane, 1.0f));
        obj.LocalPosition = Vec3(-400.0f, kFlyerY, -2.0f);
        obj.AddComponent<FlyerMotion>();
        obj.SetActive(false);
        return obj;
    };

    SceneObject& trailFlyer = makeFlyer("TrailFlyer");
    for (int health : {100, 60, 40, 20}) {
        templates.BuildTrail(scene, &trailFlyer, health).LocalPosition = Vec3(-22.0f, 0.0f, 0.5f);
    }
    // Added once the four trail objects it switches between are children of the aircraft.
    trailFlyer.AddComponent<Chemtrails>();
    SceneObject& propeller = scene.CreateObject("Propeller", &trailFlyer);
    propeller.LocalPosition = Vec3(25.0f, 0.0f, -0.5f);
    propeller.LocalScale = Vec3(0.35f, 1.1f, 1.0f);
    propeller.AddComponent<SpriteRenderer>();
    propeller.AddComponent<AnimationController>(AnimationType::Loop, 0.03f, PropellerFrames());
    const char* trailNames[] = {"Trail at full health", "Trail damaged", "Trail badly damaged",
                                "Trail about to go down"};
    // All four entries share one aircraft and differ only in the health Fire passes on, so
    // stepping through them does not interrupt the flight.
    for (int i = 0; i < 4; ++i) {
        entries.push_back({trailNames[i], -1, &trailFlyer, true});
    }

    // The smoke hangs under the flyer 26 units back in local coordinates, just behind the tail at
    // 24, and so follows it across the view.
    auto smokeFlyer = [&](const char* name, const engine::Template& recipe) {
        SceneObject& obj = makeFlyer(name);
        obj.LocalScale = Vec3(0.5f, 0.5f, 1.0f);
        SceneObject& smoke = scene.Instantiate(recipe, &obj);
        smoke.LocalPosition = Vec3(-26.0f, 0.0f, 0.5f);
        entries.push_back({name, -1, &obj, true});
    };
    smokeFlyer("Rocket smoke", templates.RocketSmoke());
    smokeFlyer("Missile smoke", templates.MissileSmoke());

    // These stay in place and are not marked as moving, so Select neither hides nor starts them;
    // they wait for Fire. The positions match the stage blocks: the barrel ends at x = -228 and
    // the muzzle smoke sits at -226.
    auto fixed = [&](const char* name, const engine::Template& recipe, Vec3 at, Vec3 euler) {
        SceneObject& obj = scene.Instantiate(recipe);
        obj.LocalPosition = at;
        obj.SetLocalEulerAngles(euler);
        entries.push_back({name, -1, &obj, false});
    };
    fixed("Burning wreck", templates.BurningWreck(), Vec3(260.0f, kGroundY + 10.0f, 0.0f), Vec3());
    // The gun points right; its shells fly up and back.
    fixed("Muzzle smoke", templates.MuzzleSmoke(), Vec3(-226.0f, kGroundY + 22.0f, 0.0f),
          Vec3(0.0f, 90.0f, 0.0f));
    // The pitch of -70 is 20 degrees short of straight up, and the yaw of -90 turns that lean to
    // the left, away from the muzzle.
    fixed("Ejected shells", templates.EjectedShells(), Vec3(-258.0f, kGroundY + 20.0f, 0.0f),
          Vec3(-70.0f, -90.0f, 0.0f));
}

void Gallery::BuildLegend() {
    if (services.Text) {
        canvas.SetTextRasterizer(services.Text);
    }
    auto& banner = canvas.Root().AddChild<engine::Image>("Legend");
    // Anchored along the whole top edge with a width of 0 added, so the banner follows the
    // window's width and keeps its height of 150.
    banner.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    banner.Pivot = {0.5f, 1.0f};
    banner.Size = {0.0f, 150.0f};
    banner.Tint = kPanel;
    banner.RaycastTarget = false;
    title = &banner.AddChild<engine::Text>("Title");
    title->Stretch();
    title->AnchoredPosition = {0.0f, 30.0f};
    title->SetFontSize(50);
    detail = &banner.AddChild<engine::Text>("Detail");
    detail->Stretch();
    // Two lines, clear of the window's edges at every size: drawn smaller when the window is
    // narrow rather than cut off.
    detail->Size = {-60.0f, -70.0f};
    // The box is 150 - 70 = 80 high, so moving its centre down by 35 puts its lower edge on the
    // banner's and leaves the upper part to the title.
    detail->AnchoredPosition = {0.0f, -35.0f};
    detail->SetFontSize(26);
    detail->ShrinkToFit = true;
    detail->TextColor = Color(0.85f, 0.9f, 0.95f);

    // The three slot lights of the side panel, switched together by L.
    const Sprite unlit = Lamp(Color::FromBytes(0x55, 0x5a, 0x60));
    const Sprite yellow = Lamp(Color::FromBytes(0xf2, 0xc2, 0x3d));
    const Sprite green = Lamp(Color::FromBytes(0x5c, 0xd0, 0x5a));
    for (int i = 0; i < 3; ++i) {
        auto& light = canvas.Root().AddChild<LightController>("Light" + std::to_string(i));
        light.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        light.Pivot = {1.0f, 0.0f};
        light.Size = {48.0f, 48.0f};
        // Offsets of -30, -90 and -150 from the right edge: 48 wide lamps with gaps of 12, the
        // first one rightmost.
        light.AnchoredPosition = {-30.0f - 60.0f * static_cast<float>(i), 30.0f};
        light.Unlit = unlit;
        light.Yellow = yellow;
        light.Green = green;
        light.SetState(LightController::LightState::Unlit);
        lights.push_back(&light);
    }
}

// Steps 0, 1, 2 and back to 0. The number is cast straight to LightState, so it depends on the
// order of that enum, and it starts at 0 to match the Unlit set in BuildLegend.
void Gallery::CycleLights() {
    lightState = (lightState + 1) % 3;
    for (LightController* light : lights) {
        light->SetState(static_cast<LightController::LightState>(lightState));
    }
}

// An index out of range gives an empty name and does not wrap as Select does. The static string
// keeps the returned reference valid.
const std::string& Gallery::EffectName(int index) const {
    static const std::string kNone;
    return index >= 0 && index < EffectCount() ? entries[static_cast<size_t>(index)].Name : kNone;
}

void Gallery::Select(int index) {
    const int n = EffectCount();
    // The remainder of a negative number is negative in C++, hence the second step: with 10
    // entries, -1 gives -1, then 9, and 10 gives 0.
    selected = ((index % n) + n) % n;
    const Entry& chosen = entries[static_cast<size_t>(selected)];
    for (const Entry& e : entries) {
        // Compares objects, not entries, so the aircraft shared by the trails stays on when
        // another trail is chosen.
        if (e.Moving && e.Object != chosen.Object) {
            e.Object->SetActive(false);
        }
    }
    if (chosen.Moving) {
        // Only a flyer that was hidden goes back to the left; one already in flight carries on
        // from where it is.
        if (!chosen.Object->ActiveSelf()) {
            chosen.Object->LocalPosition.x = -400.0f;
            chosen.Object->SetActive(true);
        }
        // Moving entries start at once, whereas explosions and fixed effects wait for Fire.
        Fire();
    }
    UpdateLegend();
}

void Gallery::FireExplosion(int type) {
    const auto t = static_cast<ExplosionType>(type);
    const Vec3 at(0.0f, OnGround(t) ? kGroundY : kAirY, 0.0f);
    // A pitch of 270 degrees turns the forward axis straight up.
    const Quat rotation = PointsUp(t) ? Quat::Euler({270.0f, 0.0f, 0.0f}) : Quat();
    controller->InitExplosion(t, at, rotation);
    // Staging shows the burst only: leaving here also skips the camera shake of the Nuke case
    // below.
    if (muted) {
        return;
    }
    // Played for every type the switch does not name.
    GameSounds::Clip clip = sounds.BombDestroyed;
    switch (t) {
        case ExplosionType::Nuke:
            clip = sounds.NukeSound;
            Shake();
            break;
        case ExplosionType::Water:
            clip = sounds.PlaneHitWater;
            break;
        case ExplosionType::SmallDirt:
        case ExplosionType::Small:
            clip = sounds.MgFire;
            break;
        case ExplosionType::MM30:
        case ExplosionType::AA:
            clip = sounds.Fire30mmSound;
            break;
        case ExplosionType::Tank:
        case ExplosionType::Debris:
        case ExplosionType::Big:
            clip = sounds.BombHit;
            break;
        case ExplosionType::Bird:
            clip = sounds.Click;
            break;
        default:
            break;
    }
    GameSounds::PlayEffect(clip, 0.8f, &services.Audio);
}

void Gallery::Fire() {
    const Entry& e = entries[static_cast<size_t>(selected)];
    if (e.Explosion >= 0) {
        FireExplosion(e.Explosion);
        return;
    }
    if (auto* trails = e.Object->GetComponent<Chemtrails>()) {
        const int first = static_cast<int>(ExplosionType::Count);
        // The first trail sits at index Count, so Count + 2 picks kTrailHealth[2], a health of 50
        // out of 100.
        trails->AdjustParticles(kTrailHealth[selected - first], 100);
        return;
    }
    for (ParticleEffect* effect : e.Object->GetComponentsInChildren<ParticleEffect>(true)) {
        // Fixed effects toggle, each particle effect by its own state. Those on a flyer are always
        // played, because Select calls this again each time the entry is chosen.
        if (effect->IsEmitting() && !e.Moving) {
            effect->Stop();
        } else {
            effect->SetLooping(true);
            effect->Play();
        }
    }
}

// Select has already fired a moving entry, so only the others are fired here. Sound is muted just
// for the firing and comes back before the engine runs ahead.
void Gallery::Stage(int index, float seconds) {
    muted = true;
    Select(index);
    if (!entries[static_cast<size_t>(selected)].Moving) {
        Fire();
    }
    muted = false;
    services.Eng.RunSteps(static_cast<int64_t>(std::lround(seconds * engine::FrameClock::kStepsPerSecond)));
}

size_t Gallery::SelectedParticles() const {
    const Entry& e = entries[static_cast<size_t>(selected)];
    std::vector<SceneObject*> roots;
    if (e.Explosion >= 0) {
        // Looked up with find, so a type without a pool counts as zero particles and no empty pool
        // is added to the map.
        const auto found = controller->Pool.find(static_cast<ExplosionType>(e.Explosion));
        if (found != controller->Pool.end()) {
            roots = found->second;
        }
    } else {
        roots.push_back(e.Object);
    }
    size_t count = 0;
    for (const SceneObject* root : roots) {
        for (const ParticleEffect* effect : root->GetComponentsInChildren<ParticleEffect>(true)) {
            count += effect->ParticleCount();
        }
    }
    return count;
}

void Gallery::SelectSound(int index) {
    const int n = SoundCount();
    sound = ((index % n) + n) % n;
    UpdateLegend();
}

void Gallery::PlaySound() {
    const auto all = sounds.All();
    const GameSounds::Entry& e = all[static_cast<size_t>(sound)];
    // The engine note is not a one-shot clip: it toggles the same engine and flag as the E key, so
    // both stay in agreement.
    if (e.Sound == sounds.EngineNote) {
        engineOn = !engineOn;
        if (engineOn) {
            engineSound->StartEngine();
            engineSound->SetPitch(airSpeed, 1.0f);
        } else {
            engineSound->StopEngine();
        }
    } else {
        GameSounds::PlayEffect(e.Sound, 0.9f, &services.Audio);
    }
    UpdateLegend();
}

void Gallery::NextTrack() {
    // -1 means off. With three tracks the values run -1, 0, 1, 2 and back to -1.
    track = track + 1 >= GameMusic::kTrackCount ? -1 : track + 1;
    if (track < 0) {
        player.Stop(0.5f);
    } else {
        player.Play(music.Track(static_cast<MusicTrack>(track)), 0.8f, 0.3f);
    }
    UpdateLegend();
}

void Gallery::Shake() {
    shaker.Shake();
}

// Runs once per engine step. Most keys act once per press; only the air speed keys act for as long
// as they are held.
void Gallery::Step() {
    const engine::Input& in = services.Eng.GetInput();
    if (in.GetKeyDown(Key::Right)) {
        Select(selected + 1);
    }
    if (in.GetKeyDown(Key::Left)) {
        Select(selected - 1);
    }
    if (in.GetKeyDown(Key::Space) || in.GetKeyDown(Key::Enter)) {
        Fire();
    }
    if (in.GetKeyDown(Key::Down)) {
        SelectSound(sound + 1);
    }
    if (in.GetKeyDown(Key::Up)) {
        SelectSound(sound - 1);
    }
    if (in.GetKeyDown(Key::P)) {
        PlaySound();
    }
    if (in.GetKeyDown(Key::M)) {
        NextTrack();
    }
    if (in.GetKeyDown(Key::L)) {
        CycleLights();
    }
    if (in.GetKeyDown(Key::K)) {
        Shake();
    }
    if (in.GetKeyDown(Key::E)) {
        engineOn = !engineOn;
        if (engineOn) {
            engineSound->StartEngine();
            engineSound->SetPitch(airSpeed, 1.0f);
        } else {
            engineSound->StopEngine();
        }
        UpdateLegend();
    }
    if (in.GetKey(Key::Equals) || in.GetKey(Key::Minus)) {
        // Changes by 60 per second, so going from the initial 60 to the limit of 200 takes about
        // 2.3 seconds. Equals wins when both keys are down.
        airSpeed += (in.GetKey(Key::Equals) ? 60.0f : -60.0f) * kStep;
        airSpeed = std::fmax(0.0f, std::fmin(200.0f, airSpeed));
        engineSound->SetPitch(airSpeed, 1.0f);
        UpdateLegend();
    }
    if (in.GetKeyDown(Key::C)) {
        engineSound->CrashEngine();
        // Cleared along with the crash, so that the next E starts the engine again.
        engineOn = false;
        UpdateLegend();
    }

    // The particle count changes without any key press, so the legend is also refreshed every 30
    // frames.
    if (services.Eng.GetFrameClock().FrameCount() % 30 == 0) {
        UpdateLegend();
    }

    engine::Camera& camera = services.Eng.GetCamera();
    // The position is rebuilt from the resting point each step, so shake offsets never add up and
    // the camera is back in place once the shake ends. The 260 has to match the constructor's
    // value; z is kept.
    Vec3 at(0.0f, 260.0f, camera.Position.z);
    if (shaker.Active) {
        shaker.Tick(kStep, rand);
        at.x += shaker.CurrentPos.x;
        at.y += shaker.CurrentPos.y;
    }
    camera.Position = at;
}

void Gallery::UpdateLegend() {
    char line[96];
    // Shows the position counting from 1. A longer line is cut to fit the buffer, not written past
    // it.
    std::snprintf(line, sizeof line, "%d/%d  %s  (%zu particles)", selected + 1, EffectCount(),
                  EffectName(selected).c_str(), SelectedParticles());
    title->SetText(line);
    const auto all = sounds.All();
    std::string text = std::string("Left/Right effect, Space fire  |  Up/Down sound: ") +
                       all[static_cast<size_t>(sound)].Name + ", P play  |  M music: " +
                       (track < 0 ? "off" : GameMusic::Name(static_cast<MusicTrack>(track)));
    char engineText[160];
    // The leading line break makes this the second line. The pitch is computed from the air speed,
    // so it is shown even while the engine is off.
    std::snprintf(engineText, sizeof engineText,
                  "\nE engine %s, -/= speed %.0f (pitch %.2f), C crash  |  K shake  |  L lights",
                  engineOn ? "on" : "off", static_cast<double>(airSpeed),
                  static_cast<double>(PlaneEngineSoundController::PitchFor(airSpeed, 1.0f)));
    detail->SetText(text + engineText);
}

std::shared_ptr<Gallery> BuildGallery(const Gallery::Services& services) {
    // Created in place on the heap, since the callbacks registered by the constructor hold its
    // address.
    return std::make_shared<Gallery>(services);
}

}  // namespace sortie
