// The game's shared enumerations. Their integer values are stored in data assets and save files,
// so every value (gaps included) is part of the data format.
#pragma once

#include <cstdint>

// The game lives in hs::game, beside the engine's hs namespace, so that game names such as
// AudioManager or Time-related enums never collide with engine types.
namespace hs::game {

enum class TileType : int32_t {
    None = 0,
    Ground = 1,
    Sea = 2,
    Hill = 3,
    BrokenGround = 4,
    Gold = 5,
    Crystal = 6,
    Spawner = 7
};

enum class TimeState : int32_t { Morning = 0, Afternoon = 1, Evening = 2, None = 3 };

enum class LevelState : int32_t { None = 0, Preparation = 1, Fight = 2, Win = 3, Lose = 4 };

enum class Difficulty : int32_t { None = -1, Normal = 0, Hard = 1, Expert = 2, Impossible = 3 };

enum class GameMode : int32_t { Classic = 0, LockTower = 1 };

enum class TowerActiveState : int32_t { SearchTarget = 0, Attack = 1, Cooldown = 2, Death = 3 };

enum class BulletState : int32_t { Flying = 0, Death = 1 };

enum class EnemyState : int32_t { Moving = 0, Death = 1 };

enum class TowerRepackType : int32_t { None = 0, Repack1 = 1, Repack2 = 2, Repack3 = 3 };

enum class TowerDamageType : int32_t {
    None = 0,
    EnemyBody = 1,
    EnemyBullet = 2,
    EnemyExplose = 3,
    Eletric = 4,
    SelfDamage = 5,
    Heal = 6,
    ReviveHeal = 7,
    StateHeal = 8,
    StateDamage = 9,
};

enum class NormalElementType : int32_t {
    MaxHealth = 0,
    AttackPower = 1,
    AttackTime = 2,
    AttackRange = 3,
    ComboCount = 4,
    ComboTime = 5,
    BulletNumber = 6,
    BulletIntervalAngle = 7,
    BulletSpeed = 8,
    PenetrationTimes = 9,
    BounceTimes = 10,
};

enum class SpecialElementType : int32_t {
    HealthRecover = 0,
    HealPower = 1,
    MoneyProduction = 2,
    RockProduction = 3,
    ShrapnelNumber = 4,
    ExplotionRadio = 5,
    FreezeTime = 6,
    BurnTime = 7,
    ProduceTime = 8,
    MaxCharge = 9,
};

enum class AudioType : int32_t { BGM = 0, BGS = 1, UI = 2, SE = 3, ME = 4 };

// No value 0: a body type is always one of the four sizes.
enum class EnemyBodyType : int32_t { Small = 1, Normal = 2, Large = 3, Boss = 4 };

// 5 is unused: data that stores it names no buff.
enum class BuffType : int32_t {
    None = 0,
    SunTowerMaxLevel = 1,
    Eclipse = 2,
    Cloudy = 3,
    PolarNight = 4,
    MoneyCostRate = 6,
    RockCostRate = 7,
    TowerCDRate = 8,
    Snowy = 9,
    GainMoney = 10,
    GainRock = 11,
    HideTimeScaleButton = 12,
    HideTimePanel = 13,
    Windy = 14,
    Storm = 15,
    SelectTower = 16,
    MoveLeftBounder = 17,
    MoveUpBounder = 18,
    MoveRightBounder = 19,
    MoveDownBounder = 20,
    Heatwave = 21,
};

enum class DisplayMode : int32_t { Window = 0, FullScreen = 1 };

enum class Items : int32_t {
    None = 0,
    CardSlot_7 = 1,
    CardSlot_8 = 2,
    CardSlot_9 = 3,
    CardSlot_10 = 4,
    CardSlot_11 = 5,
    CardSlot_12 = 6
};

enum class ExtraLevelBuffs : int32_t {
    None = 0,
    CardLock = 1,
    StandUp = 2,
    MapRepack = 3,
    GridDecrease = 4,
    LargeEnemy = 5,
    LargestEnemy = 6,
    PolarNight = 7,
};

enum class CameraState : int32_t { Free = 0, Locked = 1 };

enum class MouseMovementMode : int32_t { RightButton = 0, LeftButton = 1, AllButton = 2 };

enum class BounderDir : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

enum class Rewards : int32_t { None = 0, Tower = 1, Item = 2 };

enum class LevelType : int32_t { Compagin = 0, Branch = 1, Bouns = 2 };

// Names of the members, for logs, event lines and tools ("" for a value no member has).
const char* ToString(TimeState v);
const char* ToString(LevelState v);
const char* ToString(Difficulty v);
const char* ToString(GameMode v);
const char* ToString(AudioType v);
const char* ToString(BuffType v);
const char* ToString(Items v);
// True when the stored value names a member (BuffType 5, for one, does not).
bool IsKnownBuffType(int32_t value);
// "Normal", "Hard", "Expert", "Impossible" (exact case) to the value; false for anything else.
bool ParseDifficulty(const char* text, Difficulty& out);

} // namespace hs::game
