/*
 * Plays the sequence that ends a level: the rated stars fall under a praise text, fly to the side
 * panel's counter and are added there, after which State reports Complete. TriggerStarFall starts
 * it, and Tick moves it through StarFall and StarSuck on a single clock. TargetStarPos should be
 * set before the stars leave, as GuiHandler does just ahead of the trigger. The rewarded video
 * runs beside this, with OnVideoPlayed paying out from the _numStars that the trigger stored.
 */
#include "game/hud/LevelCompleteController.h"

#include <string>
#include <utility>

#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/MovingStar.h"
#include "game/hud/StarDisplayController.h"
#include "game/input/IGamePadController.h"
#include "game/objects/AceObject.h"
#include "game/persistence/Saturating.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

void Show(engine::Widget* widget, bool shown) {
    widget->SetActive(shown);
}

// The anchored position that puts a widget's pivot over the centre of `target`.
engine::Vec3 AnchoredPositionOver(const engine::Widget& widget, const engine::Widget& target) {
    const engine::RectF t = target.Rect();
    const engine::Vec2 centre(t.x + t.w * 0.5f, t.y + t.h * 0.5f);
    engine::Vec2 anchor;
    if (const engine::Widget* parent = widget.Parent()) {
        const engine::RectF p = parent->Rect();
        const engine::Vec2 a = (widget.AnchorMin + widget.AnchorMax) * 0.5f;
        anchor = engine::Vec2(p.x + a.x * p.w, p.y + a.y * p.h);
    }
    // Anchored positions count from the anchor point, not from the origin. With a target centred
    // at (30, 30) and a parent of 200 by 100 at the origin, centre anchors lie at (100, 50), so
    // the result is (-70, -20).
    const engine::Vec2 pos = centre - anchor;
    return engine::Vec3(pos.x, pos.y, 0.0f);
}

}  // namespace

void LevelCompleteController::NeedLinks(LinkCheck& need) const {
    need.For("LevelCompleteController")
        .Need("Root", Root)
        .Need("EndlessLevelEnd", EndlessLevelEnd)
        .Need("MovingStarLeft", MovingStarLeft)
        .Need("MovingStarMid", MovingStarMid)
        .Need("MovingStarRight", MovingStarRight)
        .Need("GameCore", GameCore)
        .Need("DailyBonus", DailyBonus)
        .Need("BonusStars", BonusStars)
        .Need("Stars1", Stars1)
        .Need("Stars2", Stars2)
        .Need("Stars3", Stars3)
        .Need("LevelStars", LevelStars)
        .Need("LevelStarsAdSucceeded_3x", LevelStarsAdSucceeded_3x)
        .Need("RewardedVideo", RewardedVideo)
        .Need("AdSucceededDialog", AdSucceededDialog)
        .Need("AdFailedDialog", AdFailedDialog)
        .Need("Input", Input)
        .Need("GamePad", GamePad);
}

const char* LevelCompleteController::PraiseKeyFor(int numStars, bool perfect, int draw) {
    // Clamped to the five texts of each rating, so a draw outside 0 to 4 cannot index past the
    // tables.
    const int i = draw < 0 ? 0 : (draw > 4 ? 4 : draw);
    switch (numStars) {
        case 3:
            return perfect ? "Perfect" : ThreeStarTexts[i];
        case 2:
            return TwoStarTexts[i];
        case 1:
            return OneStarTexts[i];
        default:
            return nullptr;
    }
}

void LevelCompleteController::TriggerStarFall(int numStars, bool perfect, int levelStars) {
    Show(AdSucceededDialog, false);
    Show(AdFailedDialog, false);
    Show(EndlessLevelEnd, false);
    Show(Root, true);
    EndGameText.SetActive(true);
    // Rating plus pickups: two stars and five pickups make 7, and the line for the advert shows
    // 14, the amount OnVideoPlayed would add.
    _numStars = numStars + levelStars;
    LevelStars->SetStars(_numStars);
    LevelStarsAdSucceeded_3x->SetStars(2 * _numStars);
    // The offer: the watch button and the bonus it would pay.
    const bool offered = GameCore->RewardedAdReady();
    Show(RewardedVideo, offered);
    Show(BonusStars, offered);
    State = EndState::StarFall;
    timePassed = 0.0f;
    engine::SoundEmitter* sound = nullptr;
    bool left = false;
    bool mid = false;
    bool right = false;
    // Any other rating leaves the praise text and star visibility unchanged and plays no sound.
    // The test also keeps the nullptr of PraiseKeyFor from reaching GetString.
    if (numStars >= 1 && numStars <= 3) {
        // The draw is taken only for a rating that has keys to choose from.
        const bool drawNeeded = !(numStars == 3 && perfect);
        const int draw = drawNeeded ? GameCore::Rand.Next(5) : 0;
        EndGameText.Text = Localizer::GetString(PraiseKeyFor(numStars, perfect, draw));
        sound = numStars == 3 ? Stars3 : (numStars == 2 ? Stars2 : Stars1);
        // One star uses the middle place, two use the outer places and three use all.
        left = right = numStars != 1;
        mid = numStars != 2;
        for (auto [star, shown] : {std::pair{MovingStarLeft, left}, std::pair{MovingStarMid, mid},
                                   std::pair{MovingStarRight, right}}) {
            star->Star().SetActive(shown);
        }
        if (GameCore::PersistantState.SoundFxEnabled) {
            sound->SetVolume(0.25f);
            sound->Play();
        }
    }
    EndGameText.UpdateUI();
    // Hidden stars are started as well; their inactive widgets are what keeps them out of the
    // count later.
    for (MovingStar* star : Stars()) star->Fall();
}

void LevelCompleteController::SendStarsToCounter() {
    // All three are sent off, hidden ones included. Without a target position they keep the one
    // they had.
    for (MovingStar* star : Stars()) {
        // The counter of the side panel in use, set at each level's end.
        if (TargetStarPos != nullptr) {
            star->_targetPos = AnchoredPositionOver(star->Star(), *TargetStarPos);
            star->_targetScale = TargetStarPos->Scale.x;
        }
        star->_scaleSpeed = 3.0f;
        star->_moveSpeed = 15.0f;
        star->State = StarState::Moving;
    }
}

bool LevelCompleteController::BannerDismissed() const {
    // The pad is asked only when neither mouse nor keyboard answered, so a press of A is not
    // consumed needlessly.
    if (Input->GetMouseButtonDown(0) || Input->AnyKey())
        return true;
    return GamePad->PopA();
}

void LevelCompleteController::Tick() {
    // A sponsor break on screen holds the sequence, as a pause would, so its result is still
    // shown here when it ends.
    if (GameCore->RewardedAdShowing())
        return;
    // The clock runs on from the trigger and is not reset between states: the stars leave after 3
    // seconds and the sequence can end after 6, which gives them about 3 seconds to arrive.
    timePassed += AceObject::kDeltaTime;
    if (State == EndState::StarFall) {
        if (timePassed > 3.0f) {
            State = EndState::StarSuck;
            SendStarsToCounter();
        }
    } else if (State == EndState::StarSuck) {
        for (MovingStar* star : Stars()) {
            if (star->State == StarState::Arrived && star->Star().ActiveSelf()) {
                // Hiding the star marks it as counted; otherwise it would be added again on each
                // following tick.
                star->Star().SetActive(false);
                GameCore->AddStar();
            }
        }
        if (timePassed > 6.0f) {
            // A run in Levels mode completes by itself, and GuiHandler::NextLevel hides the view.
            // Other modes wait behind a banner until the player dismisses it.
            if (GameCore::GameMode == GameMode::Levels) {
                State = EndState::Complete;
            } else {
                // Builds the banner text once, on the tick that raises it; later ticks just wait
                // for input.
                if (!EndlessLevelEnd->ActiveSelf()) {
                    const int level = GameCore->LevelCounter();
                    EndlessText.SetText(Localizer::GetString("Level") + " " + std::to_string(level) + " " +
                                        Localizer::GetString("Complete"));
                    EndGameText.SetActive(false);
                    EndlessLevelEnd->SetActive(true);
                }
                if (BannerDismissed()) {
                    Show(EndlessLevelEnd, false);
                    Show(Root, false);
                    State = EndState::Complete;
                }
            }
        }
    }
    // Stars move after the state logic, so new targets take effect in the same tick, while a star
    // that arrives now is counted on the next.
    for (MovingStar* star : Stars()) star->Tick();
}

void LevelCompleteController::OnVideoPlayed(bool success) {
    if (success) {
        PersistantState& state = GameCore::PersistantState;
        // Pays twice the level's stars on top of those already earned, so 7 adds 14. Both steps
        // saturate, so neither the doubling nor the sum can wrap.
        state.NumStars = SaturatingAdd(state.NumStars, SaturatingMultiply(2, _numStars));
        state.RewardedVideoGoldStarTicks = GameCore->UtcNowTicks();
        state.PlayerStats.AdsWatched = SaturatingAdd(state.PlayerStats.AdsWatched, 1);
        GameCore->SaveLocal();
        // Called after the save, so the counters show the total that was stored.
        GameCore->GuiHandler->OnPersistantStateChanged(state);
        // One offer per level: the stars are tripled once.
        Show(RewardedVideo, false);
        Show(AdSucceededDialog, true);
    } else {
        Show(AdFailedDialog, true);
    }
    // The bonus line goes away on either outcome, but after a failure the watch button stays, so
    // the player can try again.
    Show(BonusStars, false);
    if (GameCore::PersistantState.MusicEnabled)
        GameCore->Music->Restart();
}

void LevelCompleteController::RewardedVideoClicked() {
    GameCore->ShowRewardedAd("double");
}

void LevelCompleteController::VideoMessageOk() {
    Show(AdSucceededDialog, false);
    Show(AdFailedDialog, false);
}

}  // namespace sortie
