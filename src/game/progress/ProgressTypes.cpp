/*
 * Registers the progress, map, upgrade and flying icon types with the process-wide type registry,
 * each under a string name and as a record, an asset or a component. A single name serves as the
 * mark that the whole batch is already in, so calling the function again changes nothing.
 */
#include "progress/ProgressTypes.h"

#include "platform/core/TypeRegistry.h"
#include "progress/LevelProgressBar.h"
#include "progress/LevelUpWindow.h"
#include "progress/MapController.h"
#include "progress/MapItem.h"
#include "progress/MapWindow.h"
#include "progress/MapWindowPopup.h"
#include "progress/OfflineEarning.h"
#include "progress/OfflineRewardWindow.h"
#include "progress/PointsOnLevel.h"
#include "progress/ProgressBarView.h"
#include "progress/ProgressConfig.h"
#include "progress/ProgressController.h"
#include "progress/ProgressParticleController.h"
#include "progress/ProgressWindow.h"
#include "progress/UIVisualConfig.h"
#include "progress/UIVisualItem.h"
#include "progress/UIVisualItemsPool.h"
#include "progress/UpgradeItemUI.h"
#include "progress/UpgradePoliceWindow.h"
#include "progress/UpgradeWindowConfig.h"

void RegisterProgressTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // ProgressController stands for the whole list: if it were registered elsewhere beforehand,
    // none of the types below would be added.
    if (r.FindByName("ProgressController")) return;  // once per process
    r.AddRecord<PointsOnLevel>("PointsOnLevel");
    r.AddAsset<ProgressConfig>("ProgressConfig");
    r.AddComponent<ProgressBarView>("ProgressBarView");
    r.AddComponent<LevelProgressBar>("LevelProgressBar");
    r.AddComponent<ProgressWindow>("ProgressWindow");
    r.AddComponent<ProgressParticleController>("ProgressParticleController");
    r.AddComponent<ProgressController>("ProgressController");
    r.AddComponent<MapItem>("MapItem");
    r.AddComponent<MapWindow>("MapWindow");
    r.AddComponent<MapWindowPopup>("MapWindowPopup");
    r.AddComponent<MapController>("MapController");
    r.AddComponent<OfflineEarning>("OfflineEarning");
    // A record rather than a component, because UpgradePoliceWindow holds these structs by value
    // in its _windowConfigs list.
    r.AddRecord<UpgradeWindowConfig>("UpgradeWindowConfig");
    r.AddComponent<UpgradeItemUI>("UpgradeItemUI");
    r.AddComponent<LevelUpWindow>("LevelUpWindow");
    r.AddComponent<UpgradePoliceWindow>("UpgradePoliceWindow");
    r.AddComponent<OfflineRewardWindow>("OfflineRewardWindow");
    // Has to be a component, since UIVisualItem finds its looks with GetComponentsInChildren.
    r.AddComponent<UIVisualConfig>("UIVisualConfig");
    r.AddComponent<UIVisualItem>("UIVisualItem");
    r.AddComponent<UIVisualItemsPool>("UIVisualItemsPool");
}
