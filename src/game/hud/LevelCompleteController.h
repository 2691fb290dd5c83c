#pragma once
// The level-complete sequence: one to three stars fall with a praise word, fly into the side
// panel's star counter and are paid as they arrive; Endless runs then wait for a key.

#include <array>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Input;
class SoundEmitter;
class Widget;
}  // namespace engine

class GameCore;
class IGamePadController;
class LinkCheck;
class MovingStar;
class StarDisplayController;

enum class EndState : int32_t { StarFall = 0, StarSuck = 1, Complete = 2 };

// Ticked by the interface handler while the game is not paused and no sponsor break is on screen.
class LevelCompleteController : public engine::Component {
public:
    static constexpr std::array<const char*, 5> OneStarTexts{"GoodJob", "WellDone", "KeepItUp", "Alright",
                                                             "PrettyGood"};
    static constexpr std::array<const char*, 5> TwoStarTexts{"NiceFlying", "Wow", "Booyah", "AcePilot",
                                                             "RightOn"};
    static constexpr std::array<const char*, 5> ThreeStarTexts{"Amazing", "Godlike", "Spectacular",
                                                               "Outstanding", "Bullseye"};

    // The sequence's own root: hidden when an Endless banner is dismissed.
    engine::Widget* Root = nullptr;
    // The Endless banner and its label.
    engine::Widget* EndlessLevelEnd = nullptr;
    DoubleText EndlessText;
    MovingStar* MovingStarLeft = nullptr;
    MovingStar* MovingStarMid = nullptr;
    MovingStar* MovingStarRight = nullptr;
    sortie::GameCore* GameCore = nullptr;
    DoubleText EndGameText;
    engine::Widget* DailyBonus = nullptr;
    engine::Widget* BonusStars = nullptr;
    EndState State = EndState::Complete;
    float timePassed = 0.0f;
    engine::SoundEmitter* Stars1 = nullptr;
    engine::SoundEmitter* Stars2 = nullptr;
    engine::SoundEmitter* Stars3 = nullptr;
    StarDisplayController* LevelStars = nullptr;
    StarDisplayController* LevelStarsAdSucceeded_3x = nullptr;
    engine::Widget* RewardedVideo = nullptr;
    engine::Widget* AdSucceededDialog = nullptr;
    engine::Widget* AdFailedDialog = nullptr;
    // Where collected stars fly to: the side panel's star counter.
    engine::Widget* TargetStarPos = nullptr;
    // For dismissing the Endless banner.
    engine::Input* Input = nullptr;
    IGamePadController* GamePad = nullptr;

    // The praise key for a rating; `draw` is an integer below 5.
    static const char* PraiseKeyFor(int numStars, bool perfect, int draw);

    // Every link above; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;

    void TriggerStarFall(int numStars, bool perfect, int levelStars);
    void Tick();
    void OnVideoPlayed(bool success);
    void RewardedVideoClicked();
    void VideoMessageOk();
    int NumStars() const { return _numStars; }

private:
    std::array<MovingStar*, 3> Stars() const { return {MovingStarLeft, MovingStarMid, MovingStarRight}; }
    void SendStarsToCounter();
    bool BannerDismissed() const;

    int _numStars = 0;
};

}  // namespace sortie
