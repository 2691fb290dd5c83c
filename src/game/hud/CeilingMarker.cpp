/*
 * Marks an aircraft that has risen above the camera's view. Each Update measures its height over
 * the top edge, then either hides the marker or moves it, rewrites its number and picks its
 * colour. The last number and warning state are remembered, so text and colour are set only when
 * they change.
 */
#include "game/hud/CeilingMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"

namespace sortie {

namespace {

// The design units the view's height spans.
constexpr float kViewHeight = engine::Canvas::kDesignHeight;
constexpr float kViewHalfWidth = engine::Canvas::kDesignWidth / 2.0f;

bool InFlight(const Player& player) {
    if (GameCore::State != GameState::Playing && GameCore::State != GameState::LevelComplete)
        return false;
    return player.PlayerState != PlayerState::NoGame && player.PlayerState != PlayerState::Dead;
}

}  // namespace

void CeilingMarker::NeedLinks(LinkCheck& need) const {
    need.For("CeilingMarker")
        .Need("Root", Root)
        .Need("Arrow", Arrow)
        .Need("Height", Height.Root)
        .Need("Camera", Camera)
        .Need("GameCore", GameCore);
}

float CeilingMarker::HeightAboveView(float y, const engine::Camera& camera) {
    return y - (camera.Position.y + camera.HalfHeight);
}

float CeilingMarker::ViewOffsetX(float x, const engine::Camera& camera) {
    // The vertical scale serves x as well: with HalfHeight 5, ten world units span kViewHeight, so
    // an aircraft 5 units right of the camera is offset by half of it.
    return (x - camera.Position.x) * kViewHeight / (2.0f * camera.HalfHeight);
}

int CeilingMarker::ShownHeight(float above) {
    // Rounds to the nearest unit with a floor of 1: 0.2 reads 1 and 2.5 reads 3.
    return std::max(1, static_cast<int>(std::lround(above)));
}

bool CeilingMarker::Showing() const {
    return Root != nullptr && Root->ActiveSelf();
}

void CeilingMarker::Update() {
    if (Root == nullptr || Camera == nullptr || GameCore == nullptr)
        return;
    const Player* player = GameCore->GetPlayer();
    const float above =
        player != nullptr && InFlight(*player) ? HeightAboveView(player->Position().y, *Camera) : 0.0f;
    // Zero also stands for no player or none in flight, so past this check player is not null.
    if (!(above > 0.0f)) {
        Root->SetActive(false);
        return;
    }
    Root->SetActive(true);
    // An aircraft that has drifted off the view's side is marked at that side.
    const float edge = kViewHalfWidth - Root->Size.x / 2.0f;
    // The clamp needs edge to be non-negative, so Root must not be wider than the view.
    Root->AnchoredPosition.x = std::clamp(ViewOffsetX(player->Position().x, *Camera), -edge, edge);
    const int height = ShownHeight(above);
    if (height != shown) {
        shown = height;
        Height.SetText(std::to_string(height));
    }
    const bool warn = player->Position().y > Player::kSoftCeiling;
    if (warn != warning) {
        warning = warn;
        const engine::Color color = warn ? kWarningColor : kArrowColor;
        if (Arrow != nullptr)
            Arrow->Tint = color;
        // Storing Color changes no widget by itself; SetOpacity with the unchanged value passes it
        // on.
        Height.Color = color;
        Height.SetOpacity(Height.Opacity);
    }
}

}  // namespace sortie
