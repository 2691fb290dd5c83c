/*
 * Turns named SVG files into optional sprites and gathers them in one UiArt returned by value.
 * Load does the work for each picture, and the three small lambdas in LoadUiArt differ only in
 * which shelf, if any, also receives the texture. A failed picture doesn't stop the rest from
 * loading.
 */
#include "content/screens/UiArt.h"

#include <string>

#include "engine/render/ImageLoader.h"

namespace sortie {

namespace {

// Loader, shelf and sprite all get this same factor, so they agree on the size. A 64 by 64 drawing
// becomes 128 by 128 pixels, four times the memory.
constexpr float kScale = 2.0f;

UiArt::Art Load(engine::IImageLoader& loader, const std::filesystem::path& assets, std::string_view name,
                engine::ArtShelf* shelf = nullptr) {
    const std::filesystem::path path = UiSpritePath(assets, name);
    std::shared_ptr<engine::Texture> texture = loader.Load(path, kScale);
    if (texture == nullptr)
        return std::nullopt;
    // Reached only with a real texture, so a failed load never enters a shelf.
    if (shelf != nullptr)
        shelf->Add(texture, path, kScale);
    return engine::Sprite::FromTexture(texture, kScale);
}

}  // namespace

std::filesystem::path UiSpritePath(const std::filesystem::path& assets, std::string_view name) {
    return assets / "sprites" / "ui" / (std::string(name) + ".svg");
}

UiArt LoadUiArt(engine::IImageLoader& loader, const std::filesystem::path& assets, bool skinned) {
    UiArt a;
    auto load = [&](std::string_view name) { return Load(loader, assets, name); };
    // The endless tiles go through this one too, so they share the level tiles' shelf.
    auto level = [&](std::string_view name) { return Load(loader, assets, name, &a.LevelTiles); };
    auto campaign = [&](std::string_view name) { return Load(loader, assets, name, &a.CampaignTiles); };
    // Skipped sprites stay empty, exactly like failed ones, so a widget can't tell the two cases
    // apart.
    if (!skinned) {
        a.Button = load("button");
        a.ButtonSelected = load("button_selected");
        a.ButtonPressed = load("button_pressed");
        a.SmallButton = load("button_small");
        a.SmallButtonSelected = load("button_small_selected");
        a.Panel = load("panel");
    }
    a.StarOn = load("star_on");
    a.StarOff = load("star_off");
    a.LevelEasy = level("level_easy");
    a.LevelNormal = level("level_normal");
    a.LevelDesert = level("level_desert");
    a.LevelLocked = level("level_locked");
    a.EndlessEasy = level("endless_easy");
    a.EndlessNormal = level("endless_normal");
    a.EndlessDesert = level("endless_desert");
    a.CampaignEasy = campaign("campaign_easy");
    a.CampaignNormal = campaign("campaign_normal");
    a.CampaignDesert = campaign("campaign_desert");
    a.CampaignDaily = campaign("campaign_daily");
    a.CampaignLocked = campaign("campaign_locked");
    a.ArrowUp = load("arrow_up");
    a.ArrowDown = load("arrow_down");
    a.RadioOn = load("radio_on");
    a.RadioOff = load("radio_off");
    a.CheckOn = load("check_on");
    a.CheckOff = load("check_off");
    a.Off = load("off_cross");
    a.Pause = load("pause");
    return a;
}

}  // namespace sortie
