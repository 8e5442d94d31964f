/*
 * Works out a stat record's price, value and item count from its level, and keeps that level in
 * the preference store. Init has to come before Upgrade, because it builds the key and picks the
 * store that Upgrade writes to. Upgrade raises its event last, so a listener that asks for the
 * price or value gets the one for the new level.
 */
#include "economy/Upgradable.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"

void Upgradable::Describe(eng::TypeBuilder<Upgradable>& b) {
    b.Field("UpgradeType", &Upgradable::UpgradeType)
        .Field("UpgradeMaxLevel", &Upgradable::UpgradeMaxLevel)
        .Range(0, 10000)
        .Field("Level", &Upgradable::Level)
        .Range(0, 10000)
        .Field("IncrementOnLevel", &Upgradable::IncrementOnLevel)
        .Field("StartLevelCount", &Upgradable::StartLevelCount)
        .Field("sprite", &Upgradable::sprite)
        .Field("bonusSprite", &Upgradable::bonusSprite)
        .Field("Prices", &Upgradable::Prices)
        .AtLeast(0);
}

int Upgradable::Price() const {
    if (Level >= 0 && static_cast<std::size_t>(Level) < Prices.size())
        return Prices[static_cast<std::size_t>(Level)];
    return 0;
}

void Upgradable::Init(eng::Engine& engine, int mapId) {
    _saveKey = std::to_string(mapId) + Name() + ToString(UpgradeType);
    _stores = &eng::GameStores::Of(engine);
    // No level beyond the maximum is sold, and one near the end of an int overflows the stat's consumers.
    Level = _stores->preferences().GetIntWithin(_saveKey, 0, 0, std::max(0, UpgradeMaxLevel));
}

void Upgradable::Upgrade() {
    Level += 1;
    // Without a store the level still rises and the listeners are still told; only the saving is
    // left out.
    if (!_stores)
        eng::Log::Warning("Upgradable " + Name() + " was upgraded before Init: its level is not stored");
    else
        _stores->preferences().SetInt(_saveKey, Level);
    OnUpgrade.Raise();
}

float Upgradable::ValueAt(int level) const {
    return StartLevelCount + IncrementOnLevel * static_cast<float>(level);
}

int Upgradable::CountBelow(float value) {
    // Sums like 4 + 0.1 x 10 land a hair above the whole number; that must not open one point more.
    constexpr float kTolerance = 1e-4f;
    // The negated comparison also catches NaN, which would otherwise reach the cast to int.
    if (!(value > kTolerance)) return 0;
    // 4.5 becomes ceil(4.4999) = 5, while 5.00001 becomes ceil(4.99991) = 5 and not 6.
    return static_cast<int>(std::ceil(value - kTolerance));
}

std::string Upgradable::Name() const {
    // Init puts this name into the save key, so a different name there reads a different stored
    // level.
    if (!_name.empty()) return _name;
    return std::filesystem::path(AssetPath()).stem().string();
}
