#pragma once
// The prompt that asks the player to rate the game, shown over the end screen.

#include <functional>
#include <string>

#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

class GameCore;

// Not now brings it back at the next qualifying level; the other two answers end it for good.
class RatingPopup : public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr const char* kStorePage = "https://sortie-game.example.org/rate";

    sortie::GameCore* GameCore = nullptr;
    std::function<void(const std::string& url)> OpenUrl;

    void OkButtonClicked();
    void NotNowButtonClicked();
    void NoButtonClicked();

private:
    void Rated();
};

}  // namespace sortie
