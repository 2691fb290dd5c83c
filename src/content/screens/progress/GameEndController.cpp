/*
 * Pays the flight's score into the pilot's experience tick by tick and turns button clicks into
 * flags for a poller. SetLevelComplete picks the buttons, SetScore sets the starting number, and
 * FadeIn then resets the state and starts the transfer. Update drives Advance, which fades the
 * buttons, moves the bar and fires TransferTick. Handlers that leave the screen call
 * FinishTransfer first, which pays what is left in one go and saves. The score sits in GameCore
 * and the experience in the persistent pilot state, so points taken from one must be added to the
 * other.
 */
#include "content/screens/progress/GameEndController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "content/screens/progress/LeaderboardScreen.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/PlayerUpgrader.h"
#include "content/screens/progress/RankHandler.h"
#include "content/screens/progress/UpgradeButton.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/GuiHandler.h"
#include "game/progression/PerkRules.h"
#include "game/progression/PlayerLevel.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

void Bind(engine::Button* button, std::function<void()> action) {
    button->OnClick = std::move(action);
}

void SetShown(engine::Widget* widget, bool shown) {
    widget->SetActive(shown);
}

bool IsShown(const engine::Widget* widget) {
    return widget->ActiveSelf();
}

PilotState& Pilot() {
    return GameCore::PersistantState.PilotState;
}

// True from kMaxLevel upwards, so a stored level above the maximum counts as the last one too.
bool AtLastLevel() {
    return Pilot().Level > PlayerLevel::kMaxLevel - 1;
}

}  // namespace

void GameEndController::NeedLinks(LinkCheck& need) const {
    need.For("GameEndController")
        .Need("Root", Root)
        .Need("BackButton", BackButton)
        .Need("ReplayButton", ReplayButton)
        .Need("UpgradeButton", UpgradeButton)
        .Need("PilotButton", PilotButton)
        .Need("PilotButtonDisabled", PilotButtonDisabled)
        .Need("AircraftButton", AircraftButton)
        .Need("GameOverText", GameOverText)
        .Need("LevelCompleteText", LevelCompleteText)
        .Need("PlayButton", PlayButton)
        .Need("LeaderBoardButton", LeaderBoardButton)
        .Need("UpgradeMenu", UpgradeMenu)
        .Need("PilotPerks", PilotPerks)
        .Need("UpgradeButtonController", UpgradeButtonController)
        .Need("GuiHandler", GuiHandler)
        .Need("BuyExplosion", BuyExplosion)
        .Need("ASource", ASource)
        .Need("RatingPopup", RatingPopup)
        .Need("LevelUpSound", LevelUpSound)
        .Need("AllMaxed", AllMaxed)
        .Need("RankHandler", RankHandler)
        .Need("PlayerUpgrader", PlayerUpgrader)
        .Need("XpBarRoot", XpBarRoot)
        .Need("GameCore", GameCore)
        .Need("Leaderboards", Leaderboards)
        .Need("Input", Input)
        .Need("Events", Events);
}

// Points paid per tick, stepped up so that long scores don't take much longer: 5000 at 100 and
// 50000 at 1000 both need 50 ticks, about five seconds. The last step has no upper bound, so
// 300000 at 3000 takes 100 ticks.
int32_t GameEndController::TransferSpeedFor(int32_t score) {
    if (score <= 5000)
        return 100;
    if (score <= 10000)
        return 200;
    if (score <= 20000)
        return 500;
    if (score <= 50000)
        return 1000;
    return 3000;
}

void GameEndController::Bind() {
    // The namespace is spelled out because the member Bind() hides the free function of the same
    // name in here.
    sortie::Bind(BackButton, [this] { BackButtonClicked(); });
    sortie::Bind(ReplayButton, [this] { ReplayButtonClicked(); });
    sortie::Bind(PlayButton, [this] { PlayButtonClicked(); });
    sortie::Bind(UpgradeButton, [this] { UpgradeButtonClicked(); });
    sortie::Bind(PilotButton, [this] { PilotPerkButtonClicked(); });
    sortie::Bind(AircraftButton, [this] { AircraftButtonClicked(); });
    sortie::Bind(LeaderBoardButton, [this] { LeaderBoardClicked(); });
    UpgradeMenu->Hide();
    PilotPerks->Hide();
    // Bound before the scene hands over its prompt.
    if (RatingPopup != nullptr)
        RatingPopup->Hide();
}

// Needs RatingPopup to be set, while Bind copes with a null one.
void GameEndController::Hide() {
    Screen::Hide();
    RatingPopup->Hide();
}

int32_t GameEndController::FlightScore() const {
    return GameCore->Score;
}

void GameEndController::SetFlightScore(int32_t score) {
    GameCore->SetScore(score);
}

void GameEndController::AddXp(int32_t amount) {
    // The last level has no cap on experience; it stops at the largest value instead of wrapping.
    const int64_t sum = static_cast<int64_t>(Pilot().Xp) + amount;
    Pilot().Xp = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// Call this before FadeIn: it shows the replay or play button again, which would undo the hiding
// done by a perk offer that FadeIn opened.
void GameEndController::SetLevelComplete(bool levelComplete) {
    _levelComplete = levelComplete;
    // Before :: the name GameCore means the class, as lookup there skips the member pointer of
    // that name; GameCore-> goes through the pointer.
    const bool daily = GameCore::Campaign == Campaign::DailyMission;
    SetShown(ReplayButton, !levelComplete);
    SetShown(PlayButton, levelComplete && !daily);
    SetShown(LevelCompleteText, levelComplete);
    SetShown(GameOverText, !levelComplete);
    // Comes after the visibility changes because the choice depends on whether PlayButton is
    // shown.
    SetSelectedButton();
    SetShown(LeaderBoardButton, GameCore->Authenticated());
}

void GameEndController::FadeIn() {
    // Clears clicks left from an earlier showing, which would otherwise be polled as new ones.
    GoBack = false;
    Replay = false;
    Play = false;
    const bool perksOpen = GameCore::PersistantState.GetMaxLevel() >= 40;
    SetShown(PilotButton, perksOpen);
    SetShown(PilotButtonDisabled, !perksOpen);
    _scoreTimer = 0.0f;
    if (AtLastLevel()) {
        SetShown(AllMaxed, true);
        SetShown(XpBarRoot, false);
        // With no level left to gain there is nothing to animate, so the whole score is paid here
        // and then zeroed, which keeps FinishTransfer from paying it again.
        AddXp(FlightScore());
        SetFlightScore(0);
        _transferringScore = false;
    } else {
        SetShown(XpBarRoot, true);
        SetShown(AllMaxed, false);
        _transferringScore = true;
        // Fixed once from the full score; working it out again from the shrinking remainder would
        // slow the count down towards its end.
        _transferSpeed = TransferSpeedFor(FlightScore());
    }
    PlayerUpgrader->Root->SetActive(false);
    _timePassed = 0.0f;
    SetButtonsAlpha(0.0f);
    RankHandler->ShowRank(Pilot().Level);
    const float progress = PlayerLevel::Progress(Pilot());
    // Value and target start out equal, so the bar rests at the current progress until a tick
    // raises the target.
    XpBar.SetXp(progress);
    XpBar.SetTargetXp(progress);
    // Without a transfer nothing else would offer a perk still due from the last level-up.
    if (!_transferringScore && PerkRules::PerkDue(Pilot()))
        ShowPlayerUpgrade();
}

void GameEndController::UpdateUpgradeButtonLitStatus(bool lit) {
    UpgradeButtonController->SetMode(lit ? UpgradeButtonMode::Lit : UpgradeButtonMode::Normal);
}

void GameEndController::SetScore(int score, int highScore) {
    // Below the last level the number counts up from 0 as points are paid. At the last level
    // FadeIn pays without counting, so the full score has to stand here from the start.
    _shownScore = AtLastLevel() ? score : 0;
    RefreshScoreText();
    HighScoreText.SetText(Localizer::GetString("HighScore") + " " + std::to_string(highScore));
}

void GameEndController::RefreshScoreText() {
    ScoreText.SetText(Localizer::GetString("Score") + " " + std::to_string(_shownScore));
}

void GameEndController::SetSelectedButton() {
    engine::Button* target = IsShown(PlayButton) ? PlayButton : ReplayButton;
    SelectForPad(Events, target);
}

// Reads and clears in one step, so a click is reported to one poll and not repeated on the next.
void GameEndController::TakeFlags(bool& replay, bool& play, bool& goBack) {
    replay = Replay;
    play = Play;
    goBack = GoBack;
    Replay = Play = GoBack = false;
}

void GameEndController::SetButtonsAlpha(float fade) {
    // Maps a fade of 0..1 to an opacity of 0.4..1; a fade of 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
    const float alpha = kFadeFloor + (1.0f - kFadeFloor) * fade;
    ReplayButton->Alpha = alpha;
    PlayButton->Alpha = alpha;
}

void GameEndController::Update() {
    // The checks run left to right, so Root and its parent are known to exist before they are
    // used.
    if (Root == nullptr || Root->Parent() == nullptr || !Root->Parent()->ActiveInHierarchy() || !Shown())
        return;
    Advance(1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond));
}

void GameEndController::Advance(float dt) {
    // While the leaderboards lie on top, a back press belongs to them; without this test it would
    // leave the end screen as well.
    const bool overlaid = Leaderboards->Shown();
    if (!overlaid && BackPressed(Input, Events, Root)) {
        BackButtonClicked();
        return;
    }
    _timePassed += dt;
    if (_timePassed > 0.5f)
        SetButtonsAlpha(std::min((_timePassed - 0.5f) * 2.0f, 1.0f));
    XpBar.Tick(dt, GameCore::GamePaused);
    if (!_transferringScore)
        return;
    _scoreTimer += dt;
    if (_scoreTimer > kTickSeconds) {
        // Subtracting the interval instead of zeroing the timer carries the overshoot into the
        // next tick, so the pace doesn't drift with the frame length.
        _scoreTimer -= kTickSeconds;
        TransferTick();
    }
}

void GameEndController::TransferScore() {
    const int32_t score = FlightScore();
    if (score <= 0)
        return;
    // The last payment is whatever remains: 250 points at speed 100 go over as 100, 100 and 50.
    // The same amount leaves the score, joins the shown number and becomes experience.
    const int32_t t = std::min(score, _transferSpeed);
    SetFlightScore(score - t);
    _shownScore += t;
    AddXp(t);
}

bool GameEndController::LevelUp() {
    if (!PlayerLevel::LevelUp(Pilot()))
        return false;
    // Arriving at the last level ends the counting, so the rest of the score is paid and shown at
    // once. Clearing _transferringScore tells TransferTick to finish within the same tick.
    if (AtLastLevel()) {
        SetShown(XpBarRoot, false);
        SetShown(AllMaxed, true);
        _transferringScore = false;
        const int32_t rest = std::max(FlightScore(), 0);
        _shownScore += rest;
        AddXp(rest);
        SetFlightScore(0);
        RefreshScoreText();
    }
    return true;
}

void GameEndController::TransferTick() {
    TransferScore();
    // The level-up waits until the drawn bar is full, even if the experience already suffices. The
    // bar then restarts at 0 and heads for the progress within the new level, so a big score fills
    // it several times.
    if (XpBar.Xp() >= 1.0f && LevelUp()) {
        XpBar.SetXp(0.0f);
        RankHandler->ShowRank(Pilot().Level);
        // The burst goes off above the bar; a marker child of the bar's frame carries it.
        if (engine::Widget* above = XpBarRoot->FindChild("LevelUpBurst"))
            BuyExplosion(*above);
        PlayEffectSound(LevelUpSound);
    }
    // Read after the payment and the possible level-up, since both change the progress.
    const float target = PlayerLevel::Progress(Pilot());
    XpBar.SetTargetXp(target);
    // Reaching the last level ends the transfer at once; a perk it made due is offered now,
    // since later screens pay straight into experience and never get here.
    if (!_transferringScore || XpBar.Xp() >= target) {
        _transferringScore = false;
        XpBar.Stop();
        StopTransferSound();
        if (PerkRules::PerkDue(Pilot()))
            ShowPlayerUpgrade();
    } else if (GameCore::PersistantState.SoundFxEnabled && !ASource->IsPlaying()) {
        ASource->Play();
    }
    RefreshScoreText();
}

void GameEndController::StopTransferSound() {
    ASource->Stop();
}

void GameEndController::FinishTransfer() {
    // Ends because TransferSpeedFor gives at least 100, so each round lowers a positive score.
    // Trying a level-up after each portion lets one call climb several levels, and reaching the
    // last level zeroes the score and stops the loop.
    while (FlightScore() > 0) {
        TransferScore();
        LevelUp();
    }
    XpBar.Stop();
    StopTransferSound();
    _transferringScore = false;
    RefreshScoreText();
    // Saves even when no score was left, so the handlers that call this needn't save the
    // experience themselves.
    GameCore->SaveLocal();
}

// Clears the rank, the bar and the main buttons away for the perk choice; PlayerUpgradeComplete
// brings the buttons back. If the upgrader has nothing left to offer, the screen stays as it was.
void GameEndController::ShowPlayerUpgrade() {
    if (PlayerUpgrader->AllMaxed())
        return;
    RankHandler->Hide();
    SetShown(XpBarRoot, false);
    PlayerUpgrader->RandomizePanels();
    SetShown(ReplayButton, false);
    SetShown(UpgradeButton, false);
    SetShown(PlayButton, false);
    SetShown(AllMaxed, false);
}

void GameEndController::PlayerUpgradeComplete() {
    // Replays the remembered result, since the offer hid the replay and play buttons whatever the
    // outcome of the flight.
    SetLevelComplete(_levelComplete);
    SetShown(UpgradeButton, true);
    SetSelectedButton();
}

void GameEndController::BackButtonClicked() {
    // The transfer is completed before the flag goes up, so whoever polls the flag finds the score
    // paid and saved.
    FinishTransfer();
    GoBack = true;
}

void GameEndController::ReplayButtonClicked() {
    FinishTransfer();
    Events->SetSelected(nullptr);
    Replay = true;
}

void GameEndController::PlayButtonClicked() {
    FinishTransfer();
    if (GameCore::Campaign == Campaign::DailyMission)
        Replay = true;
    else
        Play = true;
    Events->SetSelected(nullptr);
}

void GameEndController::UpgradeButtonClicked() {
    FinishTransfer();
    Hide();
    UpgradeMenu->ClearDirty();
    // Without an aircraft state the menu still opens, but its visuals are not refreshed.
    if (GameCore::AircraftState != nullptr)
        UpgradeMenu->UpdateVisuals(*GameCore::AircraftState);
    UpgradeMenu->Show();
}

void GameEndController::PilotPerkButtonClicked() {
    FinishTransfer();
    Hide();
    PilotPerks->UpdateVisuals();
    PilotPerks->Show();
    SelectForPad(Events, PilotPerks->BackButton);
}

void GameEndController::AircraftButtonClicked() {
    FinishTransfer();
    GameCore->EnterInGameAircraftMenu();
}

// Neither finishes the transfer nor hides this screen: the boards open on top and Advance goes on
// paying underneath.
void GameEndController::LeaderBoardClicked() {
    Leaderboards->Open();
}

}  // namespace sortie
