/*
 * Turns each value list into a scoped enumeration and a matching name table, by passing the list
 * to MILL_ENUM, which expands it once for the values and once for the table. ToString and
 * RegisterEnum read that table, so a value added to a list gets its name with no further edit.
 * IsDropZone and kCountedItemTypes do not follow the lists: a new container or item kind has to be
 * added there by hand if it belongs.
 */
#pragma once
// The game's kinds, one list each (see EnumTable.h). Numbers are fixed (content holds them) and names reach
// save keys, so both stay as they are.
#include "common/EnumTable.h"

// clang-format off

#define MILL_ITEM_TYPE_VALUES(X) \
    X(None, 0) \
    X(Log, 1) \
    X(Board, 2) \
    X(NudeLog, 3) \
    X(BoardPart, 4) \
    X(Trash, 5) \
    X(Money, 6) \
    X(Paper, 7)
// X(Log, 1) becomes the value Log = 1 and the table entry {"Log", 1}, so ToString(ItemType::Log)
// gives "Log", while a number with no entry, such as 9, gives an empty string. Each line of a list
// but the last ends in a backslash; a value appended after Paper needs one on Paper's line too.
MILL_ENUM(ItemType, MILL_ITEM_TYPE_VALUES)

#define MILL_CONTAINER_TYPE_VALUES(X) \
    X(Player, 0) \
    X(Money, 1) \
    X(Production_Logs, 2) \
    X(Production_Saw, 3) \
    X(Production_Trash, 4) \
    X(Draw_Boards, 5) \
    X(Draw_Saw, 6) \
    X(Draw_Logs, 7) \
    X(Draw_Trash, 8) \
    X(AI, 9) \
    X(Helper, 10) \
    X(Production_Paper, 11) \
    X(Draw_Paper, 12)
MILL_ENUM(ContainerType, MILL_CONTAINER_TYPE_VALUES)

// A machine's or shelf's drop zone, as opposed to piles, money piles and carried loads.
inline bool IsDropZone(ContainerType type) {
    // The drop zones are named one by one because their numbers are not one run: 5 to 8 and then
    // 12, with AI, Helper and Production_Paper in between.
    switch (type) {
        case ContainerType::Draw_Boards:
        case ContainerType::Draw_Saw:
        case ContainerType::Draw_Logs:
        case ContainerType::Draw_Trash:
        case ContainerType::Draw_Paper:
            return true;
        // A container type added later lands here and counts as no drop zone until it gets a case
        // above; because of this default, the compiler will not point out the omission.
        default:
            return false;
    }
}

// New points go at the end with the next free number, 14: renumbering to fit one in the middle
// would make a stored 4 mean something other than ProductionPoint.
#define MILL_POINT_TYPE_VALUES(X) \
    X(None, 0) \
    X(SpawnPoint, 1) \
    X(CashRegister, 2) \
    X(CashQueue, 3) \
    X(ProductionPoint, 4) \
    X(ProductionQueue, 5) \
    X(ProductionEndPoint, 6) \
    X(ExitPoint, 7) \
    X(CarSpawnPoint, 8) \
    X(CarActionPoint, 9) \
    X(CarQueue, 10) \
    X(CarExitPoint, 11) \
    X(ClaimPoint, 12) \
    X(DrawPoint, 13)
// The enumeration is scoped, so None here does not clash with ItemType's None, and a value needs a
// cast to be used as a number.
MILL_ENUM(PointType, MILL_POINT_TYPE_VALUES)

#define MILL_PRODUCTION_TYPE_VALUES(X) \
    X(Conveyour, 0) \
    X(Pilorama, 1) \
    X(Kassa, 2) \
    X(Cleaning, 3) \
    X(PaperCrafting, 4) \
    X(CarCashRegister, 5)
MILL_ENUM(ProductionType, MILL_PRODUCTION_TYPE_VALUES)

#define MILL_CHARACTER_TYPE_VALUES(X) \
    X(Customer, 0) \
    X(Helper, 1) \
    X(Car, 2) \
    X(Special, 3)
MILL_ENUM(CharacterType, MILL_CHARACTER_TYPE_VALUES)

#define MILL_CHARACTER_STATE_VALUES(X) \
    X(Idle, 0) \
    X(Moving, 1) \
    X(Running, 2)
MILL_ENUM(CharacterState, MILL_CHARACTER_STATE_VALUES)

#define MILL_HELPER_STATE_VALUES(X) \
    X(Waiting, 0) \
    X(Working, 1)
MILL_ENUM(HelperState, MILL_HELPER_STATE_VALUES)

#define MILL_UPGRADE_TYPE_VALUES(X) \
    X(ProductionSpeed, 0) \
    X(ProductionCapacity, 1) \
    X(PlayerCapacity, 2) \
    X(PlayerSpeed, 3) \
    X(Income, 4) \
    X(HelperSpeed, 5) \
    X(HelperCapacity, 6) \
    X(HelpersCount, 7)
MILL_ENUM(UpgradeType, MILL_UPGRADE_TYPE_VALUES)

#define MILL_CURRENCY_TYPE_VALUES(X) \
    X(Soft, 0) \
    X(Hard, 1)
MILL_ENUM(CurrencyType, MILL_CURRENCY_TYPE_VALUES)

#define MILL_GAME_SOUND_TYPE_VALUES(X) \
    X(None, 0) \
    X(MoneyDraw, 1) \
    X(ButtonClick, 2) \
    X(Window, 3) \
    X(MoneyPick, 4) \
    X(ItemEquip, 5) \
    X(PickUp, 6) \
    X(Upgrade, 7) \
    X(Steps, 8) \
    X(CarSignal, 9) \
    X(Saw, 10) \
    X(TreeHit, 11) \
    X(Conveyor, 12) \
    X(Buy, 13) \
    X(DogWalk, 14) \
    X(DogLaugh, 15) \
    X(BaranBee, 16) \
    X(HappySeller, 17)
MILL_ENUM(GameSoundType, MILL_GAME_SOUND_TYPE_VALUES)

#define MILL_U_I_TARGET_TYPE_VALUES(X) \
    X(none, 0) \
    X(Money, 1) \
    X(Stars, 2)
MILL_ENUM(UITargetType, MILL_U_I_TARGET_TYPE_VALUES)

#define MILL_BOOST_TYPE_VALUES(X) \
    X(SpeedUp, 0) \
    X(Money, 1)
MILL_ENUM(BoostType, MILL_BOOST_TYPE_VALUES)

#define MILL_UPGRADE_WINDOW_TYPE_VALUES(X) \
    X(None, 0) \
    X(Player, 1) \
    X(Room1, 2) \
    X(Room2, 3) \
    X(Room3, 4) \
    X(Workers, 5) \
    X(Assistants, 6) \
    X(Mechanics, 7) \
    X(Weapon, 8)
MILL_ENUM(UpgradeWindowType, MILL_UPGRADE_WINDOW_TYPE_VALUES)

#define MILL_MAP_BUTTON_TYPE_VALUES(X) \
    X(Open, 0) \
    X(Close, 1)
MILL_ENUM(MapButtonType, MILL_MAP_BUTTON_TYPE_VALUES)

#define MILL_TYPE_OF_EVENT_VALUES(X) \
    X(Start, 0) \
    X(Complete, 1) \
    X(Restart, 2) \
    X(Fail, 3)
MILL_ENUM(TypeOfEvent, MILL_TYPE_OF_EVENT_VALUES)

#define MILL_TYPE_OF_BUTTON_VALUES(X) \
    X(Restart, 0) \
    X(Fail, 1) \
    X(Next, 2) \
    X(Start, 3)
MILL_ENUM(TypeOfButton, MILL_TYPE_OF_BUTTON_VALUES)

// clang-format on

// Every kind that a container keeps a count record for, in ascending order: Log first, Paper last.
inline constexpr ItemType kCountedItemTypes[] = {ItemType::Log,       ItemType::Board, ItemType::NudeLog,
                                                 ItemType::BoardPart, ItemType::Trash, ItemType::Money,
                                                 ItemType::Paper};

// Makes the names known to content loading (by name or number).
void RegisterGameEnums();
