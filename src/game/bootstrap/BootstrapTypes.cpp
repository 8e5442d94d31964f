/*
 * Puts three component classes into the shared type registry under text names; content loading
 * knows them by these strings, so the two must match.
 */
#include "bootstrap/BootstrapTypes.h"

#include "bootstrap/CharactersInitializer.h"
#include "bootstrap/ComponentInitializer.h"
#include "bootstrap/LevelManager.h"
#include "platform/core/TypeRegistry.h"

void RegisterBootstrapTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddComponent<ComponentInitializer>("ComponentInitializer");
    r.AddComponent<LevelManager>("LevelManager");
    r.AddComponent<CharactersInitializer>("CharactersInitializer");
}
