/*
 * Paints one base and one knob texture in memory, then builds three sticks that share them. Each
 * stick is a pair of canvas images, the knob a child of the base, plus a Joystick component on a
 * scene object of its own that is handed both images. Shapes are distance functions, negative
 * inside, painted one over another, so the order of the PaintShape calls decides what lies on top.
 * Sizes are written in design units and multiplied by the texel density before painting.
 */
#include "content/aircraft/OnScreenSticks.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeRaster.h"

namespace sortie {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kTexelsPerUnit = 2.0f;
constexpr float kBaseSize = 200.0f;
constexpr float kKnobSize = 90.0f;
const Color kOutline{0.12f, 0.14f, 0.16f, 1.0f};

// Square and fully transparent at first, so whatever the shapes leave unpainted lets the scene
// through. The base's 200 units become 400 texels a side, the knob's 90 become 180.
std::shared_ptr<engine::Texture> Blank(float size) {
    const int px = static_cast<int>(size * kTexelsPerUnit);
    return std::make_shared<engine::Texture>(px, px, Color::Clear());
}

// A ring of `width` texels around the circle of radius r.
engine::ShapeStyle Ring(Vec2 centre, float r, float width, Color colour) {
    engine::ShapeStyle ring;
    // Negative within half the width on either side of the circle: radius 180 and width 3 fill the
    // band from 178.5 to 181.5 texels. The captures are copies, so the style stays valid after
    // this function returns.
    ring.Distance = [=](Vec2 p) { return std::fabs((p - centre).Length() - r) - width * 0.5f; };
    ring.Fill = [=](Vec2) { return colour; };
    return ring;
}

std::shared_ptr<engine::Texture> PaintBase() {
    auto tex = Blank(kBaseSize);
    const float half = kBaseSize * kTexelsPerUnit * 0.5f;
    const Vec2 centre{half, half};
    const float u = kTexelsPerUnit;
    // The disc, darker toward the rim, so the knob reads over sky and ground alike.
    engine::ShapeStyle disc;
    // Radius 96 in a half-size of 100 leaves four units between the disc and the texture's edge.
    disc.Distance = [=](Vec2 p) { return (p - centre).Length() - 96.0f * u; };
    disc.Fill = [=](Vec2 p) {
        const float t = (p - centre).Length() / (96.0f * u);
        // The brightness falls from 0.16 at the centre to 0.10 at the rim, while the alpha stays
        // at 0.42.
        const float v = 0.16f - 0.06f * t;
        return Color{v, v * 1.2f, v * 1.45f, 0.42f};
    };
    disc.Outline = kOutline;
    disc.OutlineWidth = 3.0f * u;
    engine::PaintShape(*tex, disc);
    // The panels' light rim inside the outline, and the knob's reach.
    engine::PaintShape(*tex, Ring(centre, 90.0f * u, 1.5f * u, Color{0.56f, 0.66f, 0.76f, 0.85f}));
    // The radius is read from Joystick, so the drawn ring follows a change of the knob's travel.
    engine::PaintShape(*tex, Ring(centre, Joystick::MaxPos * u, 1.5f * u, Color{1.0f, 1.0f, 1.0f, 0.3f}));
    // A small arrow head at each of the four directions, pointing outward.
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> * 0.5f;
        const Vec2 out{std::cos(a), std::sin(a)};
        // A quarter turn from `out`, used to spread the two back corners: each head is 14 units
        // long and 18 wide.
        const Vec2 side{-out.y, out.x};
        const Vec2 tip = centre + out * (82.0f * u);
        const Vec2 back = centre + out * (68.0f * u);
        const std::vector<Vec2> head = {tip, back + side * (9.0f * u), back - side * (9.0f * u)};
        engine::ShapeStyle mark;
        mark.Distance = [head](Vec2 p) { return engine::PolygonDistance(p, head); };
        mark.Fill = [](Vec2) { return Color{0.92f, 0.95f, 0.98f, 0.7f}; };
        engine::PaintShape(*tex, mark);
    }
    return tex;
}

std::shared_ptr<engine::Texture> PaintKnob() {
    auto tex = Blank(kKnobSize);
    const float half = kKnobSize * kTexelsPerUnit * 0.5f;
    const Vec2 centre{half, half};
    const float u = kTexelsPerUnit;
    const float r = 42.0f * u;
    // The buttons' green face, lit from the top left, with their dark outline.
    engine::ShapeStyle knob;
    knob.Distance = [=](Vec2 p) { return (p - centre).Length() - r; };
    knob.Fill = [=](Vec2 p) {
        const Vec2 d = (p - centre) * (1.0f / r);
        // Brightness follows the upper left diagonal: about 1 at that rim, 0.5 at the centre and
        // about 0 at the lower right. The factor k then runs from about 1.08 down to 0.78.
        const float light = 0.5f + 0.5f * (d.y * 0.7f - d.x * 0.7f);
        const float k = 0.78f + 0.3f * light;
        return Color{0.35f * k, 0.54f * k, 0.38f * k, 1.0f};
    };
    knob.Outline = kOutline;
    knob.OutlineWidth = 3.0f * u;
    engine::PaintShape(*tex, knob);
    // A soft highlight toward the light, as on the buttons' raised face.
    engine::PaintShape(
        *tex, Ring(centre + Vec2{-7.0f * u, 7.0f * u}, 24.0f * u, 5.0f * u, Color{1.0f, 1.0f, 1.0f, 0.18f}));
    return tex;
}

Joystick& AddStick(engine::Scene& scene, engine::Canvas& canvas, const StickArt& art, const char* name,
                   Vec2 anchor, Vec2 position) {
    auto& base = canvas.Root().AddChild<engine::Image>(name);
    base.SetAnchors(anchor, anchor);
    base.AnchoredPosition = position;
    base.Size = Vec2(kBaseSize, kBaseSize);
    base.SpriteRef = engine::Sprite::FromTexture(art.Base, kTexelsPerUnit);
    base.Tint = Color::White();
    // The stick reads the pointer itself; it hides nothing from the controls or the world.
    base.RaycastTarget = false;
    auto& knob = base.AddChild<engine::Image>("Lever");
    knob.Size = Vec2(kKnobSize, kKnobSize);
    knob.SpriteRef = engine::Sprite::FromTexture(art.Knob, kTexelsPerUnit);
    knob.Tint = Color{1.0f, 1.0f, 1.0f, 0.9f};
    knob.RaycastTarget = false;
    // The component sits on a scene object apart from the canvas, so hiding the base image leaves
    // that object itself active.
    return scene.CreateObject(name).AddComponent<Joystick>(base, &knob);
}

}  // namespace

StickArt StickArt::Paint() {
    return StickArt{PaintBase(), PaintKnob()};
}

std::array<Joystick*, 3> BuildOnScreenSticks(engine::Scene& scene, engine::Canvas& canvas) {
    const StickArt art = StickArt::Paint();
    // The left and moving sticks occupy the same place, so showing both at once would draw one
    // over the other. The right stick mirrors them from the opposite corner.
    std::array<Joystick*, 3> sticks = {
        &AddStick(scene, canvas, art, "Joystick", Vec2(1.0f, 0.0f), Vec2(-260.0f, 260.0f)),
        &AddStick(scene, canvas, art, "LeftJoystick", Vec2(0.0f, 0.0f), Vec2(260.0f, 260.0f)),
        &AddStick(scene, canvas, art, "MovingJoystick", Vec2(0.0f, 0.0f), Vec2(260.0f, 260.0f)),
    };
    for (Joystick* stick : sticks) stick->Stick().SetActive(false);
    return sticks;
}

}  // namespace sortie
