#pragma once
// A levelled stat record: a shared data asset whose level is kept per map in the preference store. The value
// at level L is StartLevelCount + IncrementOnLevel x L unless a consumer reads it otherwise. The record
// neither charges money nor checks funds: buyers check CanUpgrade and pay Price before calling Upgrade.
#include <string>
#include <vector>

#include "common/Enums.h"
#include "platform/core/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Engine;
class GameStores;
}  // namespace eng

class Upgradable : public eng::Asset {
  public:
    // Raised after each level step, once the new level is stored.
    eng::Event<Upgradable> OnUpgrade;

    ::UpgradeType UpgradeType = ::UpgradeType::ProductionSpeed;
    int UpgradeMaxLevel = 0;
    // Overwritten from the preference store by Init; the asset's value is a placeholder.
    int Level = 0;
    float IncrementOnLevel = 0;
    float StartLevelCount = 0;
    std::string sprite;
    std::string bonusSprite;
    // Prices[k]: the price of going from level k to k + 1.
    std::vector<int> Prices;

    static void Describe(eng::TypeBuilder<Upgradable>& b);

    // Prices[Level] while the table reaches that far, else 0.
    int Price() const;
    // Builds the key "<mapId><name><UpgradeType>" and loads the level stored under it in the preference
    // store of `engine` (0 when absent), where its upgrades are stored from now on.
    void Init(eng::Engine& engine, int mapId);
    // One level up, stored at once, then OnUpgrade. Neither the maximum nor the price is checked.
    void Upgrade();
    bool CanUpgrade() const { return Level < UpgradeMaxLevel; }

    // StartLevelCount + IncrementOnLevel x Level.
    float Value() const { return ValueAt(Level); }
    // StartLevelCount + IncrementOnLevel x level.
    float ValueAt(int level) const;
    // How many indices i = 0, 1, ... satisfy i < Value(): a fractional value counts as the next whole
    // number (4.5 gives 5), 0 for values of 0 or less.
    int AvailableCount() const { return CountBelow(Value()); }
    static int CountBelow(float value);

    // The record's name: the asset's file name without folder and extension unless set explicitly.
    std::string Name() const;
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& SaveKey() const { return _saveKey; }

  private:
    std::string _saveKey;
    eng::GameStores* _stores = nullptr;
    std::string _name;
};
