#pragma once
// The saved game state of one engine, and the only place that composes keys of its save store: everyone
// else calls the operations below (GameSave::Of). Most keys are scoped to the current map by the prefix
// "<mapId>Save" (the session's map, fixed by the SaveSystem of the scene started last); the currency, the
// current map and the unlocked maps are not. Every read tests presence first and yields the default when
// the key is absent.
#include <string>
#include <string_view>
#include <vector>

#include "common/Enums.h"

namespace eng {
class Component;
class Engine;
class SaveStore;
}  // namespace eng
struct GameSession;

class GameSave {
  public:
    static GameSave& Of(eng::Engine& engine);
    // The saved state of the engine that runs the component's scene.
    static GameSave& Of(const eng::Component& component);

    explicit GameSave(eng::Engine& engine);
    GameSave(const GameSave&) = delete;
    GameSave& operator=(const GameSave&) = delete;

    // Keys from now on are those of map `mapId` (counting from 0).
    void UseMap(int mapId);
    // Records the current map among the unlocked ones.
    void SaveUnlockedMap();
    // Stamps the current map's time with the clock's time.
    void SaveDateTime();

    // Scene index of the map to open at start (map id + 1); 1 when absent.
    int GetCurrentMap();
    void SaveCurrentMap(int id);

    // Ids of the maps the player may enter, in unlocking order; {0} when absent. A fresh copy.
    std::vector<int> GetUnlockedMaps();
    // Appends a map unlocked in play; nothing when no scene has ever recorded the list.
    void SaveMap(int id);

    int GetCurrency(CurrencyType type);
    void SaveCurrency(CurrencyType type, int count);

    int GetLevel();
    void SaveLevel(int level);
    // The level saved for any map; 1 when absent.
    int GetLevel(int id);

    int GetLevelProgress();
    void SaveLevelProgress(int progress);

    // Container contents, one count per record (anything with `ItemType` and `Count`, the item-kind
    // records of containers), under P + "Resources" + key2 + item name.
    template <class Records>
    void SaveResourcesInContainer(const Records& feedItems, const std::string& key2) {
        for (const auto& record : feedItems) SaveResourceCount(key2, record.ItemType, record.Count);
    }
    template <class Record>
    int LoadResourcesInContainer(const Record& item, const std::string& key2) {
        return LoadResourceCount(key2, item.ItemType);
    }
    void SaveResourceCount(const std::string& key2, ItemType itemType, int count);
    int LoadResourceCount(const std::string& key2, ItemType itemType);
    // The key of one kind's count under key2 in the current map, for a container to compose once: it
    // saves after every landing, and a key composed each time costs memory each time.
    std::string ResourceKey(const std::string& key2, ItemType itemType) const;
    void SaveResourceCount(std::string_view resourceKey, int count);

    bool LoadZoneKey(int id);
    // A bought zone is never un-bought.
    void SaveZoneKey(int zoneID);
    // 0 means nothing paid yet.
    int LoadZonePrice(int id);
    void SaveZonePrice(int zoneID, int price);

    int LoadUpgradeKey(int id);
    void SaveUpgradeKey(int zoneID, int id);
    int LoadUpgradePrice(int id);
    void SaveUpgradePrice(int zoneID, int price);
    // Purchases made on an upgrade zone that follows its own order of offers, so that the order goes on
    // where it stopped after a restart (P + "ZONE UPGRADE COUNT" + zone id, 0 when absent).
    int LoadUpgradeCount(int id);
    void SaveUpgradeCount(int zoneID, int count);

    int GetUpgradeNumber(int key);
    void SaveUpgradeNumber(int key, int value);

    // The time stamp of map `id` (see the clock service for its form), or the current local time when the
    // map has none, so a map never played has no time away.
    std::string GetTime(int id);

    int GetMapId() const;
    // "<mapId>Save" of the scene initialised last.
    const std::string& GetMapPrefix() const;

  private:
    eng::SaveStore& Store();
    std::string MapKey(const char* name) const;
    std::string MapKey(const char* name, int id) const;

    eng::Engine& _engine;
    GameSession& _session;
    // The current map's time stamp key, kept while the map stays the same (stamped every few seconds).
    std::string _timeKey;
    int _timeKeyMap = -1;
};
