/*
 * Hands the name table of each enumeration in Enums.h to the engine's registry. The list is kept
 * by hand: an enumeration left out compiles, but its names stay unregistered.
 */
#include "common/Enums.h"

void RegisterGameEnums() {
    RegisterEnum<ItemType>();
    RegisterEnum<ContainerType>();
    RegisterEnum<PointType>();
    RegisterEnum<ProductionType>();
    RegisterEnum<CharacterType>();
    RegisterEnum<CharacterState>();
    RegisterEnum<HelperState>();
    RegisterEnum<UpgradeType>();
    RegisterEnum<CurrencyType>();
    RegisterEnum<GameSoundType>();
    RegisterEnum<UITargetType>();
    RegisterEnum<BoostType>();
    RegisterEnum<UpgradeWindowType>();
    RegisterEnum<MapButtonType>();
    RegisterEnum<TypeOfEvent>();
    RegisterEnum<TypeOfButton>();
}
