/*
 * Composes the keys of the saved state and moves values between the game and the save store.
 * UseMap puts the map id and prefix into the engine's session, and MapKey sets that prefix before
 * a name and an optional id, so UseMap has to run before map-scoped values are touched. Bounded
 * reads hand GetIntWithin a default and a range, while writes store what they are given.
 */
#include "economy/GameSave.h"

#include <algorithm>
#include <charconv>

#include "common/GameSession.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Clock.h"
#include "platform/stores/GameStores.h"

namespace {

// These texts are parts of stored keys, so changing one, even in case or spacing, makes values
// already saved under it read as absent.
const char* const kSave = "Save";
const char* const kLevel = "Level";
const char* const kLevelProgress = "LevelProgress";
const char* const kCurrency = "Currency";
const char* const kResources = "Resources";
const char* const kZone = "ZONE";
const char* const kZonePrice = "ZONE PRICE";
const char* const kZoneUpgrade = "ZONE UPGRADE";
const char* const kZoneUpgradePrice = "ZONE UPGRADE PRICE";
const char* const kZoneUpgradeCount = "ZONE UPGRADE COUNT";
const char* const kUpgradeNumber = "UpgradeNumber";
const char* const kOfflineEarnings = "OfflineEarnings";
const char* const kUnlockedMaps = "UnlockedMaps";
const char* const kCurrentMap = "CurrentMap";
// Used for keys of the preference store, not of the save store.
const char* const kFirstMoney = "firstMoney";

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

GameSave& GameSave::Of(eng::Engine& engine) {
    return engine.Service<GameSave>();
}

GameSave& GameSave::Of(const eng::Component& component) {
    return Of(component.RunningEngine());
}

GameSave::GameSave(eng::Engine& engine) : _engine(engine), _session(GameSession::Of(engine)) {}

eng::SaveStore& GameSave::Store() {
    // Looked up each time: the stores may be reopened (tests, a data folder replaced).
    return eng::GameStores::Of(_engine).save();
}

std::string_view GameSave::MapKey(const char* name) const {
    // Assigning into the same string reuses its memory, and also overwrites the text behind any
    // view returned earlier.
    _key.assign(_session.mapPrefix);
    _key += name;
    return _key;
}

std::string_view GameSave::MapKey(const char* name, int id) const {
    MapKey(name);
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits. It writes
    // no terminator, hence the append up to end.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    _key.append(digits, end);
    return _key;
}

void GameSave::UseMap(int mapId) {
    _session.mapId = mapId;
    // Map 2 gives "2Save", so its level is kept under "2SaveLevel" and the price of zone 7 under
    // "2SaveZONE PRICE7".
    _session.mapPrefix = std::to_string(mapId) + kSave;
}

void GameSave::SaveUnlockedMap() {
    eng::SaveStore& store = Store();
    // The first map recorded creates the list; SaveMap only adds to a list that exists.
    if (!store.HasKey(kUnlockedMaps)) {
        store.SetInts(kUnlockedMaps, {_session.mapId});
        return;
    }
    std::vector<int> maps = store.GetInts(kUnlockedMaps);
    // Keeps each id in the list once, and skips a needless write.
    if (Contains(maps, _session.mapId)) return;
    maps.push_back(_session.mapId);
    store.SetInts(kUnlockedMaps, std::move(maps));
}

void GameSave::SaveDateTime() {
    // _timeKeyMap starts at -1, which is no map's id, so the first call builds the key. It lacks
    // the "Save" part: map 2 uses "2OfflineEarnings", the same key GetTime composes.
    if (_timeKeyMap != _session.mapId) {
        _timeKey = std::to_string(_session.mapId) + kOfflineEarnings;
        _timeKeyMap = _session.mapId;
    }
    Store().SetString(_timeKey, eng::Clock::Of(_engine).NowStamp().view());
}

int GameSave::GetCurrentMap() {
    return Store().GetInt(kCurrentMap, 1);
}

int GameSave::GetCurrentMap(int sceneCount) {
    // With 4 scenes the valid indexes are 1 to 3, and the last argument sends anything else to 1
    // instead of the nearest bound. The max keeps the range from turning over when there are fewer
    // than 2 scenes.
    return Store().GetIntWithin(kCurrentMap, 1, 1, std::max(1, sceneCount - 1), 1);
}

void GameSave::MakeUpForFreshStart() {
    // Acts only when the store reports a fresh start, so ordinary runs leave the marks alone.
    if (!Store().AcknowledgeFreshStart()) return;
    eng::PreferenceStore& preferences = eng::GameStores::Of(_engine).preferences();
    const std::size_t prefix = std::string_view(kFirstMoney).size();
    int cleared = 0;
    for (const std::string& key : preferences.KeysStartingWith(kFirstMoney)) {
        const std::string id = key.substr(prefix);
        // Only a mark ending in a plain map id is removed: "firstMoney3" goes, "firstMoneyX"
        // stays. The empty test is needed because all_of is true for an empty text.
        if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        preferences.DeleteKey(key);
        ++cleared;
    }
    if (cleared > 0)
        eng::Log::Info("the save started fresh: the start money of " + std::to_string(cleared) +
                       (cleared == 1 ? " map" : " maps") + " is laid out again");
}

std::string GameSave::FirstMoneyKey(int mapId) {
    return kFirstMoney + std::to_string(mapId);
}

void GameSave::SaveCurrentMap(int id) {
    Store().SetInt(kCurrentMap, id);
}

std::vector<int> GameSave::GetUnlockedMaps() {
    return Store().GetInts(kUnlockedMaps, {0});
}

void GameSave::SaveMap(int id) {
    eng::SaveStore& store = Store();
    if (!store.HasKey(kUnlockedMaps)) return;
    std::vector<int> maps = store.GetInts(kUnlockedMaps);
    if (Contains(maps, id)) return;
    maps.push_back(id);
    store.SetInts(kUnlockedMaps, std::move(maps));
}

int GameSave::GetCurrency(CurrencyType type) {
    // No map prefix here, so the balance is the same on every map.
    return Store().GetIntWithin(std::string(kCurrency) + ToString(type), 0, 0, kNoLimit);
}

void GameSave::SaveCurrency(CurrencyType type, int count) {
    Store().SetInt(std::string(kCurrency) + ToString(type), count);
}

int GameSave::GetLevel() {
    return Store().GetIntWithin(MapKey(kLevel), 1, 1, kMaxLevel);
}

void GameSave::SaveLevel(int level) {
    Store().SetInt(MapKey(kLevel), level);
}

int GameSave::GetLevel(int id) {
    return GetLevel(id, kMaxLevel);
}

int GameSave::GetLevel(int id, int maxLevel) {
    // Builds the key by hand because it may belong to a map other than the current one; it must
    // match the form of MapKey, as in "3SaveLevel".
    return Store().GetIntWithin(std::to_string(id) + kSave + kLevel, 1, 1, std::max(1, maxLevel));
}

int GameSave::GetLevelProgress() {
    return Store().GetIntWithin(MapKey(kLevelProgress), 0, 0, kMaxProgress);
}

void GameSave::SaveLevelProgress(int progress) {
    Store().SetInt(MapKey(kLevelProgress), progress);
}

void GameSave::SaveResourceCount(const std::string& key2, ItemType itemType, int count) {
    Store().SetInt(ResourceKey(key2, itemType), count);
}

int GameSave::LoadResourceCount(const std::string& key2, ItemType itemType, int room) {
    // A container with no room, or a negative one, gets the range 0 to 0.
    return Store().GetIntWithin(ResourceKey(key2, itemType), 0, 0, std::max(0, room));
}

std::string GameSave::ResourceKey(const std::string& key2, ItemType itemType) const {
    // Copied out of the shared buffer, so the caller may keep it. It holds the prefix of the map
    // current at this moment and has to be composed again after UseMap.
    std::string key(MapKey(kResources));
    key += key2;
    key += ToString(itemType);
    return key;
}

void GameSave::SaveResourceCount(std::string_view resourceKey, int count) {
    Store().SetInt(resourceKey, count);
}

bool GameSave::LoadZoneKey(int id) {
    return Store().GetBool(MapKey(kZone, id), false);
}

void GameSave::SaveZoneKey(int zoneID) {
    Store().SetBool(MapKey(kZone, zoneID), true);
}

int GameSave::LoadZonePrice(int id, int price) {
    // For a zone priced 100, a stored 150 reads as 100. The max keeps the upper bound from falling
    // below 0.
    return Store().GetIntWithin(MapKey(kZonePrice, id), 0, 0, std::max(0, price));
}

void GameSave::SaveZonePrice(int zoneID, int price) {
    Store().SetInt(MapKey(kZonePrice, zoneID), price);
}

int GameSave::LoadUpgradeKey(int id, int offers) {
    // With 3 offers the indexes run from 0 to 2, and a stored 5 gives 0, not 2, because the last
    // argument replaces the nearest bound.
    return Store().GetIntWithin(MapKey(kZoneUpgrade, id), 0, 0, std::max(0, offers - 1), 0);
}

void GameSave::SaveUpgradeKey(int zoneID, int id) {
    Store().SetInt(MapKey(kZoneUpgrade, zoneID), id);
}

int GameSave::LoadUpgradePrice(int id, int price) {
    // The bound is the price of the record on offer, so the caller has to know the offer index
    // before reading this.
    return Store().GetIntWithin(MapKey(kZoneUpgradePrice, id), 0, 0, std::max(0, price));
}

void GameSave::SaveUpgradePrice(int zoneID, int price) {
    Store().SetInt(MapKey(kZoneUpgradePrice, zoneID), price);
}

int GameSave::LoadUpgradeCount(int id) {
    return Store().GetIntWithin(MapKey(kZoneUpgradeCount, id), 0, 0, kMaxSteps);
}

void GameSave::SaveUpgradeCount(int zoneID, int count) {
    Store().SetInt(MapKey(kZoneUpgradeCount, zoneID), count);
}

int GameSave::GetUpgradeNumber(int key) {
    return Store().GetIntWithin(MapKey(kUpgradeNumber, key), 0, 0, kMaxSteps);
}

void GameSave::SaveUpgradeNumber(int key, int value) {
    Store().SetInt(MapKey(kUpgradeNumber, key), value);
}

std::string GameSave::GetTime(int id) {
    std::string key = std::to_string(id) + kOfflineEarnings;
    eng::SaveStore& store = Store();
    // The substitute time is only returned, not saved, so the map stays without a stamp until
    // SaveDateTime runs for it.
    if (!store.HasKey(key)) return eng::Clock::Of(_engine).NowText();
    return store.GetString(key);
}

int GameSave::GetMapId() const {
    return _session.mapId;
}

const std::string& GameSave::GetMapPrefix() const {
    return _session.mapPrefix;
}
