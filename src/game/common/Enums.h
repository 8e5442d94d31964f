#pragma once
// The game's kinds. Numbers are fixed (content holds them) and names reach save keys, so both stay as they
// are.
#include <cstdint>

enum class ItemType : std::int32_t {
    None = 0,
    Log = 1,
    Board = 2,
    NudeLog = 3,
    BoardPart = 4,
    Trash = 5,
    Money = 6,
    Paper = 7
};

enum class ContainerType : std::int32_t {
    Player = 0,
    Money = 1,
    Production_Logs = 2,
    Production_Saw = 3,
    Production_Trash = 4,
    Draw_Boards = 5,
    Draw_Saw = 6,
    Draw_Logs = 7,
    Draw_Trash = 8,
    AI = 9,
    Helper = 10,
    Production_Paper = 11,
    Draw_Paper = 12,
};

enum class PointType : std::int32_t {
    None = 0,
    SpawnPoint = 1,
    CashRegister = 2,
    CashQueue = 3,
    ProductionPoint = 4,
    ProductionQueue = 5,
    ProductionEndPoint = 6,
    ExitPoint = 7,
    CarSpawnPoint = 8,
    CarActionPoint = 9,
    CarQueue = 10,
    CarExitPoint = 11,
    ClaimPoint = 12,
    DrawPoint = 13,
};

enum class ProductionType : std::int32_t {
    Conveyour = 0,
    Pilorama = 1,
    Kassa = 2,
    Cleaning = 3,
    PaperCrafting = 4,
    CarCashRegister = 5
};

enum class CharacterType : std::int32_t { Customer = 0, Helper = 1, Car = 2, Special = 3 };

enum class CharacterState : std::int32_t { Idle = 0, Moving = 1, Running = 2 };

enum class HelperState : std::int32_t { Waiting = 0, Working = 1 };

enum class UpgradeType : std::int32_t {
    ProductionSpeed = 0,
    ProductionCapacity = 1,
    PlayerCapacity = 2,
    PlayerSpeed = 3,
    Income = 4,
    HelperSpeed = 5,
    HelperCapacity = 6,
    HelpersCount = 7,
};

enum class CurrencyType : std::int32_t { Soft = 0, Hard = 1 };

enum class GameSoundType : std::int32_t {
    None = 0,
    MoneyDraw = 1,
    ButtonClick = 2,
    Window = 3,
    MoneyPick = 4,
    ItemEquip = 5,
    PickUp = 6,
    Upgrade = 7,
    Steps = 8,
    CarSignal = 9,
    Saw = 10,
    TreeHit = 11,
    Conveyor = 12,
    Buy = 13,
    DogWalk = 14,
    DogLaugh = 15,
    BaranBee = 16,
    HappySeller = 17,
};

enum class UITargetType : std::int32_t { none = 0, Money = 1, Stars = 2 };

enum class BoostType : std::int32_t { SpeedUp = 0, Money = 1 };

enum class UpgradeWindowType : std::int32_t {
    None = 0,
    Player = 1,
    Room1 = 2,
    Room2 = 3,
    Room3 = 4,
    Workers = 5,
    Assistants = 6,
    Mechanics = 7,
    Weapon = 8,
};

enum class MapButtonType : std::int32_t { Open = 0, Close = 1 };

enum class TypeOfEvent : std::int32_t { Start = 0, Complete = 1, Restart = 2, Fail = 3 };

enum class TypeOfButton : std::int32_t { Restart = 0, Fail = 1, Next = 2, Start = 3 };

// Value names exactly as they appear in save keys and content ("Production_Logs", "Soft", ...).
const char* ToString(ItemType v);
const char* ToString(ContainerType v);
const char* ToString(PointType v);
const char* ToString(ProductionType v);
const char* ToString(CharacterType v);
const char* ToString(CharacterState v);
const char* ToString(HelperState v);
const char* ToString(UpgradeType v);
const char* ToString(CurrencyType v);
const char* ToString(GameSoundType v);
const char* ToString(UITargetType v);
const char* ToString(BoostType v);
const char* ToString(UpgradeWindowType v);
const char* ToString(MapButtonType v);
const char* ToString(TypeOfEvent v);
const char* ToString(TypeOfButton v);

// Every kind that a container keeps a count record for, in ascending order: Log first, Paper last.
inline constexpr ItemType kCountedItemTypes[] = {ItemType::Log,       ItemType::Board, ItemType::NudeLog,
                                                 ItemType::BoardPart, ItemType::Trash, ItemType::Money,
                                                 ItemType::Paper};

// Makes the names known to content loading (by name or number).
void RegisterGameEnums();
