#pragma once
// The saved game state. The only place that composes keys of the save store: everyone else calls the static
// operations below. Most keys are scoped to the current map by the prefix "<mapId>Save"; the currency, the
// current map and the unlocked maps are not. Every read tests presence first and yields the default when the
// key is absent.
#include <string>
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class SaveSystem : public eng::Component {
  public:
    // The map held by this scene, counting from 0 (its scene index is mapId + 1).
    int mapId = 0;

    static void Describe(eng::TypeBuilder<SaveSystem>& b) { b.Field("mapId", &SaveSystem::mapId); }

    // Scene start: fixes the map id and prefix, records the map as unlocked, starts the time stamp.
    void Init();

    // Scene index of the map to open at start (map id + 1); 1 when absent.
    static int GetCurrentMap();
    static void SaveCurrentMap(int id);

    // Ids of the maps the player may enter, in unlocking order; {0} when absent. A fresh copy.
    static std::vector<int> GetUnlockedMaps();
    // Appends a map unlocked in play; nothing when no scene has ever recorded the list.
    static void SaveMap(int id);

    static int GetCurrency(CurrencyType type);
    static void SaveCurrency(CurrencyType type, int count);

    static int GetLevel();
    static void SaveLevel(int level);
    // The level saved for any map; 1 when absent.
    static int GetLevel(int id);

    static int GetLevelProgress();
    static void SaveLevelProgress(int progress);

    // Container contents, one count per record (anything with `ItemType` and `Count`, the item-kind
    // records of containers), under P + "Resources" + key2 + item name.
    template <class Records>
    static void SaveResourcesInContainer(const Records& feedItems, const std::string& key2) {
        for (const auto& record : feedItems) SaveResourceCount(key2, record.ItemType, record.Count);
    }
    template <class Record>
    static int LoadResourcesInContainer(const Record& item, const std::string& key2) {
        return LoadResourceCount(key2, item.ItemType);
    }
    static void SaveResourceCount(const std::string& key2, ItemType itemType, int count);
    static int LoadResourceCount(const std::string& key2, ItemType itemType);

    static bool LoadZoneKey(int id);
    // A bought zone is never un-bought.
    static void SaveZoneKey(int zoneID);
    // 0 means nothing paid yet.
    static int LoadZonePrice(int id);
    static void SaveZonePrice(int zoneID, int price);

    static int LoadUpgradeKey(int id);
    static void SaveUpgradeKey(int zoneID, int id);
    static int LoadUpgradePrice(int id);
    static void SaveUpgradePrice(int zoneID, int price);
    // Purchases made on an upgrade zone that follows its own order of offers, so that the order goes on
    // where it stopped after a restart (P + "ZONE UPGRADE COUNT" + zone id, 0 when absent).
    static int LoadUpgradeCount(int id);
    static void SaveUpgradeCount(int zoneID, int count);

    static int GetUpgradeNumber(int key);
    static void SaveUpgradeNumber(int key, int value);

    // The time stamp of map `id` (see the clock service for its form), or the current local time when the
    // map has none, so a map never played has no time away.
    static std::string GetTime(int id);

    static int GetMapId();
    // "<mapId>Save" of the scene initialised last.
    static const std::string& GetMapPrefix();

    // Seconds of game time between two time stamps.
    static constexpr float kStampInterval = 5.0f;

  private:
    static void SaveUnlockedMap();
    static void SaveDateTime();
    eng::Routine SaveDate();
};
