/*
 * Defines the enums that the game's modules share and declares the conversions between a member
 * and its name. All of them are scoped enums over int32_t, so any 32-bit number can be cast to one
 * without undefined behaviour, yet the result may match no member; checking the range is up to the
 * code that reads such numbers. ToString and Parse are defined in Enums.cpp from one table for
 * each enum. Adding a member means a value here and a row there; adding an enum also means
 * declaring both functions.
 */
#pragma once
// The game's shared kinds and states. The values are fixed: several are stored in the save file,
// used as dictionary keys or as indexes into per-kind tables. A trailing `Count` is the number of
// kinds before it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace sortie {

// A zero-initialised GameState is Restart; NotStarted is 4 and has to be set explicitly.
enum class GameState : int32_t { Restart = 0, Playing = 1, LevelComplete = 2, Dead = 3, NotStarted = 4 };

enum class GameMode : int32_t { Endless = 0, Levels = 1 };

enum class Campaign : int32_t { Easy = 0, Normal = 1, DesertStrike = 2, DailyMission = 3 };

enum class GuiState : int32_t {
    Main = 0,
    Aircraft = 1,
    Upgrade = 2,
    LevelSelect = 3,
    CampaignSelect = 4,
    GoldAdNotify = 5,
    Credits = 6,
    SignIn = 7,
    AircraftInGame = 8,
    // 9 is unused, so the values are not contiguous: an array indexed by GuiState needs 11 slots,
    // and a loop from 0 to 10 meets one value that is no member.
    OldVersion = 10,
};

enum class PlayerState : int32_t { Moving = 0, Falling = 1, Dead = 2, EndLevel = 3, NoGame = 4, Static = 5 };

enum class LevelMode : int32_t {
    HitAndRun = 0,
    EliminateEverything = 1,
    Boss = 2,
    DestroyBases = 3,
    EscortJeep = 4,
};

enum class LevelType : int32_t {
    Stone = 0,
    Sand = 1,
    Road = 2,
    DesertHills = 3,
    DesertWater = 4,
    DesertTown = 5,
};

enum class AircraftType : int32_t {
    F35 = 0,
    F16 = 1,
    B52 = 2,
    T50 = 3,
    A10 = 4,
    F22 = 5,
    B2 = 6,
    Harrier = 7,
    F18 = 8,
    F4 = 9,
    SU35 = 10,
    EURO = 11,
};

enum class SpecialWeapon : int32_t {
    Rocket = 0,
    Napalm = 1,
    MiniRockets = 2,
    ClusterBombs = 3,
    MM30 = 4,
    SideWinder = 5,
    Cloak = 6,
    ABomb = 7,
    Mine = 8,
    GuidedBomb = 9,
    Sraam = 10,
    Amraam = 11,
    MultiNapalm = 12,
    // A new weapon takes 13 and Count becomes 14. Inserting one further up would shift the numbers
    // after it and change what stored values mean.
    Count = 13,
};

enum class PowerupType : int32_t {
    ExtraBomb = 0,
    MachineGunAmmo = 1,
    Hp = 2,
    Star = 3,
    Rocket = 4,
    Napalm = 5,
    MiniRockets = 6,
    ClusterBombs = 7,
    MM30 = 8,
    GuidedBomb = 9,
    Mine = 10,
    Amraam = 11,
    Sraam = 12,
    MultiNapalm = 13,
    Count = 14,
};

// None is not a creatable kind; templates exist for 1 to 24.
enum class ObjectType : int32_t {
    None = 0,
    Tank = 1,
    BigTank = 2,
    Soldier = 3,
    Base = 4,
    Truck = 5,
    Palm1 = 6,
    Palm2 = 7,
    Ship = 8,
    Helicopter = 9,
    Tree = 10,
    EnemyFighter = 11,
    MachineGunner = 12,
    BirdFlock = 13,
    BigHeli = 14,
    House1 = 15,
    House2 = 16,
    House3 = 17,
    Rebel = 18,
    AAGun = 19,
    DesertTank = 20,
    BazookaRebel = 21,
    Boat = 22,
    DesertHeli = 23,
    Jeep = 24,
};

// Dead does not mean gone: combat still receives a Dead aircraft, the falling wreck, and removes
// it on that call. It also pays score only for objects that are not Dead yet.
enum class ObjectState : int32_t { Inactive = 0, Moving = 1, Dead = 2 };

enum class RotateState : int32_t { Straight = 0, Left = 1, Right = 2, TurnAround = 3 };

enum class MineState : int32_t { Falling = 0, Bouncing = 1, Trap = 2 };

enum class ExplosionType : int32_t {
    Normal = 0,
    Dirt = 1,
    Big = 2,
    Tank = 3,
    SmallDirt = 4,
    Small = 5,
    Water = 6,
    Rocket = 7,
    Debris = 8,
    Tree = 9,
    Napalm = 10,
    DirtSand = 11,
    AA = 12,
    MM30 = 13,
    MiniRocket = 14,
    Bird = 15,
    Nuke = 16,
    Fire = 17,
    Mine = 18,
    // The compiler accepts Count wherever an ExplosionType is expected, but a table of this size
    // has no entry for it: the last valid index is 18.
    Count = 19,
};

enum class ControlMethod : int32_t {
    TapToFly = 0,
    Joystick = 1,
    InvisibleJoystick = 2,
    TapAvoidCollision = 3,
    LeftJoystick = 4,
    MovingJoystick = 5,
    GamePad = 6,
    Keyboard = 7,
};

enum class Speed : int32_t { Slow = 0, Medium = 1, Fast = 2 };

enum class VibrationType : int32_t { None = 0, Light = 1, Heavy = 2, Crash = 3 };

enum class AnimationType : int32_t { Loop = 0, Forward = 1, Backward = 2, Pause = 3 };

enum class Upgrade : int32_t {
    BombDamageLevel = 0,
    MgDamageLevel = 1,
    RocketDamageLevel = 2,
    ShieldLevel = 3,
    MagnetLevel = 4,
    UnlockMiniRockets = 5,
    UnlockClusterBombs = 6,
    RepairKitLevel = 7,
    MiniRocketsLevel = 8,
    ClusterBombsLevel = 9,
    MiniRocketsUnlock = 10,
    ClusterBombsUnlock = 11,
};

// An empty perk slot is stored as None (-1).
enum class PilotUpgradeType : int32_t {
    // Since BombReload is 0, a zero-initialised slot would hold a perk; an empty one has to be set
    // to None. Test for None before using the value as an index.
    None = -1,
    BombReload = 0,
    MgReload = 1,
    MgFire = 2,
    Speed = 3,
    TurnSpeed = 4,
    KillRepair = 5,
};

// The settings screen's mode.
enum class Mode : int32_t { Normal = 0, ConfirmErase = 1 };

// Member name of a value, for logs and the command-line tool; "" for a value that is no member
// (a number read from a file, say).
const char* ToString(GameState v);
// The enum's type selects the overload. A plain number does not convert to a scoped enum, so it
// needs a cast first: ToString(static_cast<Campaign>(2)) gives "DesertStrike".
const char* ToString(GameMode v);
const char* ToString(Campaign v);
const char* ToString(GuiState v);
const char* ToString(PlayerState v);
const char* ToString(LevelMode v);
const char* ToString(LevelType v);
const char* ToString(AircraftType v);
const char* ToString(SpecialWeapon v);
const char* ToString(PowerupType v);
const char* ToString(ObjectType v);
const char* ToString(ObjectState v);
const char* ToString(RotateState v);
const char* ToString(MineState v);
const char* ToString(ExplosionType v);
const char* ToString(ControlMethod v);
const char* ToString(Speed v);
const char* ToString(VibrationType v);
const char* ToString(AnimationType v);
const char* ToString(Upgrade v);
const char* ToString(PilotUpgradeType v);
const char* ToString(Mode v);

// The member with exactly this name (case-sensitive), or nullopt: Parse<Campaign>("Easy").
template <class E>
std::optional<E> Parse(std::string_view name);

// The general template has no definition here, so Parse for an unlisted type compiles but fails to
// link. The specializations are declared in the header because a file that calls one must see it
// before the first use. The enum has to be named in the call, as the argument does not reveal it.
template <>
std::optional<GameState> Parse<GameState>(std::string_view name);
template <>
std::optional<GameMode> Parse<GameMode>(std::string_view name);
template <>
std::optional<Campaign> Parse<Campaign>(std::string_view name);
template <>
std::optional<GuiState> Parse<GuiState>(std::string_view name);
template <>
std::optional<PlayerState> Parse<PlayerState>(std::string_view name);
template <>
std::optional<LevelMode> Parse<LevelMode>(std::string_view name);
template <>
std::optional<LevelType> Parse<LevelType>(std::string_view name);
template <>
std::optional<AircraftType> Parse<AircraftType>(std::string_view name);
template <>
std::optional<SpecialWeapon> Parse<SpecialWeapon>(std::string_view name);
template <>
std::optional<PowerupType> Parse<PowerupType>(std::string_view name);
template <>
std::optional<ObjectType> Parse<ObjectType>(std::string_view name);
template <>
std::optional<ObjectState> Parse<ObjectState>(std::string_view name);
template <>
std::optional<RotateState> Parse<RotateState>(std::string_view name);
template <>
std::optional<MineState> Parse<MineState>(std::string_view name);
template <>
std::optional<ExplosionType> Parse<ExplosionType>(std::string_view name);
template <>
std::optional<ControlMethod> Parse<ControlMethod>(std::string_view name);
template <>
std::optional<Speed> Parse<Speed>(std::string_view name);
template <>
std::optional<VibrationType> Parse<VibrationType>(std::string_view name);
template <>
std::optional<AnimationType> Parse<AnimationType>(std::string_view name);
template <>
std::optional<Upgrade> Parse<Upgrade>(std::string_view name);
template <>
std::optional<PilotUpgradeType> Parse<PilotUpgradeType>(std::string_view name);
template <>
std::optional<Mode> Parse<Mode>(std::string_view name);

}  // namespace sortie
