/*
 * Registers the game's enumerations first, then the Reward record under "Reward".
 */
#include "common/CommonTypes.h"

#include "common/Enums.h"
#include "common/Reward.h"
#include "platform/core/TypeRegistry.h"

void RegisterCommonTypes() {
    RegisterGameEnums();
    eng::TypeRegistry::Instance().AddRecord<Reward>("Reward");
}
