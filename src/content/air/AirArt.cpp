/*
 * Loads the pictures of the aircraft, bird and missile sprites from the asset folder. LoadAirArt
 * builds each path, rasterizes the file and wraps the texture as a sprite; a picture that does not
 * load leaves its own entry empty while the rest still load.
 */
#include "content/air/AirArt.h"

#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

// Takes the bare name: "missile" gives sprites/air/missile.svg under the asset folder.
std::filesystem::path AirSpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "air" / (name + ".svg");
}

AirArt LoadAirArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    const auto loadFile = [&](const std::filesystem::path& file) -> std::optional<engine::Sprite> {
        std::shared_ptr<engine::Texture> texture = loader.Load(file, AirArt::kRasterScale);
        if (texture == nullptr)
            return std::nullopt;
        return engine::Sprite::FromTexture(texture, AirArt::kPixelsPerUnit);
    };
    const auto load = [&](const std::string& name) { return loadFile(AirSpritePath(assets, name)); };
    AirArt art;
    art.Helicopter = load("helicopter");
    art.HelicopterBurnt = load("helicopter_burnt");
    art.HeliGun = load("heli_gun");
    // Frames go in by number, and a missing one leaves an empty slot, so the others keep their
    // places.
    art.Rotor = {load("helicopter_rotor_1"), load("helicopter_rotor_2"), load("helicopter_rotor_3")};
    art.BigHeli = load("bigheli");
    art.BigHeliBurnt = load("bigheli_burnt");
    art.DesertHeli = load("desertheli");
    art.DesertHeliBurnt = load("desertheli_burnt");
    art.Fighter = load("fighter");
    art.Bird = {load("bird_1"), load("bird_2"), load("bird_3")};
    art.Missile = load("missile");
    // Lies in the ground folder, so it goes around AirSpritePath.
    art.BossStar = loadFile(assets / "sprites" / "ground" / "boss_star.svg");
    return art;
}

}  // namespace sortie
