/*
 * Loads a sprite for each aircraft type and makes the recipe for the player's object. The recipe
 * gives the root one inactive child model per type, each with its own firing points, and adds the
 * shared firing points, collision markers, trails, sound emitter and Player component. Sprites and
 * models are matched by their index in kAircraftTypes, so loading and building must walk that list
 * in the same order.
 */
#include "content/aircraft/PlayerTemplate.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "content/effects/EffectTemplates.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/aircraft/B2.h"
#include "game/aircraft/Player.h"

namespace sortie {

namespace {

// The SVGs are 100 x 32; rasterised at twice that and drawn 50 units wide.
constexpr float kRasterScale = 2.0f;
// The 200 is the raster width, 100 SVG units times kRasterScale, so it has to change along with
// that scale. At 50 units wide this gives 4 pixels per unit.
constexpr float kPixelsPerUnit = 200.0f / AircraftArt::kWidth;

// Nose-first points measured on each drawing (SVG units / 2, centred).
ModelPoints PointsFromSvg(float fireX, float fireY, float missileX, float missileY) {
    // Moves the origin to the drawing's centre (50, 16), halves the scale and flips y, which grows
    // downwards in SVG. For the F35, (95, 16) becomes (22.5, 0) and (50, 22) becomes (0, -3).
    return {{(fireX - 50.0f) / 2.0f, (16.0f - fireY) / 2.0f, 0.0f},
            {(missileX - 50.0f) / 2.0f, (16.0f - missileY) / 2.0f, 0.0f}};
}

}  // namespace

std::filesystem::path AircraftSpritePath(const std::filesystem::path& assets, AircraftType type) {
    std::string name = ToString(type);
    // File names are lower case whatever ToString returns. The lambda takes an unsigned char
    // because std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return assets / "sprites" / "aircraft" / (name + ".svg");
}

AircraftArt LoadAircraftArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    AircraftArt art;
    for (size_t i = 0; i < kAircraftTypes.size(); ++i) {
        std::shared_ptr<engine::Texture> texture =
            loader.Load(AircraftSpritePath(assets, kAircraftTypes[i]), kRasterScale);
        // A failed load leaves only this slot empty; the remaining aircraft are still loaded.
        if (texture != nullptr)
            art.Models[i] = engine::Sprite::FromTexture(texture, kPixelsPerUnit);
    }
    return art;
}

// There is no default case, so a compiler can warn when a new type lacks its points.
ModelPoints PointsOf(AircraftType type) {
    switch (type) {
        case AircraftType::F35:
            return PointsFromSvg(95.0f, 16.0f, 50.0f, 22.0f);
        case AircraftType::F16:
            return PointsFromSvg(97.0f, 15.5f, 44.0f, 21.0f);
        case AircraftType::B52:
            return PointsFromSvg(98.0f, 15.5f, 52.0f, 22.0f);
        case AircraftType::T50:
            return PointsFromSvg(97.0f, 16.0f, 46.0f, 21.0f);
        case AircraftType::A10:
            return PointsFromSvg(98.0f, 16.3f, 57.0f, 22.0f);
        case AircraftType::F22:
            return PointsFromSvg(97.0f, 16.0f, 44.0f, 21.0f);
        case AircraftType::B2:
            return PointsFromSvg(97.0f, 15.5f, 40.0f, 22.0f);
        case AircraftType::Harrier:
            return PointsFromSvg(96.0f, 16.5f, 46.0f, 22.0f);
        case AircraftType::F18:
            return PointsFromSvg(97.0f, 16.0f, 42.0f, 21.0f);
        case AircraftType::F4:
            return PointsFromSvg(98.0f, 15.0f, 43.0f, 21.0f);
        case AircraftType::SU35:
            return PointsFromSvg(98.0f, 16.0f, 42.0f, 21.5f);
        case AircraftType::EURO:
            return PointsFromSvg(97.0f, 16.0f, 34.0f, 21.5f);
    }
    // Reached only by a value outside the cases above, which gets the same points as the F35.
    return PointsFromSvg(95.0f, 16.0f, 50.0f, 22.0f);
}

// Built on the first call and then shared. The points run from x -22 to 23, just inside the ends
// of the 50 wide body at -25 and 25.
const std::array<engine::Vec3, 7>& PlayerCollisionMarkers() {
    // Nose, canopy, centre, belly, wing root, tail and fin top of a 50 x 16 aircraft.
    static const std::array<engine::Vec3, 7> markers = {{
        {23.0f, 0.0f, 0.0f},
        {14.0f, 4.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {2.0f, -3.0f, 0.0f},
        {-10.0f, -1.0f, 0.0f},
        {-22.0f, 0.0f, 0.0f},
        {-18.0f, 6.0f, 0.0f},
    }};
    return markers;
}

// The lambda holds its own shares of art and effects, so it can be run after the caller has let go
// of them. Either may be null.
engine::Template MakePlayerTemplate(std::shared_ptr<const AircraftArt> art,
                                    std::shared_ptr<const EffectTemplates> effects) {
    return [art, effects](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("Player", parent);
        for (size_t i = 0; i < kAircraftTypes.size(); ++i) {
            const AircraftType type = kAircraftTypes[i];
            engine::SceneObject& model = scene.CreateObject(ToString(type), &root);
            // Order 10 draws the player over the enemy aircraft, whose bodies and parts use 6 to
            // 8. A model without a sprite gets no renderer but keeps its firing points.
            if (art != nullptr && art->Models[i].has_value()) {
                model.AddComponent<engine::SpriteRenderer>(*art->Models[i]).Order = 10;
            }
            const ModelPoints points = PointsOf(type);
            scene.CreateObject("FirePos", &model).LocalPosition = points.FirePos;
            scene.CreateObject("MissileFirePos", &model).LocalPosition = points.MissileFirePos;
            if (type == AircraftType::B2)
                model.AddComponent<B2>();
            // All models start switched off, so that selecting an aircraft means turning on a
            // single one.
            model.SetActive(false);
        }
        scene.CreateObject("GenericFirePos", &root).LocalPosition = engine::Vec3(24.0f, 0.0f, 0.0f);
        scene.CreateObject("GenericMissileFirePos", &root).LocalPosition = engine::Vec3(0.0f, -4.0f, 0.0f);
        engine::SceneObject& markers = scene.CreateObject("CollisionPoints", &root);
        int n = 0;
        for (const engine::Vec3& p : PlayerCollisionMarkers()) {
            // Gives the names Point0 to Point6, in the order of the marker list.
            scene.CreateObject("Point" + std::to_string(n++), &markers).LocalPosition = p;
        }
        if (effects != nullptr) {
            // Behind the tail, blowing backwards, drawn behind the model.
            engine::SceneObject& trails = scene.CreateObject("Chemtrails", &root);
            trails.LocalPosition = engine::Vec3(-24.0f, 0.0f, 1.0f);
            trails.SetLocalEulerAngles(engine::Vec3(0.0f, -90.0f, 0.0f));
            effects->AddTrails(scene, trails);
        }
        root.AddComponent<engine::SoundEmitter>();
        // Added last, so the models, points, markers and sound emitter are already in place when
        // Player is created.
        root.AddComponent<Player>();
        return root;
    };
}

}  // namespace sortie
