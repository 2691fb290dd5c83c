/*
 * Serialises a PersistantState into the byte layout of a chosen file version, and supplies sample
 * records to feed it. Build appends to a single Out buffer, whose methods fix the encoding:
 * integers low byte first, a bool as one byte, a string behind its length. Version checks add
 * fields at fixed places in the sequence, so the order of the statements is the file format. The
 * offsets of the count fields stay behind in the builder and describe the latest Build, so read
 * them before calling it again.
 */
#include "StateFileBuilder.h"

#include <string>

namespace sortie::test {

namespace {

class Out {
public:
    // Casting to unsigned first keeps the shifts on the plain bit pattern, so negative values come
    // out in two's complement: -5 becomes FB FF FF FF.
    void I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    void I64(int64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
    void Bool(bool v) { bytes.push_back(v ? 1 : 0); }
    // The length counts bytes, not characters, and is written seven bits at a time, low group
    // first, with the top bit set while more groups follow. A length of 300 becomes AC 02.
    void Str(const std::string& s) {
        size_t n = s.size();
        // The body must run once even for an empty string, which is stored as a single 0 byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            bytes.push_back(n ? (b | 0x80) : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    int Here() const { return static_cast<int>(bytes.size()); }
    std::vector<uint8_t> bytes;
};

// Writes the entry count, then 8 bytes per level. The offset is taken before the count goes out,
// so it points at the count's own first byte, measured from the start of the file.
void Levels(Out& out, const LevelStateMap& map, int& countAt) {
    countAt = out.Here();
    out.I32(static_cast<int32_t>(map.Size()));
    for (const LevelState& e : map) {
        out.I32(e.Level);
        out.I32(e.Stars);
    }
}

}  // namespace

std::vector<uint8_t> StateFileBuilder::Build(const PersistantState& s, int32_t v) {
    // A reused builder would otherwise keep offsets from a newer version when it next builds an
    // older one.
    AircraftCountAt = NormalCountAt = EasyCountAt = DesertCountAt = -1;
    Out out;
    out.I32(v);
    out.I32(s.NumStars);
    // This is offset 8 in every version: 4 bytes of version and 4 of stars come before it.
    AircraftCountAt = out.Here();
    out.I32(static_cast<int32_t>(s.Aircrafts.size()));
    for (const AircraftState& a : s.Aircrafts) {
        out.Str(a.Name);
        out.Bool(a.Unlocked);
        out.I32(a.DeprecatedBombSlots);
        out.I32(a.DeprecatedMgSlots);
        out.I32(a.ShieldLevel);
        out.I32(a.BombDamageLevel);
        // These levels sit inside each aircraft's record, so they shift everything after it. With
        // a three-letter name a record takes 21 bytes below version 7 and 33 from there on.
        if (v >= 7) {
            out.I32(a.MgDamageLevel);
            out.I32(a.RocketDamageLevel);
            out.I32(a.MagnetLevel);
        }
    }
    out.I32(s.HighScoreSlow);
    if (v >= 2) {
        out.I32(s.GamesPlayed);
        out.I32(s.AdCounter);
        out.Bool(s.ReservedFlag1);
    }
    if (v >= 3)
        out.Bool(s.TutorialPlayed);
    if (v >= 4) {
        out.Bool(s.SoundFxEnabled);
        out.Bool(s.MusicEnabled);
        out.Bool(s.VibrateEnabled);
    }
    if (v >= 5) {
        out.I32(s.NumSilverStars);
        Levels(out, s.NormalLevelStates, NormalCountAt);
    }
    // The checks follow file position, not version number: the version 18 and 23 maps come before
    // the version 6 ticks. Sorting the checks by version would change the layout.
    if (v >= 18)
        Levels(out, s.EasyLevelStates, EasyCountAt);
    if (v >= 23)
        Levels(out, s.DesertStrikeStates, DesertCountAt);
    if (v >= 6) {
        out.I64(s.RewardedVideoGoldStarTicks);
        out.I64(s.RewardedVideoSilverStarTicks);
    }
    if (v >= 8) {
        out.I32(s.HighScoreMedium);
        out.I32(s.HighScoreFast);
        out.I32(static_cast<int32_t>(s.GameSpeed));
    }
    if (v >= 9)
        out.Bool(LegacyJoystickFlag);
    if (v >= 10) {
        out.Bool(s.BoostBomb);
        out.Bool(s.BoostMg);
        out.Bool(s.BoostRocket);
        out.Bool(s.BoostShield);
    }
    if (v >= 15)
        out.Bool(s.BoostBigShield);
    if (v >= 13) {
        const PilotState& p = s.PilotState;
        // The list order is the file order: twelve values, 48 bytes.
        for (int32_t x : {p.Level, p.Xp, p.UpgradeLevel, static_cast<int32_t>(p.UpgradeOption[0]),
                          static_cast<int32_t>(p.UpgradeOption[1]), static_cast<int32_t>(p.UpgradeOption[2]),
                          p.BombReloadUpgrade, p.MgReloadUpgrade, p.RepairUpgrade, p.MgFireRateUpgrade,
                          p.TurnRateUpgrade, p.SpeedUpgrade}) {
            out.I32(x);
        }
    }
    if (v >= 14)
        out.Bool(s.AppRated);
    if (v >= 17)
        out.I32(static_cast<int32_t>(s.SelectedAircraft));
    if (v >= 19)
        out.I32(static_cast<int32_t>(s.ControlMethod));
    if (v >= 20) {
        out.Str(s.PlayerId);
        out.I64(s.Progress);
    }
    if (v >= 21)
        out.Bool(s.SignedIn);
    if (v >= 22)
        out.Bool(s.ShownSigninPopup);
    if (v >= 25)
        out.Bool(s.ReservedFlag2);
    // Later pilot fields go here rather than into the version 13 block, which keeps its size in
    // every version that has it.
    if (v >= 26) {
        out.I32(s.PilotState.MiniRocketsUpgrade);
        out.I32(s.PilotState.ClusterBombUpgrade);
        out.I32(s.PilotState.RepairKitUpgrade);
        out.Bool(s.PilotState.HasMiniRockets);
        out.Bool(s.PilotState.HasClusterBombs);
        out.Bool(s.ReleaseJoystickStopsTurn);
    }
    if (v >= 28)
        out.I32(s.DailyLevelComplete);
    if (v >= 30)
        out.Bool(s.AircraftSoundEnabled);
    if (v >= 32) {
        const PlayerStats& t = s.PlayerStats;
        for (int32_t x : {t.Deaths, t.SecondsPlayed, t.ReservedCount1, t.ReservedCount2, t.AdsWatched})
            out.I32(x);
    }
    if (v >= 33) {
        out.Bool(s.ReservedFlag3);
        out.I32(s.ReservedInt1);
    }
    return out.bytes;
}

// The parameter order differs from the file order, in which the two slot counts come first and the
// rocket level follows the gun level.
AircraftState MakeAircraft(std::string name, bool unlocked, int32_t rocket, int32_t mg, int32_t shield,
                           int32_t bomb, int32_t magnet, int32_t bombSlots, int32_t mgSlots) {
    AircraftState a;
    a.Name = std::move(name);
    a.Unlocked = unlocked;
    a.RocketDamageLevel = rocket;
    a.MgDamageLevel = mg;
    a.ShieldLevel = shield;
    a.BombDamageLevel = bomb;
    a.MagnetLevel = magnet;
    a.DeprecatedBombSlots = bombSlots;
    a.DeprecatedMgSlots = mgSlots;
    return a;
}

// Neighbouring numbers differ so that a swapped or skipped field shows up. The F35's seven
// numbers, for example, land in the file as 2, 3, 4, 5, 6, 7, 8.
PersistantState DistinctState() {
    PersistantState s;
    s.NumStars = 123;
    s.Aircrafts = {
        MakeAircraft("F35", true, 7, 6, 4, 5, 8, 2, 3),
        MakeAircraft("B52", false, 4, 3, 1, 2, 5, 0, 0),
        MakeAircraft("F16", true, 3, 3, 2, 2, 4, 1, 1),
    };
    s.HighScoreSlow = 1000;
    s.GamesPlayed = 11;
    s.AdCounter = 12;
    s.ReservedFlag1 = true;
    s.TutorialPlayed = true;
    s.SoundFxEnabled = false;
    s.MusicEnabled = false;
    s.VibrateEnabled = false;
    s.AircraftSoundEnabled = true;
    s.NumSilverStars = 13;
    s.NormalLevelStates.Add({1, 3});
    s.NormalLevelStates.Add({2, 2});
    // The gap after level 2 and the zero stars show that entries are stored by level number and
    // kept even without stars.
    s.NormalLevelStates.Add({5, 0});
    s.EasyLevelStates.Add({1, 1});
    s.EasyLevelStates.Add({2, 0});
    s.DesertStrikeStates.Add({1, 3});
    // Eight different bytes expose a wrong byte order or a cut to 32 bits; the negative value
    // below tests the sign.
    s.RewardedVideoGoldStarTicks = 0x0102030405060708;
    s.RewardedVideoSilverStarTicks = -99;
    s.GameSpeed = Speed::Medium;
    s.HighScoreMedium = 2000;
    s.HighScoreFast = 3000;
    s.ControlMethod = ControlMethod::Keyboard;
    s.ReleaseJoystickStopsTurn = true;
    s.BoostBomb = true;
    s.BoostRocket = true;
    s.BoostBigShield = true;
    s.PilotState.Level = 7;
    s.PilotState.Xp = 321;
    s.PilotState.UpgradeLevel = 4;
    s.PilotState.UpgradeOption = {PilotUpgradeType::MgFire, PilotUpgradeType::BombReload,
                                  PilotUpgradeType::KillRepair};
    // The values 1 to 6 follow the order in which Build writes these upgrades.
    s.PilotState.BombReloadUpgrade = 1;
    s.PilotState.MgReloadUpgrade = 2;
    s.PilotState.RepairUpgrade = 3;
    s.PilotState.MgFireRateUpgrade = 4;
    s.PilotState.TurnRateUpgrade = 5;
    s.PilotState.SpeedUpgrade = 6;
    s.PilotState.MiniRocketsUpgrade = 2;
    s.PilotState.ClusterBombUpgrade = 3;
    s.PilotState.RepairKitUpgrade = 1;
    s.PilotState.HasMiniRockets = true;
    s.PlayerStats = {};
    s.PlayerStats.Deaths = 5;
    s.PlayerStats.SecondsPlayed = 600;
    s.PlayerStats.ReservedCount1 = 7;
    s.PlayerStats.ReservedCount2 = 8;
    s.PlayerStats.AdsWatched = 9;
    s.AppRated = true;
    s.SelectedAircraft = AircraftType::B52;
    s.PlayerId = "pilot-7";
    s.Progress = 11;
    s.SignedIn = true;
    s.ShownSigninPopup = true;
    s.ReservedFlag2 = true;
    s.DailyLevelComplete = 4242;
    s.ReservedFlag3 = true;
    s.ReservedInt1 = -5;
    return s;
}

// Takes the bytes by value, so a caller passing a named vector keeps its own unchanged. A count of
// 0 adds nothing.
std::vector<uint8_t> WithTrailing(std::vector<uint8_t> bytes, size_t count, uint8_t value) {
    bytes.insert(bytes.end(), count, value);
    return bytes;
}

}  // namespace sortie::test
