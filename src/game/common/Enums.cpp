#include "common/Enums.h"

#include "platform/core/TypeRegistry.h"

const char* ToString(ItemType v) {
    switch (v) {
        case ItemType::None:
            return "None";
        case ItemType::Log:
            return "Log";
        case ItemType::Board:
            return "Board";
        case ItemType::NudeLog:
            return "NudeLog";
        case ItemType::BoardPart:
            return "BoardPart";
        case ItemType::Trash:
            return "Trash";
        case ItemType::Money:
            return "Money";
        case ItemType::Paper:
            return "Paper";
    }
    return "";
}

const char* ToString(ContainerType v) {
    switch (v) {
        case ContainerType::Player:
            return "Player";
        case ContainerType::Money:
            return "Money";
        case ContainerType::Production_Logs:
            return "Production_Logs";
        case ContainerType::Production_Saw:
            return "Production_Saw";
        case ContainerType::Production_Trash:
            return "Production_Trash";
        case ContainerType::Draw_Boards:
            return "Draw_Boards";
        case ContainerType::Draw_Saw:
            return "Draw_Saw";
        case ContainerType::Draw_Logs:
            return "Draw_Logs";
        case ContainerType::Draw_Trash:
            return "Draw_Trash";
        case ContainerType::AI:
            return "AI";
        case ContainerType::Helper:
            return "Helper";
        case ContainerType::Production_Paper:
            return "Production_Paper";
        case ContainerType::Draw_Paper:
            return "Draw_Paper";
    }
    return "";
}

const char* ToString(PointType v) {
    switch (v) {
        case PointType::None:
            return "None";
        case PointType::SpawnPoint:
            return "SpawnPoint";
        case PointType::CashRegister:
            return "CashRegister";
        case PointType::CashQueue:
            return "CashQueue";
        case PointType::ProductionPoint:
            return "ProductionPoint";
        case PointType::ProductionQueue:
            return "ProductionQueue";
        case PointType::ProductionEndPoint:
            return "ProductionEndPoint";
        case PointType::ExitPoint:
            return "ExitPoint";
        case PointType::CarSpawnPoint:
            return "CarSpawnPoint";
        case PointType::CarActionPoint:
            return "CarActionPoint";
        case PointType::CarQueue:
            return "CarQueue";
        case PointType::CarExitPoint:
            return "CarExitPoint";
        case PointType::ClaimPoint:
            return "ClaimPoint";
        case PointType::DrawPoint:
            return "DrawPoint";
    }
    return "";
}

const char* ToString(ProductionType v) {
    switch (v) {
        case ProductionType::Conveyour:
            return "Conveyour";
        case ProductionType::Pilorama:
            return "Pilorama";
        case ProductionType::Kassa:
            return "Kassa";
        case ProductionType::Cleaning:
            return "Cleaning";
        case ProductionType::PaperCrafting:
            return "PaperCrafting";
        case ProductionType::CarCashRegister:
            return "CarCashRegister";
    }
    return "";
}

const char* ToString(CharacterType v) {
    switch (v) {
        case CharacterType::Customer:
            return "Customer";
        case CharacterType::Helper:
            return "Helper";
        case CharacterType::Car:
            return "Car";
        case CharacterType::Special:
            return "Special";
    }
    return "";
}

const char* ToString(CharacterState v) {
    switch (v) {
        case CharacterState::Idle:
            return "Idle";
        case CharacterState::Moving:
            return "Moving";
        case CharacterState::Running:
            return "Running";
    }
    return "";
}

const char* ToString(HelperState v) {
    switch (v) {
        case HelperState::Waiting:
            return "Waiting";
        case HelperState::Working:
            return "Working";
    }
    return "";
}

const char* ToString(UpgradeType v) {
    switch (v) {
        case UpgradeType::ProductionSpeed:
            return "ProductionSpeed";
        case UpgradeType::ProductionCapacity:
            return "ProductionCapacity";
        case UpgradeType::PlayerCapacity:
            return "PlayerCapacity";
        case UpgradeType::PlayerSpeed:
            return "PlayerSpeed";
        case UpgradeType::Income:
            return "Income";
        case UpgradeType::HelperSpeed:
            return "HelperSpeed";
        case UpgradeType::HelperCapacity:
            return "HelperCapacity";
        case UpgradeType::HelpersCount:
            return "HelpersCount";
    }
    return "";
}

const char* ToString(CurrencyType v) {
    switch (v) {
        case CurrencyType::Soft:
            return "Soft";
        case CurrencyType::Hard:
            return "Hard";
    }
    return "";
}

const char* ToString(GameSoundType v) {
    switch (v) {
        case GameSoundType::None:
            return "None";
        case GameSoundType::MoneyDraw:
            return "MoneyDraw";
        case GameSoundType::ButtonClick:
            return "ButtonClick";
        case GameSoundType::Window:
            return "Window";
        case GameSoundType::MoneyPick:
            return "MoneyPick";
        case GameSoundType::ItemEquip:
            return "ItemEquip";
        case GameSoundType::PickUp:
            return "PickUp";
        case GameSoundType::Upgrade:
            return "Upgrade";
        case GameSoundType::Steps:
            return "Steps";
        case GameSoundType::CarSignal:
            return "CarSignal";
        case GameSoundType::Saw:
            return "Saw";
        case GameSoundType::TreeHit:
            return "TreeHit";
        case GameSoundType::Conveyor:
            return "Conveyor";
        case GameSoundType::Buy:
            return "Buy";
        case GameSoundType::DogWalk:
            return "DogWalk";
        case GameSoundType::DogLaugh:
            return "DogLaugh";
        case GameSoundType::BaranBee:
            return "BaranBee";
        case GameSoundType::HappySeller:
            return "HappySeller";
    }
    return "";
}

const char* ToString(UITargetType v) {
    switch (v) {
        case UITargetType::none:
            return "none";
        case UITargetType::Money:
            return "Money";
        case UITargetType::Stars:
            return "Stars";
    }
    return "";
}

const char* ToString(BoostType v) {
    switch (v) {
        case BoostType::SpeedUp:
            return "SpeedUp";
        case BoostType::Money:
            return "Money";
    }
    return "";
}

const char* ToString(UpgradeWindowType v) {
    switch (v) {
        case UpgradeWindowType::None:
            return "None";
        case UpgradeWindowType::Player:
            return "Player";
        case UpgradeWindowType::Room1:
            return "Room1";
        case UpgradeWindowType::Room2:
            return "Room2";
        case UpgradeWindowType::Room3:
            return "Room3";
        case UpgradeWindowType::Workers:
            return "Workers";
        case UpgradeWindowType::Assistants:
            return "Assistants";
        case UpgradeWindowType::Mechanics:
            return "Mechanics";
        case UpgradeWindowType::Weapon:
            return "Weapon";
    }
    return "";
}

const char* ToString(MapButtonType v) {
    switch (v) {
        case MapButtonType::Open:
            return "Open";
        case MapButtonType::Close:
            return "Close";
    }
    return "";
}

const char* ToString(TypeOfEvent v) {
    switch (v) {
        case TypeOfEvent::Start:
            return "Start";
        case TypeOfEvent::Complete:
            return "Complete";
        case TypeOfEvent::Restart:
            return "Restart";
        case TypeOfEvent::Fail:
            return "Fail";
    }
    return "";
}

const char* ToString(TypeOfButton v) {
    switch (v) {
        case TypeOfButton::Restart:
            return "Restart";
        case TypeOfButton::Fail:
            return "Fail";
        case TypeOfButton::Next:
            return "Next";
        case TypeOfButton::Start:
            return "Start";
    }
    return "";
}

void RegisterGameEnums() {
    eng::Enums::Register<ItemType>("ItemType", {{"None", 0},
                                                {"Log", 1},
                                                {"Board", 2},
                                                {"NudeLog", 3},
                                                {"BoardPart", 4},
                                                {"Trash", 5},
                                                {"Money", 6},
                                                {"Paper", 7}});
    eng::Enums::Register<ContainerType>("ContainerType", {{"Player", 0},
                                                          {"Money", 1},
                                                          {"Production_Logs", 2},
                                                          {"Production_Saw", 3},
                                                          {"Production_Trash", 4},
                                                          {"Draw_Boards", 5},
                                                          {"Draw_Saw", 6},
                                                          {"Draw_Logs", 7},
                                                          {"Draw_Trash", 8},
                                                          {"AI", 9},
                                                          {"Helper", 10},
                                                          {"Production_Paper", 11},
                                                          {"Draw_Paper", 12}});
    eng::Enums::Register<PointType>("PointType", {{"None", 0},
                                                  {"SpawnPoint", 1},
                                                  {"CashRegister", 2},
                                                  {"CashQueue", 3},
                                                  {"ProductionPoint", 4},
                                                  {"ProductionQueue", 5},
                                                  {"ProductionEndPoint", 6},
                                                  {"ExitPoint", 7},
                                                  {"CarSpawnPoint", 8},
                                                  {"CarActionPoint", 9},
                                                  {"CarQueue", 10},
                                                  {"CarExitPoint", 11},
                                                  {"ClaimPoint", 12},
                                                  {"DrawPoint", 13}});
    eng::Enums::Register<ProductionType>("ProductionType", {{"Conveyour", 0},
                                                            {"Pilorama", 1},
                                                            {"Kassa", 2},
                                                            {"Cleaning", 3},
                                                            {"PaperCrafting", 4},
                                                            {"CarCashRegister", 5}});
    eng::Enums::Register<CharacterType>("CharacterType",
                                        {{"Customer", 0}, {"Helper", 1}, {"Car", 2}, {"Special", 3}});
    eng::Enums::Register<CharacterState>("CharacterState", {{"Idle", 0}, {"Moving", 1}, {"Running", 2}});
    eng::Enums::Register<HelperState>("HelperState", {{"Waiting", 0}, {"Working", 1}});
    eng::Enums::Register<UpgradeType>("UpgradeType", {{"ProductionSpeed", 0},
                                                      {"ProductionCapacity", 1},
                                                      {"PlayerCapacity", 2},
                                                      {"PlayerSpeed", 3},
                                                      {"Income", 4},
                                                      {"HelperSpeed", 5},
                                                      {"HelperCapacity", 6},
                                                      {"HelpersCount", 7}});
    eng::Enums::Register<CurrencyType>("CurrencyType", {{"Soft", 0}, {"Hard", 1}});
    eng::Enums::Register<GameSoundType>("GameSoundType", {{"None", 0},
                                                          {"MoneyDraw", 1},
                                                          {"ButtonClick", 2},
                                                          {"Window", 3},
                                                          {"MoneyPick", 4},
                                                          {"ItemEquip", 5},
                                                          {"PickUp", 6},
                                                          {"Upgrade", 7},
                                                          {"Steps", 8},
                                                          {"CarSignal", 9},
                                                          {"Saw", 10},
                                                          {"TreeHit", 11},
                                                          {"Conveyor", 12},
                                                          {"Buy", 13},
                                                          {"DogWalk", 14},
                                                          {"DogLaugh", 15},
                                                          {"BaranBee", 16},
                                                          {"HappySeller", 17}});
    eng::Enums::Register<UITargetType>("UITargetType", {{"none", 0}, {"Money", 1}, {"Stars", 2}});
    eng::Enums::Register<BoostType>("BoostType", {{"SpeedUp", 0}, {"Money", 1}});
    eng::Enums::Register<UpgradeWindowType>("UpgradeWindowType", {{"None", 0},
                                                                  {"Player", 1},
                                                                  {"Room1", 2},
                                                                  {"Room2", 3},
                                                                  {"Room3", 4},
                                                                  {"Workers", 5},
                                                                  {"Assistants", 6},
                                                                  {"Mechanics", 7},
                                                                  {"Weapon", 8}});
    eng::Enums::Register<MapButtonType>("MapButtonType", {{"Open", 0}, {"Close", 1}});
    eng::Enums::Register<TypeOfEvent>("TypeOfEvent",
                                      {{"Start", 0}, {"Complete", 1}, {"Restart", 2}, {"Fail", 3}});
    eng::Enums::Register<TypeOfButton>("TypeOfButton",
                                       {{"Restart", 0}, {"Fail", 1}, {"Next", 2}, {"Start", 3}});
}
