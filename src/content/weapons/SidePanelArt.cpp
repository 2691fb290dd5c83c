/*
 * Turns the side panel's SVG files into sprites, one optional sprite per picture. LoadSidePanelArt
 * fills a SidePanelArt field by field through Load, which gets the file's path from HudSpritePath
 * and asks the image loader for a texture. The special weapons' names come from SpecialButtonArt,
 * so their pictures land in an array indexed by the weapon's value. Nothing is kept between calls,
 * and one missing picture doesn't stop the others from loading.
 */
#include "content/weapons/SidePanelArt.h"

#include <memory>
#include <string>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

namespace {

// The art is drawn for the 1920 × 1080 canvas: one SVG pixel per design unit.
std::optional<engine::Sprite> Load(engine::IImageLoader& loader, const std::filesystem::path& assets,
                                   std::string_view name, float pixelsPerUnit = 1.0f) {
    std::shared_ptr<engine::Texture> texture = loader.Load(HudSpritePath(assets, name));
    if (texture == nullptr)
        return std::nullopt;
    // Zero or less means "one unit wide": a texture 128 pixels wide gets 128 pixels per unit, so
    // 128 / 128 = 1 unit.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : static_cast<float>(texture->Width());
    return engine::Sprite::FromTexture(texture, ppu);
}

}  // namespace

std::filesystem::path HudSpritePath(const std::filesystem::path& assets, std::string_view name) {
    return assets / "sprites" / "hud" / (std::string(name) + ".svg");
}

// The views point at string literals, so they stay valid however long a caller keeps them.
std::string_view SpecialButtonArt(SpecialWeapon weapon) {
    switch (weapon) {
        case SpecialWeapon::Rocket:
            return "button_rocket";
        case SpecialWeapon::Napalm:
            return "button_napalm";
        case SpecialWeapon::MiniRockets:
            return "button_minirockets";
        case SpecialWeapon::ClusterBombs:
            return "button_clusterbombs";
        case SpecialWeapon::MM30:
            return "button_mm30";
        case SpecialWeapon::SideWinder:
            return "button_sidewinder";
        case SpecialWeapon::Cloak:
            return "button_cloak";
        case SpecialWeapon::ABomb:
            return "button_abomb";
        case SpecialWeapon::Mine:
            return "button_mine";
        case SpecialWeapon::GuidedBomb:
            return "button_guidedbomb";
        case SpecialWeapon::Sraam:
            return "button_sraam";
        case SpecialWeapon::Amraam:
            return "button_amraam";
        case SpecialWeapon::MultiNapalm:
            return "button_multinapalm";
        // Also catches Count and values outside the enum. A weapon added before Count without its
        // own case would show the rocket's picture.
        default:
            return "button_rocket";
    }
}

SidePanelArt LoadSidePanelArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    SidePanelArt art;
    art.Bomb = Load(loader, assets, "button_bomb");
    art.GunReleased = Load(loader, assets, "button_gun");
    art.GunPressed = Load(loader, assets, "button_gun_pressed");
    art.NextWeapon = Load(loader, assets, "button_next");
    // Relies on the weapons' values running from 0 without gaps: BuildSidePanel reads Specials
    // with the same index.
    for (size_t i = 0; i < art.Specials.size(); ++i)
        art.Specials[i] = Load(loader, assets, SpecialButtonArt(static_cast<SpecialWeapon>(i)));
    art.LightUnlit = Load(loader, assets, "light_unlit");
    art.LightYellow = Load(loader, assets, "light_yellow");
    art.LightGreen = Load(loader, assets, "light_green");
    art.EnemyArrow = Load(loader, assets, "enemy_arrow");
    art.PanelBack = Load(loader, assets, "panel_back");
    art.HealthIcon = Load(loader, assets, "health");
    art.ProgressAircraft = Load(loader, assets, "progress_aircraft");
    art.ProgressJeep = Load(loader, assets, "progress_jeep");
    art.ProgressFlag = Load(loader, assets, "progress_flag");
    art.CeilingArrow = Load(loader, assets, "ceiling_arrow");
    // The one picture sized in world units rather than canvas units, hence the 0.
    art.TargetLock = Load(loader, assets, "target_lock", 0.0f);
    return art;
}

}  // namespace sortie
