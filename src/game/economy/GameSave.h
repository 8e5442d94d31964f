#pragma once
// The saved game state of one engine, and the only place that composes keys of its save store: everyone
// else calls the operations below (GameSave::Of). Most keys are scoped to the current map by the prefix
// "<mapId>Save" (the session's map, fixed by the SaveSystem of the scene started last); the currency, the
// current map and the unlocked maps are not. Every read tests presence first and yields the default when
// the key is absent. A saved number the game cannot hold (a negative balance, a level of two billion, more
// items than a pile has places) is damage of that value: the store reports it once, keeps the file aside
// and the read yields the nearest value the game holds, which is saved in its place.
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
    // Highest level, points total and counter the reads accept when the reader knows no tighter bound:
    // far beyond play, and far enough below the int's end that the arithmetic on them cannot overflow.
    static constexpr int kMaxLevel = 10000;
    static constexpr int kMaxProgress = 1000000000;
    static constexpr int kMaxSteps = 1000000;

    static GameSave& Of(eng::Engine& engine);
    // The saved state of the engine that runs the component's scene.
    static GameSave& Of(const eng::Component& component);

    explicit GameSave(eng::Engine& engine);
    GameSave(const GameSave&) = delete;
    GameSave& operator=(const GameSave&) = delete;

    // Keys from now on are those of map `mapId` (counting from 0).
    void UseMap(int mapId);
    // After a save that could not be used and started empty: hands back, once a run, what a fresh game
    // hands out, so no player is left without it. That is the start money of every map, whose preference
    // mark outlives the save.
    void MakeUpForFreshStart();
    // The preference marking that a map's start money was laid out: "firstMoney" + map id.
    static std::string FirstMoneyKey(int mapId);

    // Records the current map among the unlocked ones.
    void SaveUnlockedMap();
    // Stamps the current map's time with the clock's time.
    void SaveDateTime();

    // Scene index of the map to open at start (map id + 1); 1 when absent.
    int GetCurrentMap();
    // The same among `sceneCount` scenes: an index that is no map's (the loading scene, or past the last
    // map) is damage and opens map 0.
    int GetCurrentMap(int sceneCount);
    void SaveCurrentMap(int id);

    // Ids of the maps the player may enter, in unlocking order; {0} when absent. A fresh copy.
    std::vector<int> GetUnlockedMaps();
    // Appends a map unlocked in play; nothing when no scene has ever recorded the list.
    void SaveMap(int id);

    // A balance, 0 or more.
    int GetCurrency(CurrencyType type);
    void SaveCurrency(CurrencyType type, int count);

    // Levels read from 1 to kMaxLevel.
    int GetLevel();
    void SaveLevel(int level);
    // The level saved for any map; 1 when absent.
    int GetLevel(int id);
    // The level of map `id` held to 1..maxLevel, the highest level of the map's table.
    int GetLevel(int id, int maxLevel);

    // 0 to kMaxProgress.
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
    // At most `room`: the places the container has left.
    template <class Record>
    int LoadResourcesInContainer(const Record& item, const std::string& key2, int room) {
        return LoadResourceCount(key2, item.ItemType, room);
    }
    void SaveResourceCount(const std::string& key2, ItemType itemType, int count);
    int LoadResourceCount(const std::string& key2, ItemType itemType, int room = kNoLimit);
    // The key of one kind's count under key2 in the current map, for a container to compose once: it
    // saves after every landing, and a key composed each time costs memory each time.
    std::string ResourceKey(const std::string& key2, ItemType itemType) const;
    void SaveResourceCount(std::string_view resourceKey, int count);

    bool LoadZoneKey(int id);
    // A bought zone is never un-bought.
    void SaveZoneKey(int zoneID);
    // 0 means nothing paid yet. The remaining price lies from 0 to the zone's `price`.
    int LoadZonePrice(int id, int price = kNoLimit);
    void SaveZonePrice(int zoneID, int price);

    // The offer index of a pad with `offers` records; an index they do not reach starts the order again.
    int LoadUpgradeKey(int id, int offers = kNoLimit);
    void SaveUpgradeKey(int zoneID, int id);
    // The remaining price, from 0 to the offered record's `price`.
    int LoadUpgradePrice(int id, int price = kNoLimit);
    void SaveUpgradePrice(int zoneID, int price);
    // Purchases made on an upgrade zone that follows its own order of offers, so that the order goes on
    // where it stopped after a restart (P + "ZONE UPGRADE COUNT" + zone id, 0 when absent).
    // 0 to kMaxSteps.
    int LoadUpgradeCount(int id);
    void SaveUpgradeCount(int zoneID, int count);

    // 0 to kMaxSteps.
    int GetUpgradeNumber(int key);
    void SaveUpgradeNumber(int key, int value);

    // The time stamp of map `id` (see the clock service for its form), or the current local time when the
    // map has none, so a map never played has no time away.
    std::string GetTime(int id);

    int GetMapId() const;
    // "<mapId>Save" of the scene initialised last.
    const std::string& GetMapPrefix() const;

  private:
    static constexpr int kNoLimit = 2147483647;
    eng::SaveStore& Store();
    // The current map's key for `name` (and `id`), built in one reused buffer: a price pad saves its price
    // with every coin paid. Valid until the next key is built.
    std::string_view MapKey(const char* name) const;
    std::string_view MapKey(const char* name, int id) const;

    eng::Engine& _engine;
    GameSession& _session;
    // The current map's time stamp key, kept while the map stays the same (stamped every few seconds).
    std::string _timeKey;
    int _timeKeyMap = -1;
    mutable std::string _key;
};
