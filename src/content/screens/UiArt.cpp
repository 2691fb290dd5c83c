#include "content/screens/UiArt.h"

#include <string>

#include "engine/render/ImageLoader.h"

namespace sortie {

namespace {

constexpr float kScale = 2.0f;

UiArt::Art Load(engine::IImageLoader& loader, const std::filesystem::path& assets, std::string_view name) {
    std::shared_ptr<engine::Texture> texture = loader.Load(UiSpritePath(assets, name), kScale);
    if (texture == nullptr)
        return std::nullopt;
    return engine::Sprite::FromTexture(texture, kScale);
}

}  // namespace

std::filesystem::path UiSpritePath(const std::filesystem::path& assets, std::string_view name) {
    return assets / "sprites" / "ui" / (std::string(name) + ".svg");
}

UiArt LoadUiArt(engine::IImageLoader& loader, const std::filesystem::path& assets, bool skinned) {
    UiArt a;
    auto load = [&](std::string_view name) { return Load(loader, assets, name); };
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
    a.LevelEasy = load("level_easy");
    a.LevelNormal = load("level_normal");
    a.LevelDesert = load("level_desert");
    a.LevelLocked = load("level_locked");
    a.EndlessEasy = load("endless_easy");
    a.EndlessNormal = load("endless_normal");
    a.EndlessDesert = load("endless_desert");
    a.CampaignEasy = load("campaign_easy");
    a.CampaignNormal = load("campaign_normal");
    a.CampaignDesert = load("campaign_desert");
    a.CampaignDaily = load("campaign_daily");
    a.CampaignLocked = load("campaign_locked");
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
