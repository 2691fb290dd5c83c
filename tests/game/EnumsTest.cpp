/*
 * Pins down the numeric values and the texts of the game's enums. FixedValues checks chosen
 * numbers, ExpectNamesRoundTrip sends every named value through ToString and Parse and back, and
 * the remaining tests fix exact spellings and the inputs that Parse must refuse. ToString answers
 * a value that is no member with an empty text, and the round trip relies on that to find out
 * which values are members.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace sortie {
namespace {

// Values stored in files, used as indexes, or counting the kinds before them.
TEST(EnumsTest, FixedValues) {
    struct Case {
        int32_t actual;
        int32_t expected;
        const char* what;
    };
    // Inserting or reordering members shifts the later values and fails here. SpecialWeapon has
    // Sraam 10 and Amraam 11, while PowerupType has Amraam 11 and Sraam 12, so a number from one
    // enum must not be cast straight to the other.
    const std::vector<Case> cases = {
        {int32_t(GameMode::Levels), 1, "GameMode::Levels"},
        {int32_t(Campaign::DailyMission), 3, "Campaign::DailyMission"},
        {int32_t(GuiState::AircraftInGame), 8, "GuiState::AircraftInGame"},
        {int32_t(GuiState::OldVersion), 10, "GuiState::OldVersion"},
        {int32_t(LevelMode::EscortJeep), 4, "LevelMode::EscortJeep"},
        {int32_t(LevelType::DesertTown), 5, "LevelType::DesertTown"},
        {int32_t(AircraftType::Harrier), 7, "AircraftType::Harrier"},
        {int32_t(AircraftType::EURO), 11, "AircraftType::EURO"},
        {int32_t(SpecialWeapon::Sraam), 10, "SpecialWeapon::Sraam"},
        {int32_t(SpecialWeapon::Amraam), 11, "SpecialWeapon::Amraam"},
        {int32_t(SpecialWeapon::Count), 13, "SpecialWeapon::Count"},
        {int32_t(PowerupType::Amraam), 11, "PowerupType::Amraam"},
        {int32_t(PowerupType::Sraam), 12, "PowerupType::Sraam"},
        {int32_t(PowerupType::Count), 14, "PowerupType::Count"},
        {int32_t(ObjectType::BirdFlock), 13, "ObjectType::BirdFlock"},
        {int32_t(ObjectType::Jeep), 24, "ObjectType::Jeep"},
        {int32_t(ExplosionType::Napalm), 10, "ExplosionType::Napalm"},
        {int32_t(ExplosionType::Mine), 18, "ExplosionType::Mine"},
        {int32_t(ExplosionType::Count), 19, "ExplosionType::Count"},
        {int32_t(ControlMethod::GamePad), 6, "ControlMethod::GamePad"},
        {int32_t(ControlMethod::Keyboard), 7, "ControlMethod::Keyboard"},
        {int32_t(Speed::Fast), 2, "Speed::Fast"},
        {int32_t(Upgrade::ClusterBombsUnlock), 11, "Upgrade::ClusterBombsUnlock"},
        {int32_t(PilotUpgradeType::None), -1, "PilotUpgradeType::None"},
        {int32_t(PilotUpgradeType::KillRepair), 5, "PilotUpgradeType::KillRepair"},
        {int32_t(Mode::ConfirmErase), 1, "Mode::ConfirmErase"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

// Every named value parses back to itself, and exactly the members have names.
template <class E>
void ExpectNamesRoundTrip(const char* type, const std::vector<int32_t>& memberValues) {
    std::vector<int32_t> named;
    // The scan has to reach beyond both ends of every enum tested, here -1 to 24, so that a stray
    // name next to the real members is caught. A member above 40 would go unnoticed.
    for (int32_t v = -3; v <= 40; ++v) {
        const std::string name = ToString(static_cast<E>(v));
        // An empty text marks a value that is no member, such as 9 in GuiState.
        if (name.empty()) {
            continue;
        }
        named.push_back(v);
        const std::optional<E> parsed = Parse<E>(name);
        // ASSERT guards the dereference on the next line. It leaves only this helper, so the
        // caller still goes on to the next enum.
        ASSERT_TRUE(parsed.has_value()) << type << " " << name;
        EXPECT_EQ(static_cast<int32_t>(*parsed), v) << type << " " << name;
    }
    // Comparing the whole ascending list catches both a member without a name and a name on a
    // value that should have none.
    EXPECT_EQ(named, memberValues) << type;
}

// Both ends are included: Range(0, 4) gives five values. If first is greater than last, the list
// is empty.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> values;
    for (int32_t v = first; v <= last; ++v) {
        values.push_back(v);
    }
    return values;
}

TEST(EnumsTest, EveryMemberHasAName) {
    ExpectNamesRoundTrip<GameState>("GameState", Range(0, 4));
    ExpectNamesRoundTrip<GameMode>("GameMode", Range(0, 1));
    ExpectNamesRoundTrip<Campaign>("Campaign", Range(0, 3));
    // Written out because 9 is unused, which a Range could not express.
    ExpectNamesRoundTrip<GuiState>("GuiState", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10});
    ExpectNamesRoundTrip<PlayerState>("PlayerState", Range(0, 5));
    ExpectNamesRoundTrip<LevelMode>("LevelMode", Range(0, 4));
    ExpectNamesRoundTrip<LevelType>("LevelType", Range(0, 5));
    ExpectNamesRoundTrip<AircraftType>("AircraftType", Range(0, 11));
    // The upper bound 13 is Count, which has a name and parses like any other member; PowerupType
    // and ExplosionType end in the same way.
    ExpectNamesRoundTrip<SpecialWeapon>("SpecialWeapon", Range(0, 13));
    ExpectNamesRoundTrip<PowerupType>("PowerupType", Range(0, 14));
    ExpectNamesRoundTrip<ObjectType>("ObjectType", Range(0, 24));
    ExpectNamesRoundTrip<ObjectState>("ObjectState", Range(0, 2));
    ExpectNamesRoundTrip<RotateState>("RotateState", Range(0, 3));
    ExpectNamesRoundTrip<MineState>("MineState", Range(0, 2));
    ExpectNamesRoundTrip<ExplosionType>("ExplosionType", Range(0, 19));
    ExpectNamesRoundTrip<ControlMethod>("ControlMethod", Range(0, 7));
    ExpectNamesRoundTrip<Speed>("Speed", Range(0, 2));
    ExpectNamesRoundTrip<VibrationType>("VibrationType", Range(0, 3));
    ExpectNamesRoundTrip<AnimationType>("AnimationType", Range(0, 3));
    ExpectNamesRoundTrip<Upgrade>("Upgrade", Range(0, 11));
    // None is -1, so this list starts below zero.
    ExpectNamesRoundTrip<PilotUpgradeType>("PilotUpgradeType", Range(-1, 5));
    ExpectNamesRoundTrip<Mode>("Mode", Range(0, 1));
}

// The aircraft names key the saved aircraft records; the others are what the command line takes.
TEST(EnumsTest, NamesAsWritten) {
    const std::vector<std::pair<AircraftType, const char*>> aircraft = {
        {AircraftType::F35, "F35"}, {AircraftType::F16, "F16"},         {AircraftType::B52, "B52"},
        {AircraftType::T50, "T50"}, {AircraftType::A10, "A10"},         {AircraftType::F22, "F22"},
        {AircraftType::B2, "B2"},   {AircraftType::Harrier, "Harrier"}, {AircraftType::F18, "F18"},
        {AircraftType::F4, "F4"},   {AircraftType::SU35, "SU35"},       {AircraftType::EURO, "EURO"},
    };
    for (auto [type, name] : aircraft) {
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare pointers.
        EXPECT_STREQ(ToString(type), name);
    }
    EXPECT_STREQ(ToString(Campaign::DesertStrike), "DesertStrike");
    EXPECT_STREQ(ToString(Campaign::DailyMission), "DailyMission");
    EXPECT_STREQ(ToString(GameMode::Endless), "Endless");
    EXPECT_STREQ(ToString(LevelMode::EliminateEverything), "EliminateEverything");
    EXPECT_STREQ(ToString(LevelType::DesertWater), "DesertWater");
    EXPECT_STREQ(ToString(SpecialWeapon::Count), "Count");
    EXPECT_STREQ(ToString(PilotUpgradeType::None), "None");
}

TEST(EnumsTest, ParseRejectsWhatIsNoMemberName) {
    // Parse wants the exact spelling: wrong case, stray spaces, a shortened or lengthened name and
    // a number all fail, and so does "Levels", which belongs to GameMode. The empty text must fail
    // too, although ToString returns it for values that are no members.
    for (const char* text : {"", "easy", "EASY", " Easy", "Easy ", "Eas", "Easyy", "0", "Levels"}) {
        EXPECT_FALSE(Parse<Campaign>(text).has_value()) << "'" << text << "'";
    }
    EXPECT_EQ(Parse<GameMode>("Levels"), GameMode::Levels);
    EXPECT_FALSE(Parse<GameMode>("levels").has_value());
    // One past the last member, one below the first, and the gap inside GuiState.
    EXPECT_STREQ(ToString(static_cast<Campaign>(4)), "");
    EXPECT_STREQ(ToString(static_cast<PilotUpgradeType>(-2)), "");
    EXPECT_STREQ(ToString(static_cast<GuiState>(9)), "");
}

}  // namespace
}  // namespace sortie
