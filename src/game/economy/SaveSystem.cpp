#include "economy/SaveSystem.h"

#include <algorithm>

#include "platform/services/Clock.h"
#include "platform/stores/GameStores.h"

namespace {

// Process-wide: they keep the values of the scene initialised last until the next one replaces them.
int s_mapId = 0;
std::string s_mapPrefix = "0Save";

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

eng::SaveStore& Store() {
    return eng::GameStores::Get().save();
}

std::string MapKey(const char* name) {
    return s_mapPrefix + name;
}

std::string MapKey(const char* name, int id) {
    return s_mapPrefix + name + std::to_string(id);
}

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void SaveSystem::Init() {
    s_mapId = mapId;
    s_mapPrefix = std::to_string(mapId) + kSave;
    SaveUnlockedMap();
    StartRoutine(SaveDate());
}

void SaveSystem::SaveUnlockedMap() {
    eng::SaveStore& store = Store();
    if (!store.HasKey(kUnlockedMaps)) {
        store.SetInts(kUnlockedMaps, {s_mapId});
        return;
    }
    std::vector<int> maps = store.GetInts(kUnlockedMaps);
    if (Contains(maps, s_mapId)) return;
    maps.push_back(s_mapId);
    store.SetInts(kUnlockedMaps, std::move(maps));
}

eng::Routine SaveSystem::SaveDate() {
    while (true) {
        co_await eng::Wait(kStampInterval);
        SaveDateTime();
    }
}

void SaveSystem::SaveDateTime() {
    Store().SetString(std::to_string(s_mapId) + kOfflineEarnings, eng::Clock::Current().NowText());
}

int SaveSystem::GetCurrentMap() {
    return Store().GetInt(kCurrentMap, 1);
}

void SaveSystem::SaveCurrentMap(int id) {
    Store().SetInt(kCurrentMap, id);
}

std::vector<int> SaveSystem::GetUnlockedMaps() {
    return Store().GetInts(kUnlockedMaps, {0});
}

void SaveSystem::SaveMap(int id) {
    eng::SaveStore& store = Store();
    if (!store.HasKey(kUnlockedMaps)) return;
    std::vector<int> maps = store.GetInts(kUnlockedMaps);
    if (Contains(maps, id)) return;
    maps.push_back(id);
    store.SetInts(kUnlockedMaps, std::move(maps));
}

int SaveSystem::GetCurrency(CurrencyType type) {
    return Store().GetInt(std::string(kCurrency) + ToString(type), 0);
}

void SaveSystem::SaveCurrency(CurrencyType type, int count) {
    Store().SetInt(std::string(kCurrency) + ToString(type), count);
}

int SaveSystem::GetLevel() {
    return Store().GetInt(MapKey(kLevel), 1);
}

void SaveSystem::SaveLevel(int level) {
    Store().SetInt(MapKey(kLevel), level);
}

int SaveSystem::GetLevel(int id) {
    return Store().GetInt(std::to_string(id) + kSave + kLevel, 1);
}

int SaveSystem::GetLevelProgress() {
    return Store().GetInt(MapKey(kLevelProgress), 0);
}

void SaveSystem::SaveLevelProgress(int progress) {
    Store().SetInt(MapKey(kLevelProgress), progress);
}

void SaveSystem::SaveResourceCount(const std::string& key2, ItemType itemType, int count) {
    Store().SetInt(MapKey(kResources) + key2 + ToString(itemType), count);
}

int SaveSystem::LoadResourceCount(const std::string& key2, ItemType itemType) {
    return Store().GetInt(MapKey(kResources) + key2 + ToString(itemType), 0);
}

bool SaveSystem::LoadZoneKey(int id) {
    return Store().GetBool(MapKey(kZone, id), false);
}

void SaveSystem::SaveZoneKey(int zoneID) {
    Store().SetBool(MapKey(kZone, zoneID), true);
}

int SaveSystem::LoadZonePrice(int id) {
    return Store().GetInt(MapKey(kZonePrice, id), 0);
}

void SaveSystem::SaveZonePrice(int zoneID, int price) {
    Store().SetInt(MapKey(kZonePrice, zoneID), price);
}

int SaveSystem::LoadUpgradeKey(int id) {
    return Store().GetInt(MapKey(kZoneUpgrade, id), 0);
}

void SaveSystem::SaveUpgradeKey(int zoneID, int id) {
    Store().SetInt(MapKey(kZoneUpgrade, zoneID), id);
}

int SaveSystem::LoadUpgradePrice(int id) {
    return Store().GetInt(MapKey(kZoneUpgradePrice, id), 0);
}

void SaveSystem::SaveUpgradePrice(int zoneID, int price) {
    Store().SetInt(MapKey(kZoneUpgradePrice, zoneID), price);
}

int SaveSystem::LoadUpgradeCount(int id) {
    return Store().GetInt(MapKey(kZoneUpgradeCount, id), 0);
}

void SaveSystem::SaveUpgradeCount(int zoneID, int count) {
    Store().SetInt(MapKey(kZoneUpgradeCount, zoneID), count);
}

int SaveSystem::GetUpgradeNumber(int key) {
    return Store().GetInt(MapKey(kUpgradeNumber, key), 0);
}

void SaveSystem::SaveUpgradeNumber(int key, int value) {
    Store().SetInt(MapKey(kUpgradeNumber, key), value);
}

std::string SaveSystem::GetTime(int id) {
    std::string key = std::to_string(id) + kOfflineEarnings;
    eng::SaveStore& store = Store();
    if (!store.HasKey(key)) return eng::Clock::Current().NowText();
    return store.GetString(key);
}

int SaveSystem::GetMapId() {
    return s_mapId;
}

const std::string& SaveSystem::GetMapPrefix() {
    return s_mapPrefix;
}
