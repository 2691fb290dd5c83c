/*
 * Turns enum members into their names and back, for the enums declared in Enums.h. Each enum has
 * one constexpr table of value and name pairs, and a macro builds its ToString and its Parse on
 * that table, so the two directions cannot disagree. Both search the table row by row, which makes
 * the row order irrelevant to the result and lets values be negative or have gaps. A new member
 * needs a row here: without one the code still compiles, but ToString returns an empty string and
 * Parse rejects the name.
 */
#include "game/core/Enums.h"

#include <array>
#include <utility>

namespace sortie {
namespace {

// N has to equal the number of rows. Too many rows fail to compile, but too few leave entries with
// value 0 and a null name, and ValueOf would then build a string_view from that null pointer,
// which is undefined.
template <class E, size_t N>
using Names = std::array<std::pair<E, const char*>, N>;

// Compares values instead of using `v` as an index, so a number from outside, cast to the enum,
// cannot read past the table. The result points to a string literal: it stays valid for the whole
// run and the caller must not free it.
template <class E, size_t N>
const char* NameOf(const Names<E, N>& names, E v) {
    for (const auto& [value, name] : names) {
        if (value == v) {
            return name;
        }
    }
    return "";
}

template <class E, size_t N>
std::optional<E> ValueOf(const Names<E, N>& names, std::string_view text) {
    for (const auto& [value, name] : names) {
        // `text` is a string_view, so this compares length and characters, not addresses, and
        // `text` need not end in a null character. "Easy" matches Campaign::Easy; "Eas" matches
        // nothing.
        if (text == name) {
            return value;
        }
    }
    // Keeps an unknown name distinct from a member whose value is 0, such as GameState::Restart.
    return std::nullopt;
}

using GS = GameState;
constexpr Names<GS, 5> kGameState{{{GS::Restart, "Restart"},
                                   {GS::Playing, "Playing"},
                                   {GS::LevelComplete, "LevelComplete"},
                                   {GS::Dead, "Dead"},
                                   {GS::NotStarted, "NotStarted"}}};

constexpr Names<GameMode, 2> kGameMode{{{GameMode::Endless, "Endless"}, {GameMode::Levels, "Levels"}}};

using C = Campaign;
constexpr Names<C, 4> kCampaign{{{C::Easy, "Easy"},
                                 {C::Normal, "Normal"},
                                 {C::DesertStrike, "DesertStrike"},
                                 {C::DailyMission, "DailyMission"}}};

using GU = GuiState;
// Ten rows although the highest value is 10: there is no 9, and N counts rows, not values up to
// the last.
constexpr Names<GU, 10> kGuiState{{{GU::Main, "Main"},
                                   {GU::Aircraft, "Aircraft"},
                                   {GU::Upgrade, "Upgrade"},
                                   {GU::LevelSelect, "LevelSelect"},
                                   {GU::CampaignSelect, "CampaignSelect"},
                                   {GU::GoldAdNotify, "GoldAdNotify"},
                                   {GU::Credits, "Credits"},
                                   {GU::SignIn, "SignIn"},
                                   {GU::AircraftInGame, "AircraftInGame"},
                                   {GU::OldVersion, "OldVersion"}}};

using PS = PlayerState;
// Names are unique only within one table. "Dead" is 2 here but 3 in GameState, and "Falling" is 1
// here but 0 in MineState, so a name has a meaning only together with its enum.
constexpr Names<PS, 6> kPlayerState{{{PS::Moving, "Moving"},
                                     {PS::Falling, "Falling"},
                                     {PS::Dead, "Dead"},
                                     {PS::EndLevel, "EndLevel"},
                                     {PS::NoGame, "NoGame"},
                                     {PS::Static, "Static"}}};

using LM = LevelMode;
constexpr Names<LM, 5> kLevelMode{{{LM::HitAndRun, "HitAndRun"},
                                   {LM::EliminateEverything, "EliminateEverything"},
                                   {LM::Boss, "Boss"},
                                   {LM::DestroyBases, "DestroyBases"},
                                   {LM::EscortJeep, "EscortJeep"}}};

using LT = LevelType;
constexpr Names<LT, 6> kLevelType{{{LT::Stone, "Stone"},
                                   {LT::Sand, "Sand"},
                                   {LT::Road, "Road"},
                                   {LT::DesertHills, "DesertHills"},
                                   {LT::DesertWater, "DesertWater"},
                                   {LT::DesertTown, "DesertTown"}}};

using AT = AircraftType;
constexpr Names<AT, 12> kAircraftType{{{AT::F35, "F35"},
                                       {AT::F16, "F16"},
                                       {AT::B52, "B52"},
                                       {AT::T50, "T50"},
                                       {AT::A10, "A10"},
                                       {AT::F22, "F22"},
                                       {AT::B2, "B2"},
                                       {AT::Harrier, "Harrier"},
                                       {AT::F18, "F18"},
                                       {AT::F4, "F4"},
                                       {AT::SU35, "SU35"},
                                       {AT::EURO, "EURO"}}};

using SW = SpecialWeapon;
// Count has a row like the real weapons, so N is 14 for 13 weapons and Parse accepts the word
// "Count". Code that takes a weapon name from outside has to rule that value out itself before
// using it as an index.
constexpr Names<SW, 14> kSpecialWeapon{{{SW::Rocket, "Rocket"},
                                        {SW::Napalm, "Napalm"},
                                        {SW::MiniRockets, "MiniRockets"},
                                        {SW::ClusterBombs, "ClusterBombs"},
                                        {SW::MM30, "MM30"},
                                        {SW::SideWinder, "SideWinder"},
                                        {SW::Cloak, "Cloak"},
                                        {SW::ABomb, "ABomb"},
                                        {SW::Mine, "Mine"},
                                        {SW::GuidedBomb, "GuidedBomb"},
                                        {SW::Sraam, "Sraam"},
                                        {SW::Amraam, "Amraam"},
                                        {SW::MultiNapalm, "MultiNapalm"},
                                        {SW::Count, "Count"}}};

using PT = PowerupType;
// Several names also occur in SpecialWeapon under other numbers: Napalm is 5 here and 1 there.
// Convert by name or by an explicit mapping, not by a cast: SpecialWeapon::Sraam is 10, which is
// Mine in this enum.
constexpr Names<PT, 15> kPowerupType{{{PT::ExtraBomb, "ExtraBomb"},
                                      {PT::MachineGunAmmo, "MachineGunAmmo"},
                                      {PT::Hp, "Hp"},
                                      {PT::Star, "Star"},
                                      {PT::Rocket, "Rocket"},
                                      {PT::Napalm, "Napalm"},
                                      {PT::MiniRockets, "MiniRockets"},
                                      {PT::ClusterBombs, "ClusterBombs"},
                                      {PT::MM30, "MM30"},
                                      {PT::GuidedBomb, "GuidedBomb"},
                                      {PT::Mine, "Mine"},
                                      {PT::Amraam, "Amraam"},
                                      {PT::Sraam, "Sraam"},
                                      {PT::MultiNapalm, "MultiNapalm"},
                                      {PT::Count, "Count"}}};

using OT = ObjectType;
// None is a row too, so Parse returns None for "None" and not nullopt; a caller that wants a
// creatable kind has to check for it. The rows cover 0 to 24, hence 25. AAGun has a capital G
// here, unlike ObjectKind::AAgun, which belongs to another type.
constexpr Names<OT, 25> kObjectType{{{OT::None, "None"},
                                     {OT::Tank, "Tank"},
                                     {OT::BigTank, "BigTank"},
                                     {OT::Soldier, "Soldier"},
                                     {OT::Base, "Base"},
                                     {OT::Truck, "Truck"},
                                     {OT::Palm1, "Palm1"},
                                     {OT::Palm2, "Palm2"},
                                     {OT::Ship, "Ship"},
                                     {OT::Helicopter, "Helicopter"},
                                     {OT::Tree, "Tree"},
                                     {OT::EnemyFighter, "EnemyFighter"},
                                     {OT::MachineGunner, "MachineGunner"},
                                     {OT::BirdFlock, "BirdFlock"},
                                     {OT::BigHeli, "BigHeli"},
                                     {OT::House1, "House1"},
                                     {OT::House2, "House2"},
                                     {OT::House3, "House3"},
                                     {OT::Rebel, "Rebel"},
                                     {OT::AAGun, "AAGun"},
                                     {OT::DesertTank, "DesertTank"},
                                     {OT::BazookaRebel, "BazookaRebel"},
                                     {OT::Boat, "Boat"},
                                     {OT::DesertHeli, "DesertHeli"},
                                     {OT::Jeep, "Jeep"}}};

using OS = ObjectState;
constexpr Names<OS, 3> kObjectState{{{OS::Inactive, "Inactive"}, {OS::Moving, "Moving"}, {OS::Dead, "Dead"}}};

using RS = RotateState;
constexpr Names<RS, 4> kRotateState{
    {{RS::Straight, "Straight"}, {RS::Left, "Left"}, {RS::Right, "Right"}, {RS::TurnAround, "TurnAround"}}};

using MS = MineState;
constexpr Names<MS, 3> kMineState{{{MS::Falling, "Falling"}, {MS::Bouncing, "Bouncing"}, {MS::Trap, "Trap"}}};

using ET = ExplosionType;
// The rows read across, three to a line. They hold 19 explosion types and Count, so one more type
// changes N to 21 and is numbered before Count in the header.
constexpr Names<ET, 20> kExplosionType{
    {{ET::Normal, "Normal"}, {ET::Dirt, "Dirt"},           {ET::Big, "Big"},
     {ET::Tank, "Tank"},     {ET::SmallDirt, "SmallDirt"}, {ET::Small, "Small"},
     {ET::Water, "Water"},   {ET::Rocket, "Rocket"},       {ET::Debris, "Debris"},
     {ET::Tree, "Tree"},     {ET::Napalm, "Napalm"},       {ET::DirtSand, "DirtSand"},
     {ET::AA, "AA"},         {ET::MM30, "MM30"},           {ET::MiniRocket, "MiniRocket"},
     {ET::Bird, "Bird"},     {ET::Nuke, "Nuke"},           {ET::Fire, "Fire"},
     {ET::Mine, "Mine"},     {ET::Count, "Count"}}};

using CM = ControlMethod;
constexpr Names<CM, 8> kControlMethod{{{CM::TapToFly, "TapToFly"},
                                       {CM::Joystick, "Joystick"},
                                       {CM::InvisibleJoystick, "InvisibleJoystick"},
                                       {CM::TapAvoidCollision, "TapAvoidCollision"},
                                       {CM::LeftJoystick, "LeftJoystick"},
                                       {CM::MovingJoystick, "MovingJoystick"},
                                       {CM::GamePad, "GamePad"},
                                       {CM::Keyboard, "Keyboard"}}};

constexpr Names<Speed, 3> kSpeed{{{Speed::Slow, "Slow"}, {Speed::Medium, "Medium"}, {Speed::Fast, "Fast"}}};

using VT = VibrationType;
constexpr Names<VT, 4> kVibrationType{
    {{VT::None, "None"}, {VT::Light, "Light"}, {VT::Heavy, "Heavy"}, {VT::Crash, "Crash"}}};

using AN = AnimationType;
constexpr Names<AN, 4> kAnimationType{
    {{AN::Loop, "Loop"}, {AN::Forward, "Forward"}, {AN::Backward, "Backward"}, {AN::Pause, "Pause"}}};

using U = Upgrade;
// UnlockMiniRockets (5) and MiniRocketsUnlock (10) are two different members, and so are
// UnlockClusterBombs (6) and ClusterBombsUnlock (11). Both spellings need their rows, and swapping
// them would map a name to the wrong number.
constexpr Names<U, 12> kUpgrade{{{U::BombDamageLevel, "BombDamageLevel"},
                                 {U::MgDamageLevel, "MgDamageLevel"},
                                 {U::RocketDamageLevel, "RocketDamageLevel"},
                                 {U::ShieldLevel, "ShieldLevel"},
                                 {U::MagnetLevel, "MagnetLevel"},
                                 {U::UnlockMiniRockets, "UnlockMiniRockets"},
                                 {U::UnlockClusterBombs, "UnlockClusterBombs"},
                                 {U::RepairKitLevel, "RepairKitLevel"},
                                 {U::MiniRocketsLevel, "MiniRocketsLevel"},
                                 {U::ClusterBombsLevel, "ClusterBombsLevel"},
                                 {U::MiniRocketsUnlock, "MiniRocketsUnlock"},
                                 {U::ClusterBombsUnlock, "ClusterBombsUnlock"}}};

using PU = PilotUpgradeType;
// None is -1, which the search handles like any other value; a table indexed by value would need
// an offset. Seven rows cover -1 to 5.
constexpr Names<PU, 7> kPilotUpgradeType{{{PU::None, "None"},
                                          {PU::BombReload, "BombReload"},
                                          {PU::MgReload, "MgReload"},
                                          {PU::MgFire, "MgFire"},
                                          {PU::Speed, "Speed"},
                                          {PU::TurnSpeed, "TurnSpeed"},
                                          {PU::KillRepair, "KillRepair"}}};

constexpr Names<Mode, 2> kMode{{{Mode::Normal, "Normal"}, {Mode::ConfirmErase, "ConfirmErase"}}};

}  // namespace

// Generates the two public functions for one enum. ToString is an ordinary overload, while Parse
// is a full specialization, because its enum appears only in the return type and cannot be deduced
// from the argument. Type and table must belong together: if they do not, template deduction in
// NameOf fails and the build stops. The lines below carry no semicolon, since each expands to
// complete function definitions.
#define SORTIE_ENUM_NAMES(Type, table)                       \
    const char* ToString(Type v) {                           \
        return NameOf(table, v);                             \
    }                                                        \
    template <>                                              \
    std::optional<Type> Parse<Type>(std::string_view name) { \
        return ValueOf(table, name);                         \
    }

// One line for each enum declared in the header. Forgetting one is noticed only by the linker, and
// only if something calls the missing function.
SORTIE_ENUM_NAMES(GameState, kGameState)
SORTIE_ENUM_NAMES(GameMode, kGameMode)
SORTIE_ENUM_NAMES(Campaign, kCampaign)
SORTIE_ENUM_NAMES(GuiState, kGuiState)
SORTIE_ENUM_NAMES(PlayerState, kPlayerState)
SORTIE_ENUM_NAMES(LevelMode, kLevelMode)
SORTIE_ENUM_NAMES(LevelType, kLevelType)
SORTIE_ENUM_NAMES(AircraftType, kAircraftType)
SORTIE_ENUM_NAMES(SpecialWeapon, kSpecialWeapon)
SORTIE_ENUM_NAMES(PowerupType, kPowerupType)
SORTIE_ENUM_NAMES(ObjectType, kObjectType)
SORTIE_ENUM_NAMES(ObjectState, kObjectState)
SORTIE_ENUM_NAMES(RotateState, kRotateState)
SORTIE_ENUM_NAMES(MineState, kMineState)
SORTIE_ENUM_NAMES(ExplosionType, kExplosionType)
SORTIE_ENUM_NAMES(ControlMethod, kControlMethod)
SORTIE_ENUM_NAMES(Speed, kSpeed)
SORTIE_ENUM_NAMES(VibrationType, kVibrationType)
SORTIE_ENUM_NAMES(AnimationType, kAnimationType)
SORTIE_ENUM_NAMES(Upgrade, kUpgrade)
SORTIE_ENUM_NAMES(PilotUpgradeType, kPilotUpgradeType)
SORTIE_ENUM_NAMES(Mode, kMode)

#undef SORTIE_ENUM_NAMES

}  // namespace sortie
