/*
 * Enters the world's component classes, and one plain record, in the engine's shared type
 * registry, each paired with a text name. It is a single function that keeps no state of its own.
 */
#include "world/WorldTypes.h"

#include "platform/core/TypeRegistry.h"
#include "world/AIContainer.h"
#include "world/CapacityVisualizerPool.h"
#include "world/CollectableItem.h"
#include "world/CollisionListener.h"
#include "world/Container.h"
#include "world/CustomCollisionVisualizer.h"
#include "world/DrawContainer.h"
#include "world/HelperContainer.h"
#include "world/ItemsPool.h"
#include "world/MoneyContainer.h"
#include "world/NeedItems.h"
#include "world/PlayerContainer.h"
#include "world/PointView.h"
#include "world/PointsSystem.h"
#include "world/PoolHandler.h"
#include "world/ProductionContainer.h"
#include "world/TasksPool.h"
#include "world/TrashContainer.h"
#include "world/UniversalDrawContainer.h"
#include "world/ViewConfig.h"

// Each string equals its class name, but the compiler checks only the class, so a typo in a string
// or a forgotten line still builds. A new type needs its declaration included above and a line
// here.
void RegisterWorldTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddComponent<PointView>("PointView");
    r.AddComponent<PointsSystem>("PointsSystem");
    r.AddComponent<CollisionListener>("CollisionListener");
    r.AddComponent<CustomCollisionVisualizer>("CustomCollisionVisualizer");
    // NeedItems goes in through AddRecord, unlike the components around it.
    r.AddRecord<NeedItems>("NeedItems");
    r.AddComponent<ViewConfig>("ViewConfig");
    // BaseItem, like Pool below, has no include under its own name and arrives through the other
    // headers.
    r.AddComponent<BaseItem>("BaseItem");
    r.AddComponent<CollectableItem>("CollectableItem");

    r.AddComponent<Pool>("Pool");
    r.AddComponent<PoolHandler>("PoolHandler");
    r.AddComponent<ItemsPool>("ItemsPool");
    r.AddComponent<TasksPool>("TasksPool");
    r.AddComponent<CapacityVisualizerPool>("CapacityVisualizerPool");

    r.AddComponent<Container>("Container");
    r.AddComponent<PlayerContainer>("PlayerContainer");
    r.AddComponent<ProductionContainer>("ProductionContainer");
    r.AddComponent<DrawContainer>("DrawContainer");
    r.AddComponent<MoneyContainer>("MoneyContainer");
    r.AddComponent<AIContainer>("AIContainer");
    r.AddComponent<HelperContainer>("HelperContainer");
    r.AddComponent<TrashContainer>("TrashContainer");
    r.AddComponent<UniversalDrawContainer>("UniversalDrawContainer");
}
