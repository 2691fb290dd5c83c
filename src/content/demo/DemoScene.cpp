/*
 * Assembles the test scene and drives it from two engine hooks. The constructor synthesises the
 * sounds, builds the world and then the interface, and only then registers the step callback and
 * the draw collector. Each step updates the interface before turning clicks or touches into spark
 * bursts, and each draw collects the particles and then the canvas. The bursts reuse a fixed pool
 * of effects, and the destructor takes both hooks out again.
 */
#include "content/demo/DemoScene.h"

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundSynth.h"
#include "content/demo/DemoArt.h"
#include "content/demo/DemoMotion.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace sortie {

using engine::Color;
using engine::ParticleEffect;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

// Bursts take these in turn, so a seventh one restarts the first effect even if its sparks are
// still flying.
constexpr int kSparkPool = 6;
// The aircraft art is rasterised this many times its own size, so it stays sharp when large.
constexpr float kAircraftRasterScale = 4.0f;

const Color kOutline = Color::FromBytes(0x1f, 0x23, 0x29);
const Color kPanel = Color::FromBytes(0x2b, 0x31, 0x3a, 0xe6);
const Color kButton = Color::FromBytes(0xf2, 0xb3, 0x3d);

ParticleEffect& AddSparks(SceneObject& obj, std::shared_ptr<engine::Texture> dot, uint32_t seed) {
    auto& effect = obj.AddComponent<ParticleEffect>(seed);
    engine::ParticleEmitter e;
    e.Duration = 0.1f;
    // With no steady rate, the 70 sparks at time 0 are all that one play emits.
    e.RateOverTime = 0.0f;
    e.Bursts = {{0.0f, 70}};
    e.Shape = engine::EmitterShape::Circle;
    e.StartLifetime = {0.6f, 1.3f};
    e.StartSpeed = {60.0f, 200.0f};
    e.StartSize = {5.0f, 11.0f};
    e.StartColorA = Color::FromBytes(0xff, 0xe0, 0x6a);
    e.StartColorB = Color::FromBytes(0xff, 0x9a, 0x3c);
    e.ColorOverLifetime = engine::Gradient{{{0.0f, Color::White()},
                                            {0.6f, Color(1.0f, 0.75f, 0.6f, 0.9f)},
                                            {1.0f, Color(0.9f, 0.4f, 0.3f, 0.0f)}}};
    e.SizeOverLifetime = engine::Curve::Linear(1.0f, 0.3f);
    e.Gravity = {0.0f, -220.0f};
    e.Damping = 1.2f;
    // At 16 pixels per unit the default 16-pixel dot is one world unit across.
    e.SpriteRef = Sprite::FromTexture(std::move(dot), 16.0f);
    effect.Emitters.push_back(e);
    return effect;
}

}  // namespace

// Services holds references, so the engine, app services, mixer and image loader must outlive this
// scene.
DemoScene::DemoScene(const Services& s) : services(s), events(s.Eng.GetInput()), music(&s.Audio) {
    // Both clips are synthesised at the mixer's own sample rate.
    const int rate = services.Audio.SampleRate();
    blip = SoundSynth::Blip(rate);
    tune = MusicSynth::DemoTune(rate);
    BuildWorld();
    BuildInterface();
    services.Eng.SetStepCallback([this] { Step(); });
    collector = services.Eng.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        ParticleEffect::CollectAll(services.Eng.GetScene(), ctx.Cam, ctx.Viewport, out);
        // Taken afresh from each draw, so the interface follows a resized window.
        canvas.SetScreenSize(ctx.WindowWidth, ctx.WindowHeight);
        canvas.Collect(out, ctx.Viewport);
    });
    // The flag starts false, so this first toggle starts the tune. It has to follow
    // BuildInterface, which finds the label; before that the button would go on reading "Music:
    // off" while the tune plays.
    ToggleMusic();
    // Something to see in the first frame, even headless.
    Burst({60.0f, 120.0f});
}

DemoScene::~DemoScene() {
    // Both hooks capture this, so they must go before the members they use are destroyed.
    services.Eng.RemoveDrawCollector(collector);
    services.Eng.SetStepCallback(nullptr);
    music.Stop();
}

// These are the same bytes as the horizon in DemoArt::Sky, so change the two together.
Color DemoScene::ClearColor() {
    return Color::FromBytes(0xd9, 0xee, 0xf7);
}

void DemoScene::BuildWorld() {
    engine::Scene& scene = services.Eng.GetScene();
    const engine::RectF view = services.Eng.GetCamera().WorldView();

    // Far things have larger z and are drawn first.
    SceneObject& sky = scene.CreateObject("Sky");
    auto skyTex = DemoArt::Sky();
    sky.AddComponent<SpriteRenderer>(Sprite::FromTexture(skyTex, 1.0f));
    sky.LocalPosition = Vec3(view.Center(), 100.0f);
    // At one pixel per unit the texture is 1 by 256 units, so the scale turns it into the view's
    // size plus 4 units each way. A view 540 high gives 544 / 256 = 2.125.
    sky.LocalScale = Vec3(view.w + 4.0f, (view.h + 4.0f) / float(skyTex->Height()), 1.0f);

    auto hillsTex = DemoArt::Hills();
    const float hillsPpu = 1.0f;
    const float hillsWidth = float(hillsTex->Width()) / hillsPpu;
    // Two strips of 512 units side by side, starting 2 units left of the view, cover a view up to
    // 1022 units wide. The pivot at (0, 0) makes each position the strip's corner.
    for (int i = 0; i < 2; ++i) {
        SceneObject& hills = scene.CreateObject("Hills");
        hills.AddComponent<SpriteRenderer>(Sprite::FromTexture(hillsTex, hillsPpu, {0.0f, 0.0f}));
        hills.LocalPosition = Vec3(view.x + float(i) * hillsWidth - 2.0f, view.y - 2.0f, 50.0f);
    }

    SceneObject& aircraft = scene.CreateObject("Aircraft");
    // If the picture does not load, the object is still made and still bobs, with nothing to draw.
    if (auto tex =
            services.Images.Load(services.Assets / "sprites" / "demo_aircraft.svg", kAircraftRasterScale)) {
        // Derived from the real texture width, so the aircraft stays 100 units wide at any raster
        // scale: 400 pixels would give 4 per unit. It must be worked out before the texture is
        // moved away.
        const float ppu = float(tex->Width()) / kAircraftWidth;
        aircraft.AddComponent<SpriteRenderer>(Sprite::FromTexture(std::move(tex), ppu));
    }
    aircraft.LocalPosition = Vec3(-170.0f, 60.0f, 0.0f);
    auto& flight = aircraft.AddComponent<DemoMotion>();
    flight.BobHeight = 10.0f;
    flight.BobSeconds = 3.0f;
    flight.BobPitch = 6.0f;

    SceneObject& tile = scene.CreateObject("RollingQuad");
    auto tileTex = DemoArt::Tile();
    tile.AddComponent<SpriteRenderer>(Sprite::FromTexture(tileTex, float(tileTex->Width()) / kTileSize));
    tile.LocalPosition = Vec3(190.0f, 50.0f, 0.0f);
    tile.SetLocalEulerAngles(Vec3(kRollStartDegrees, 0.0f, 0.0f));
    tile.AddComponent<DemoMotion>().TurnPerSecond = Vec3(kRollDegreesPerSecond, 0.0f, 0.0f);

    auto dot = DemoArt::Dot();
    for (int i = 0; i < kSparkPool; ++i) {
        SceneObject& sparks = scene.CreateObject("Sparks");
        sparks.LocalPosition = Vec3(0.0f, 0.0f, -1.0f);
        // Each effect gets its own seed, 1 to 6, so the bursts do not all share one seed.
        AddSparks(sparks, dot, uint32_t(i + 1));
    }
}

engine::Button& DemoScene::AddButton(const char* name, const char* label, Vec2 position) {
    auto& button = canvas.Root().AddChild<engine::Button>(name);
    // Anchors and pivot all at (0, 0) make the position an offset from that corner of the canvas
    // to the same corner of the button.
    button.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    button.Pivot = {0.0f, 0.0f};
    button.AnchoredPosition = position;
    button.Size = {360.0f, 96.0f};
    button.Tint = kButton;
    auto& rim = button.AddChild<engine::Image>("Rim");
    rim.Stretch(-4.0f);
    rim.Tint = kOutline;
    rim.RaycastTarget = false;
    rim.Order = -1;
    auto& face = button.AddChild<engine::Image>("Face");
    face.Stretch();
    face.Tint = kButton;
    face.RaycastTarget = false;
    auto& text = button.AddChild<engine::Text>("Label", label);
    text.Stretch();
    text.SetFontSize(44);
    text.TextColor = kOutline;
    return button;
}

void DemoScene::BuildInterface() {
    canvas.SetTextRasterizer(services.Text);
    events.AddCanvas(canvas);

    auto& banner = canvas.Root().AddChild<engine::Image>("Banner");
    banner.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    banner.Pivot = {0.5f, 1.0f};
    banner.Size = {0.0f, 150.0f};
    banner.Tint = kPanel;
    banner.RaycastTarget = false;
    auto& title = banner.AddChild<engine::Text>("Title", "Sortie \xe2\x80\x94 engine test scene");
    title.Stretch();
    title.AnchoredPosition = {0.0f, 22.0f};
    title.SetFontSize(60);
    auto& hint = banner.AddChild<engine::Text>(
        "Hint", "Click the sky for sparks  \xc2\xb7  F11 full screen  \xc2\xb7  Esc quits");
    hint.Stretch();
    hint.AnchoredPosition = {0.0f, -40.0f};
    hint.SetFontSize(32);
    hint.TextColor = Color(0.85f, 0.9f, 0.95f);

    auto& sound = AddButton("PlaySound", "Play sound", {40.0f, 40.0f});
    sound.OnClick = [this] { PlayBlip(); };
    auto& musicButton = AddButton("Music", "Music: off", {440.0f, 40.0f});
    musicButton.OnClick = [this] { ToggleMusic(); };
    // The name must match the text child that AddButton makes. ToggleMusic keeps this text in step
    // with the music and leaves it alone when the pointer is null.
    musicLabel = musicButton.FindChild<engine::Text>("Label");
    // Linked in both directions, so the selection can go across and come back.
    sound.Right = &musicButton;
    musicButton.Left = &sound;
    events.SetSelected(&sound);
}

// Picks the effect by the running count: with six in the scene, counts 0 to 5 use each once and 6
// returns to the first. It searches the whole scene, so a particle effect added for something else
// would join the rotation. With none there, nothing happens and the count stays put.
void DemoScene::Burst(Vec2 world) {
    auto effects = services.Eng.GetScene().FindComponents<ParticleEffect>();
    if (effects.empty())
        return;
    ParticleEffect* effect = effects[size_t(bursts) % effects.size()];
    ++bursts;
    effect->Object().LocalPosition = Vec3(world, -1.0f);
    // Clears what is left of the effect's previous burst before it plays at the new place.
    effect->Clear();
    effect->Play();
}

void DemoScene::PlayBlip() {
    services.Audio.Play(blip, engine::PlayParams{.Volume = 0.8f});
}

void DemoScene::ToggleMusic() {
    // Flipped first, because the player call and the label below both go by the new value.
    musicOn = !musicOn;
    if (musicOn) {
        music.Play(tune, 0.45f, 0.5f);
    } else {
        music.Stop(0.4f);
    }
    if (musicLabel != nullptr)
        musicLabel->SetText(musicOn ? "Music: on" : "Music: off");
}

void DemoScene::Step() {
    engine::Input& input = services.Eng.GetInput();
    // Runs before the sky clicks are looked at, so the interface has handled this step's input
    // first.
    events.Update();
    // Quitting does not leave the function; the rest of this step still runs.
    if (input.GetKeyDown(engine::Key::Escape))
        services.App.Quit();

    const engine::Camera& camera = services.Eng.GetCamera();
    const int w = input.ScreenWidth();
    const int h = input.ScreenHeight();
    // Accepts a point only inside the camera's viewport and off the interface, so pressing a
    // button does not also throw sparks. The viewport and the world conversion below must use the
    // same screen size.
    auto inWorld = [&](Vec2 px) {
        const engine::RectF viewport = camera.ViewportFor(w, h);
        return viewport.Contains(px) && !events.IsPointerOverUi(px);
    };
    // Touches come mirrored as a mouse too: take the fingers when there are any.
    if (input.TouchCount() > 0) {
        // Each finger that lands in this step gets its own burst; held or moving ones give none.
        for (const engine::Touch& t : input.Touches()) {
            if (t.Phase == engine::TouchPhase::Began && inWorld(t.Position)) {
                Burst(camera.ScreenToWorld(t.Position, w, h));
            }
        }
    } else if (input.GetMouseButtonDown(engine::MouseButton::Left) && inWorld(input.MousePosition())) {
        Burst(camera.ScreenToWorld(input.MousePosition(), w, h));
    }
}

}  // namespace sortie
