/*
 * Turns a player's progress record into one JSON object. StateJson is the way in: it writes the
 * plain fields itself and gives the nested parts (aircraft, level lists, pilot, statistics) to a
 * helper each, placing what comes back under its key. Enumerations go through EnumJson on the way.
 * The record is only read, and nothing is kept between calls. Keys are written out by hand, so a
 * field added to the record appears in the output only once it is listed here too.
 */
#include "app/cli/StateJson.h"

#include <algorithm>
#include <vector>

namespace sortie::cli {

namespace {

using Json = nlohmann::ordered_json;

// A value outside the enumeration (a damaged or hand-edited file) prints as its number.
template <class E>
Json EnumJson(E value) {
    // Null and an empty text both count as having no name. The JSON type tells the two outcomes
    // apart: a string for a named value, an integer for the rest.
    const char* name = ToString(value);
    if (name == nullptr || *name == '\0') {
        return static_cast<int32_t>(value);
    }
    return name;
}

Json AircraftJson(const AircraftState& a) {
    return Json{
        {"Name", a.Name},
        {"Unlocked", a.Unlocked},
        {"RocketDamageLevel", a.RocketDamageLevel},
        {"MgDamageLevel", a.MgDamageLevel},
        {"ShieldLevel", a.ShieldLevel},
        {"BombDamageLevel", a.BombDamageLevel},
        {"MagnetLevel", a.MagnetLevel},
        {"DeprecatedBombSlots", a.DeprecatedBombSlots},
        {"DeprecatedMgSlots", a.DeprecatedMgSlots},
    };
}

Json LevelsJson(const LevelStateMap& map) {
    // Sorted in a copy, so the order the map is walked in does not show: entries met as levels 3,
    // 1, 2 are listed as 1, 2, 3. The sort is stable, so entries with an equal Level would stay in
    // the order they were met.
    std::vector<LevelState> levels(map.begin(), map.end());
    std::stable_sort(levels.begin(), levels.end(),
                     [](const LevelState& x, const LevelState& y) { return x.Level < y.Level; });
    // Starts as an array because a default Json is null; a map without entries must give [] rather
    // than null.
    Json list = Json::array();
    for (const LevelState& level : levels) {
        list.push_back(Json{{"Level", level.Level}, {"Stars", level.Stars}});
    }
    return list;
}

Json PilotJson(const PilotState& p) {
    // Options stay in the record's order, and each is converted on its own, so one unknown value
    // prints as a number among the names.
    Json options = Json::array();
    for (PilotUpgradeType option : p.UpgradeOption) {
        options.push_back(EnumJson(option));
    }
    return Json{
        {"Level", p.Level},
        {"Xp", p.Xp},
        {"UpgradeLevel", p.UpgradeLevel},
        {"UpgradeOption", options},
        {"BombReloadUpgrade", p.BombReloadUpgrade},
        {"MgReloadUpgrade", p.MgReloadUpgrade},
        {"RepairUpgrade", p.RepairUpgrade},
        {"MgFireRateUpgrade", p.MgFireRateUpgrade},
        {"TurnRateUpgrade", p.TurnRateUpgrade},
        {"SpeedUpgrade", p.SpeedUpgrade},
        {"MiniRocketsUpgrade", p.MiniRocketsUpgrade},
        {"ClusterBombUpgrade", p.ClusterBombUpgrade},
        {"RepairKitUpgrade", p.RepairKitUpgrade},
        {"HasClusterBombs", p.HasClusterBombs},
        {"HasMiniRockets", p.HasMiniRockets},
    };
}

Json StatsJson(const PlayerStats& s) {
    return Json{
        {"Deaths", s.Deaths},
        {"SecondsPlayed", s.SecondsPlayed},
        {"ReservedCount1", s.ReservedCount1},
        {"ReservedCount2", s.ReservedCount2},
        {"AdsWatched", s.AdsWatched},
    };
}

}  // namespace

nlohmann::ordered_json StateJson(const PersistantState& s, int32_t version) {
    Json aircrafts = Json::array();
    for (const AircraftState& a : s.Aircrafts) {
        aircrafts.push_back(AircraftJson(a));
    }
    // ordered_json keeps the keys as listed, where plain nlohmann::json would sort them by name;
    // moving a line here moves it in the output. Version is the caller's argument and is not read
    // from the record.
    return Json{
        {"Version", version},
        {"NumStars", s.NumStars},
        {"NumSilverStars", s.NumSilverStars},
        {"Aircrafts", aircrafts},
        {"HighScoreSlow", s.HighScoreSlow},
        {"GamesPlayed", s.GamesPlayed},
        {"AdCounter", s.AdCounter},
        {"ReservedFlag1", s.ReservedFlag1},
        {"TutorialPlayed", s.TutorialPlayed},
        {"SoundFxEnabled", s.SoundFxEnabled},
        {"MusicEnabled", s.MusicEnabled},
        {"VibrateEnabled", s.VibrateEnabled},
        {"AircraftSoundEnabled", s.AircraftSoundEnabled},
        {"EasyLevelStates", LevelsJson(s.EasyLevelStates)},
        {"NormalLevelStates", LevelsJson(s.NormalLevelStates)},
        {"DesertStrikeStates", LevelsJson(s.DesertStrikeStates)},
        {"RewardedVideoGoldStarTicks", s.RewardedVideoGoldStarTicks},
        {"RewardedVideoSilverStarTicks", s.RewardedVideoSilverStarTicks},
        {"GameSpeed", EnumJson(s.GameSpeed)},
        {"HighScoreMedium", s.HighScoreMedium},
        {"HighScoreFast", s.HighScoreFast},
        {"ControlMethod", EnumJson(s.ControlMethod)},
        {"ReleaseJoystickStopsTurn", s.ReleaseJoystickStopsTurn},
        {"BoostShield", s.BoostShield},
        {"BoostBigShield", s.BoostBigShield},
        {"BoostRocket", s.BoostRocket},
        {"BoostMg", s.BoostMg},
        {"BoostBomb", s.BoostBomb},
        {"PilotState", PilotJson(s.PilotState)},
        {"PlayerStats", StatsJson(s.PlayerStats)},
        {"AppRated", s.AppRated},
        {"SelectedAircraft", EnumJson(s.SelectedAircraft)},
        {"PlayerId", s.PlayerId},
        {"Progress", s.Progress},
        {"SignedIn", s.SignedIn},
        {"ShownSigninPopup", s.ShownSigninPopup},
        {"ReservedFlag2", s.ReservedFlag2},
        {"DailyLevelComplete", s.DailyLevelComplete},
        {"ReservedFlag3", s.ReservedFlag3},
        {"ReservedInt1", s.ReservedInt1},
    };
}

}  // namespace sortie::cli
