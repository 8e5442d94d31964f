#include "bootstrap/BootstrapTypes.h"

#include "bootstrap/CharactersInitializer.h"
#include "bootstrap/ComponentInitializer.h"
#include "bootstrap/Enums.h"
#include "bootstrap/LevelManager.h"
#include "platform/core/TypeRegistry.h"
#include "world/CollisionListener.h"
#include "world/CustomCollisionVisualizer.h"
#include "world/PointView.h"
#include "world/PointsSystem.h"

void RegisterBootstrapTypes() {
    RegisterGameEnums();
    auto& r = eng::TypeRegistry::Instance();
    r.AddComponent<ComponentInitializer>("ComponentInitializer");
    r.AddComponent<LevelManager>("LevelManager");
    r.AddComponent<CharactersInitializer>("CharactersInitializer");
    r.AddComponent<PointView>("PointView");
    r.AddComponent<PointsSystem>("PointsSystem");
    r.AddComponent<CollisionListener>("CollisionListener");
    r.AddComponent<CustomCollisionVisualizer>("CustomCollisionVisualizer");
}
