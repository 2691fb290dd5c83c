/*
 * Decides when a level is won, rates it in stars and moves the run on, and also handles pickups,
 * the star purse, upgrades and the rewarded advert. CheckEndLevel tests the goal, and
 * SetLevelComplete puts State at LevelComplete; once the HUD is ready, CheckEndLevel starts the
 * next endless level or sets Restart and calls GameOver. TickRestart then carries out what the
 * player chose on the end screen. Advert answers arrive in callbacks that capture this object, so
 * it must outlive them.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/gui/IGameEndScreen.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/levels/IMobSpawner.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/persistence/Saturating.h"
#include "game/weapons/SideController.h"
#include "services/IAdService.h"
#include "services/NoAdService.h"

// The end of a level: the goal test, the stars, the purse, upgrades, the way back after the end
// panel, and the rewarded video.

namespace sortie {

namespace {

// Adding as unsigned makes overflow wrap instead of being undefined: 2147483647 + 1 gives
// -2147483648.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// Works only on the values handed in and changes nothing, so calling it twice with the same inputs
// gives the same answer.
bool GameCore::GoalReached(const Level& level, const GoalInputs& world) {
    // Length is widened first so that the product is computed in 64 bits. The line lies 824 units
    // short of the full background width: a length of 3 with a width of 1000 would give 2176.
    const float end = static_cast<float>(int64_t{level.Length} * BackgroundTextureWidth - 824);
    switch (level.Mode) {
        case LevelMode::HitAndRun:
            return world.PlayerX > end;
        case LevelMode::EscortJeep:
            return world.JeepX.has_value() && *world.JeepX > end;
        case LevelMode::EliminateEverything:
            // Enemies still to come count too, so a gap between waves does not win the level: 0
            // alive and 4 not yet spawned make 4.
            return world.AliveEnemies + world.EnemiesNotSpawned == 0;
        case LevelMode::DestroyBases:
            return world.AliveBases + world.BasesNotSpawned == 0;
        case LevelMode::Boss:
            // BossSpawned is needed because a boss that has not appeared yet is not alive either,
            // and the level would be won at the start.
            return world.BossSpawned && !world.BossAlive;
    }
    return false;
}

// Pays 50 stars once per daily level. A second call with the same dailyLevel returns false and
// changes nothing; near the top of the range the sum stops at the limit instead of wrapping.
bool GameCore::TakeDailyBonus(sortie::PersistantState& state, int dailyLevel) {
    if (state.DailyLevelComplete == dailyLevel)
        return false;
    state.DailyLevelComplete = dailyLevel;
    state.NumStars = SaturatingAdd(state.NumStars, 50);
    return true;
}

// Keeps the best result only: with 2 stars stored, 3 replaces them, while 1 or 2 returns false. An
// unknown level also gives false. True tells the caller that there is something to save.
bool GameCore::StoreBestStars(sortie::PersistantState& state, int levelIndex, sortie::Campaign campaign,
                              int stars) {
    LevelState* entry = state.GetLevel(levelIndex, campaign);
    if (entry == nullptr || entry->Stars >= stars)
        return false;
    entry->Stars = stars;
    return true;
}

// Without upgrades a kit restores 50, and each upgrade adds 10, so level 3 restores 80.
float GameCore::RepairKitHp(int repairKitUpgrade) {
    return static_cast<float>(50 + 10 * repairKitUpgrade);
}

// Charges rise one step at a time up to 5: 4 becomes 5, and 5 gives an empty result, which
// PickupWeapon takes as nothing to do.
std::optional<int> GameCore::RaisedTargetCharge(int targetCharge) {
    if (targetCharge > 4)
        return std::nullopt;
    return targetCharge + 1;
}

std::optional<SpecialWeapon> GameCore::SpecialOfPowerup(PowerupType type) {
    switch (type) {
        case PowerupType::Rocket:
            return SpecialWeapon::Rocket;
        case PowerupType::Napalm:
            return SpecialWeapon::Napalm;
        case PowerupType::MiniRockets:
            return SpecialWeapon::MiniRockets;
        case PowerupType::ClusterBombs:
            return SpecialWeapon::ClusterBombs;
        case PowerupType::MM30:
            return SpecialWeapon::MM30;
        case PowerupType::GuidedBomb:
            return SpecialWeapon::GuidedBomb;
        case PowerupType::Mine:
            return SpecialWeapon::Mine;
        case PowerupType::Amraam:
            return SpecialWeapon::Amraam;
        case PowerupType::Sraam:
            return SpecialWeapon::Sraam;
        case PowerupType::MultiNapalm:
            return SpecialWeapon::MultiNapalm;
        // Pickups that are not special weapons, such as stars, repair kits, extra bombs and gun
        // ammunition, end up here.
        default:
            return std::nullopt;
    }
}

// Builds the list of weapons an aircraft starts with, without handing them out. In Levels mode
// each call yields grants; in other modes only the first level of a run does, so later ones return
// an empty list.
std::vector<LoadoutGrant> GameCore::LoadoutFor(const Aircraft& a, sortie::GameMode mode,
                                               bool firstLevelOfRun) {
    std::vector<LoadoutGrant> grants;
    const bool levels = mode == sortie::GameMode::Levels;
    if (!levels && !firstLevelOfRun)
        return grants;
    // Rockets are listed even when StartMissiles is 0; the entries below are added only if the
    // aircraft has them.
    grants.push_back({SpecialWeapon::Rocket, a.StartMissiles, std::nullopt});
    // Gives the full charge for a weapon the aircraft has and 0 otherwise. As entries that are not
    // set are skipped, the charges that reach the result are the full ones: 2 for Sraam, 1 for the
    // others that use it.
    const auto charge = [](bool set, int full) { return std::optional<int>(set ? full : 0); };
    struct Entry {
        bool Set;
        LoadoutGrant Grant;
    };
    const Entry aBomb{a.StartABomb != 0, {SpecialWeapon::ABomb, a.StartABomb, std::nullopt}};
    const Entry mm30{a.Has30mm, {SpecialWeapon::MM30, 1, charge(a.Has30mm, 1)}};
    const Entry cloak{a.HasCloak, {SpecialWeapon::Cloak, 1, charge(a.HasCloak, 1)}};
    const Entry guided{a.HasGuidedBomb, {SpecialWeapon::GuidedBomb, 1, charge(a.HasGuidedBomb, 1)}};
    const Entry mine{a.HasMine, {SpecialWeapon::Mine, 1, charge(a.HasMine, 1)}};
    const Entry stingers{a.HasStingers, {SpecialWeapon::SideWinder, 3, std::nullopt}};
    const Entry amraam{a.HasAmraam, {SpecialWeapon::Amraam, 1, charge(a.HasAmraam, 1)}};
    const Entry sraam{a.HasSraam, {SpecialWeapon::Sraam, 1, charge(a.HasSraam, 2)}};
    const Entry multi{a.HasMultiNapalm, {SpecialWeapon::MultiNapalm, 1, charge(a.HasMultiNapalm, 1)}};
    // The grants come out in this order, which differs by mode: the ABomb leads the optional
    // weapons in Levels mode and comes sixth elsewhere. The pointers refer to locals, so the list
    // must not leave this function.
    const std::vector<const Entry*> order =
        levels ? std::vector<const Entry*>{&aBomb,    &mm30,   &cloak, &guided, &mine,
                                           &stingers, &amraam, &sraam, &multi}
               : std::vector<const Entry*>{&mm30,  &guided, &mine,  &cloak, &stingers,
                                           &aBomb, &amraam, &sraam, &multi};
    for (const Entry* e : order) {
        if (e->Set)
            grants.push_back(e->Grant);
    }
    return grants;
}

// An AdService that has been set wins. Otherwise a NoAdService is created on first need and kept
// in ownAds, so callers get a usable reference without a null check.
IAdService& GameCore::Ads() {
    if (AdService != nullptr)
        return *AdService;
    if (ownAds == nullptr)
        ownAds = std::make_unique<NoAdService>();
    return *ownAds;
}

int64_t GameCore::UtcNowTicks() const {
    return services.Clock.UtcNowTicks();
}

void GameCore::ShowHpBar(bool shown) {
    if (HpBar != nullptr)
        HpBar->Show(shown);
}

void GameCore::PlayerHit(AceObject& source) {
    if (State != GameState::Playing || _player == nullptr)
        return;
    _player->Hit(static_cast<float>(source.Power), source.Kind());
    // Power 19 still gives the light shake, 20 the heavy one.
    VibratePad(source.Power < 20 ? VibrationType::Light : VibrationType::Heavy);
}

void GameCore::EscortDestroyed() {
    // The blast at a crashed aircraft can take the jeep too: the run has already ended then.
    if (State == GameState::Restart)
        return;
    // State changes before GameOver is called, so a second report of a lost escort stops at the
    // check above.
    State = GameState::Restart;
    GameOver(false);
}

// A missing or dead player earns nothing. The run's total and the level's own score are kept apart
// because the stars are worked out from the level's score alone.
void GameCore::AddScore(int score) {
    if (_player == nullptr || _player->PlayerState == PlayerState::Dead)
        return;
    Score = WrappingAdd(Score, score);
    _level.Score = WrappingAdd(_level.Score, score);
    if (GuiHandler != nullptr)
        GuiHandler->UpdateScore(Score);
}

void GameCore::PickupPowerup(PowerupType type) {
    switch (type) {
        case PowerupType::Star:
            PersistantState.NumStars = SaturatingAdd(PersistantState.NumStars, 1);
            if (GuiHandler != nullptr) {
                GuiHandler->OnPersistantStateChanged(PersistantState);
                GuiHandler->LevelStars += 1;
            }
            break;
        case PowerupType::Hp:
            if (_player != nullptr)
                _player->AddHp(RepairKitHp(PersistantState.PilotState.RepairKitUpgrade));
            break;
        default:
            PickupWeapon(type);
            break;
    }
}

void GameCore::PickupWeapon(PowerupType type) {
    SideController* panel = ActiveSideController;
    if (panel == nullptr)
        return;
    SpecialWeaponReloadController& specials = panel->SpecialReloadController;
    // The panel and the reload controller each hold the current special weapon, so both are set
    // together to keep them in step.
    const auto select = [&](SpecialWeapon weapon) {
        panel->SetSpecial(weapon);
        specials._specialWeapon = weapon;
    };
    // These two kinds raise a capacity and are handled first, because SpecialOfPowerup has no
    // weapon for them and the method would return without effect.
    if (type == PowerupType::ExtraBomb) {
        panel->BombReloadController.IncreaseCapacity();
        return;
    }
    if (type == PowerupType::MachineGunAmmo) {
        panel->MachineGunReloadController.IncreaseCapacity();
        return;
    }
    const std::optional<SpecialWeapon> special = SpecialOfPowerup(type);
    if (!special.has_value())
        return;
    switch (type) {
        case PowerupType::Rocket:
        case PowerupType::Napalm:
        case PowerupType::MiniRockets:
        case PowerupType::ClusterBombs:
            // The new weapon is selected only if the current one is empty, so a pickup does not
            // take away a weapon that still has shots. The test must come before IncreaseAmmo,
            // which would change the count it reads.
            if (specials.GetAmmo() == 0)
                select(*special);
            specials.IncreaseAmmo(*special);
            break;
        default:
            // These weapons grow by charge. At a charge of 4 the pickup makes it 5 and selects the
            // weapon; at 5 it changes neither the charge nor the selection.
            if (const std::optional<int> raised = RaisedTargetCharge(specials.GetTargetCharge(*special))) {
                specials.SetTargetCharge(*special, *raised);
                select(*special);
            }
            break;
    }
}

// Unlike the star pickup, this leaves the HUD's LevelStars count alone.
void GameCore::AddStar() {
    PersistantState.NumStars = SaturatingAdd(PersistantState.NumStars, 1);
    if (GuiHandler != nullptr)
        GuiHandler->OnPersistantStateChanged(PersistantState);
}

bool GameCore::CanAfford(int cost) const {
    return PersistantState.NumStars >= cost;
}

// Does not check the balance, so call CanAfford first: spending 30 from a purse of 10 leaves -20.
void GameCore::SpendStars(int cost) {
    PersistantState.NumStars =
        static_cast<int32_t>(static_cast<uint32_t>(PersistantState.NumStars) - static_cast<uint32_t>(cost));
    if (GuiHandler != nullptr)
        GuiHandler->OnPersistantStateChanged(PersistantState);
}

// Names must match exactly. The first group goes to the current aircraft and is skipped when there
// is none; the second belongs to the pilot. The two unlock names ignore the level and only switch
// the weapon on. A save follows in each case, even for a name that matches nothing.
void GameCore::SetUpgradeLevel(const std::string& upgradeName, int level) {
    sortie::PilotState& pilot = PersistantState.PilotState;
    if (AircraftState != nullptr) {
        if (upgradeName == "BombDamageLevel")
            AircraftState->BombDamageLevel = level;
        else if (upgradeName == "MgDamageLevel")
            AircraftState->MgDamageLevel = level;
        else if (upgradeName == "RocketDamageLevel")
            AircraftState->RocketDamageLevel = level;
        else if (upgradeName == "ShieldLevel")
            AircraftState->ShieldLevel = level;
        else if (upgradeName == "MagnetLevel")
            AircraftState->MagnetLevel = level;
    }
    if (upgradeName == "MiniRocketsLevel")
        pilot.MiniRocketsUpgrade = level;
    else if (upgradeName == "ClusterBombsLevel")
        pilot.ClusterBombUpgrade = level;
    else if (upgradeName == "RepairKitLevel")
        pilot.RepairKitUpgrade = level;
    else if (upgradeName == "MiniRocketsUnlock")
        pilot.HasMiniRockets = true;
    else if (upgradeName == "ClusterBombsUnlock")
        pilot.HasClusterBombs = true;
    SaveLocal();
}

void GameCore::CheckEndLevel() {
    // The test is on the player's state and not on State, so the state that SetLevelComplete gives
    // the player is what must keep a won level from being completed again.
    if (_player != nullptr && _player->PlayerState == PlayerState::Moving) {
        GoalInputs world;
        world.PlayerX = _player->Position().x;
        // Without an escort target JeepX stays empty, and an escort goal cannot be reached.
        AceObject* jeep = ObjectManager != nullptr ? ObjectManager->EscortTarget : nullptr;
        if (jeep != nullptr)
            world.JeepX = jeep->Position().x;
        if (ObjectManager != nullptr) {
            world.AliveEnemies = ObjectManager->NumAliveEnemies();
            world.AliveBases = ObjectManager->NumAliveBases();
            const auto& live = ObjectManager->CollisionObjects();
            // The order matters: the Boss pointer is looked up among the live objects before its
            // State is read, so a boss that has left the list counts as dead without being
            // dereferenced.
            world.BossAlive = Boss != nullptr && std::find(live.begin(), live.end(), Boss) != live.end() &&
                              Boss->State != ObjectState::Dead;
        }
        if (_mobSpawner != nullptr) {
            world.EnemiesNotSpawned = _mobSpawner->GetNumberEnemiesNotSpawned();
            world.BasesNotSpawned = _mobSpawner->GetNumberBasesNotSpawned();
        }
        world.BossSpawned = BossSpawned;
        // Stops the jeep at the goal. The inputs were gathered beforehand, so this does not alter
        // the test that follows.
        if (_level.Mode == LevelMode::EscortJeep && jeep != nullptr && GoalReached(_level, world))
            jeep->Speed = 0.0f;
        if (GoalReached(_level, world)) {
            ShowHpBar(false);
            if (Campaign == sortie::Campaign::DailyMission) {
                // The bonus is booked before the HUD hears of the win. Flying the same daily level
                // again passes false.
                SetLevelComplete(TakeDailyBonus(PersistantState, DailyLevel));
            } else {
                const int stars = SetLevelComplete(false);
                // Only Levels mode records stars, and the save is skipped when the earlier result
                // was as good or better.
                if (GameMode == sortie::GameMode::Levels &&
                    StoreBestStars(PersistantState, _level.Index, Campaign, stars)) {
                    SaveLocal();
                }
            }
        }
    }
    // This can follow in the same call as the win: with no HUD there is no wait.
    if (State == GameState::LevelComplete && (GuiHandler == nullptr || GuiHandler->ReadyForNextLevel())) {
        if (GameMode == sortie::GameMode::Endless) {
            NextLevel(_levelCounter + 1);
        } else {
            // Leaving LevelComplete before GameOver keeps the next call from ending the run a
            // second time.
            State = GameState::Restart;
            GameOver(true);
        }
    }
}

// Returns the stars earned. The HUD supplies them if there is one; otherwise the same kind of
// rating comes straight from StarsFor, so the result does not depend on a HUD being present.
int GameCore::SetLevelComplete(bool dailyBonus) {
    State = GameState::LevelComplete;
    if (_player != nullptr) {
        if (_level.Mode == LevelMode::HitAndRun) {
            _player->SetEndLevelState();
        } else {
            _player->SetStaticState();
        }
    }
    // An advert that failed to load earlier gets another try here, at the end of a level.
    if (!RewardedAdReady())
        LoadRewardedAd();
    if (GuiHandler != nullptr)
        return GuiHandler->SetLevelComplete(_level.Score, _level.MaxScore, dailyBonus);
    return sortie::GuiHandler::StarsFor(_level.Score, _level.MaxScore);
}

void GameCore::UnlockNextLevel() {
    if (GameMode != sortie::GameMode::Levels)
        return;
    // Reads the stored stars, so StoreBestStars must have run first. A level without at least one
    // star unlocks nothing.
    const LevelState* entry = PersistantState.GetLevel(_level.Index, Campaign);
    if (entry != nullptr && entry->Stars >= 1 && GuiHandler != nullptr)
        GuiHandler->UnlockLevels();
}

// Clears the field and the special ammunition before starting again, so nothing from the old run
// carries over into the new one.
void GameCore::EndGameReplay() {
    State = GameState::NotStarted;
    if (ObjectManager != nullptr)
        ObjectManager->ClearGame();
    if (ActiveSideController != nullptr)
        ActiveSideController->SpecialReloadController.ClearAmmo();
    ShowHpBar(false);
    int level = _levelCounter;
    // An endless run restarts from level 1 whatever the counter says; other modes start the level
    // the counter holds.
    if (GameMode == sortie::GameMode::Endless) {
        _levelCounter = 1;
        level = 1;
    }
    if (GuiHandler != nullptr) {
        GuiHandler->StartGame(level, GameMode);
    } else {
        StartGame(level, GameMode);
    }
}

void GameCore::EndGameEnterMenu() {
    State = GameState::NotStarted;
    DestroyPlayer();
    if (GuiHandler != nullptr)
        GuiHandler->EndGame();
    if (ObjectManager != nullptr)
        ObjectManager->ClearGame();
    // A daily mission lies outside the level sequence and unlocks nothing.
    if (Campaign != sortie::Campaign::DailyMission)
        UnlockNextLevel();
    ShowHpBar(false);
    // Called last, when the player, the objects and the HP bar have been dealt with.
    if (LeaveRun)
        LeaveRun();
}

void GameCore::TickRestart() {
    bool replay = false;
    bool play = false;
    bool goBack = false;
    // Without an end screen the three flags stay false when they reach ChooseRestart.
    if (GuiHandler != nullptr && GuiHandler->GameEndController != nullptr)
        GuiHandler->GameEndController->TakeFlags(replay, play, goBack);
    switch (ChooseRestart(replay, play, goBack, _level.Index)) {
        case RestartChoice::Replay:
            EndGameReplay();
            break;
        case RestartChoice::PlayNextLevel:
            UnlockNextLevel();
            // The counter must go up before EndGameReplay, which reads it to choose the level: in
            // Levels mode, 4 becomes 5 and level 5 starts.
            ++_levelCounter;
            EndGameReplay();
            break;
        case RestartChoice::EnterMenu:
            EndGameEnterMenu();
            break;
        case RestartChoice::None:
            break;
    }
}

void GameCore::EnterInGameAircraftMenu() {
    if (ActiveSideController != nullptr)
        ActiveSideController->Show(false);
    if (GuiHandler != nullptr)
        GuiHandler->ShowAircraftMenu(true);
}

void GameCore::InitAds() {
    // Loading waits until the service reports that it is ready; if it reports failure, nothing is
    // loaded here.
    Ads().Initialize([this](bool ready) {
        if (ready)
            LoadRewardedAd();
    });
}

void GameCore::LoadRewardedAd() {
    // Cleared before the request, so RewardedAdReady answers false until the new advert has
    // arrived. A failed load leaves it false, and no retry is made here.
    _rewardedAd = false;
    Log.Write("Loading the rewarded ad.");
    Ads().Load(_adUnitId, [this](bool loaded, const std::string& detail) {
        if (!loaded) {
            Log.Write("Rewarded ad failed to load an ad with error : " + detail);
            return;
        }
        Log.Write("Rewarded ad loaded with response : " + detail);
        _rewardedAd = true;
    });
}

bool GameCore::RewardedAdReady() const {
    // Repeats the choice made in Ads() without creating a service, which a const method could not
    // do. With no service at all the answer is false.
    const IAdService* ads = AdService != nullptr ? AdService : ownAds.get();
    return _rewardedAd && ads != nullptr && ads->CanShow();
}

void GameCore::ShowRewardedAd(const std::string& rewardId) {
    if (!RewardedAdReady()) {
        // The player pressed for a reward that cannot come now (the advert went since it was
        // offered): say so rather than do nothing.
        Log.Write("Rewarded ad not ready to be shown.");
        if (GuiHandler != nullptr)
            GuiHandler->OnVideoPlayed(false, rewardId);
        return;
    }
    // Cleared before showing, because an advert is used up by one showing; a second request in the
    // meantime takes the not-ready path above.
    _rewardedAd = false;
    _rewardedAdShowing = true;
    AdShowCallbacks callbacks;
    // Closing only prepares the next advert. The reward is reported by OnRewarded alone, so an
    // advert closed without one sends no message to the HUD.
    callbacks.OnClosed = [this] {
        Log.Write("Rewarded Ad full screen content closed.");
        _rewardedAdShowing = false;
        LoadRewardedAd();
    };
    // The reward's id is captured by value because this may run after the method has returned,
    // when the reference it was given may no longer be valid.
    callbacks.OnFailed = [this, rewardId](const std::string& error) {
        Log.Write("Rewarded ad failed to open full screen content with error : " + error);
        _rewardedAdShowing = false;
        LoadRewardedAd();
        // The player pressed for a reward: say it did not come rather than show nothing.
        if (GuiHandler != nullptr)
            GuiHandler->OnVideoPlayed(false, rewardId);
    };
    callbacks.OnRewarded = [this, rewardId] {
        if (GuiHandler != nullptr)
            GuiHandler->OnVideoPlayed(true, rewardId);
    };
    Ads().Show(std::move(callbacks));
}

}  // namespace sortie
