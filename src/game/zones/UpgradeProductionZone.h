#pragma once
// A pad that sells production upgrades: the next level of one of its stat records, whose icons it shows;
// after a purchase it offers the next record of its order. What it offers and what is left to pay survive
// restarts. Its purchases are rationed: one when the scene starts and one more each time its upgrade
// controller sees a trigger pad bought; once the allowance is used the pad hides until the controller
// opens it again. It hides for good once the record offered is at its maximum level.
#include <vector>

#include "zones/BaseMoneyDrawZone.h"
#include "zones/CustomUpgrade.h"

class Upgradable;
class ZoneOpener;

class UpgradeProductionZone : public BaseMoneyDrawZone {
  public:
    // A further pad (as a rule an opener) shown after the first purchase.
    BaseMoneyDrawZone* zoneToUnlock = nullptr;
    // The opener whose area holds this pad, if any: the pad sells only once it is bought.
    ZoneOpener* openZone = nullptr;
    // The records this pad sells.
    std::vector<Upgradable*> upgradeItems;
    // The offered record's icon and the icon of its bonus.
    eng::Image* mainImage = nullptr;
    eng::Image* bonusImage = nullptr;
    CustomUpgrade customUpgrade;
    // The key of the saved state when set (not 0). Without it the key is the opener's zone id, or 101 for
    // every pad without an opener, and pads with the same key share their saved offer and price.
    int saveZoneID = 0;

    static constexpr int kDefaultZoneID = 101;

    static void Describe(eng::TypeBuilder<UpgradeProductionZone>& b);

    // By the opener whose area holds the pad.
    void Init() override;
    // The price is paid: the level is raised and the next record offered.
    void Open() override;

    // The record offered is below its maximum, and the pad has no opener or its opener is bought.
    bool IsCanUpgrade() const;
    // Allows one more purchase in this scene.
    void AddShorts() { ++_shorts; }
    // Purchases made on this pad since the scene started.
    int GetLevel() const { return _allUpgrades; }
    void SendEvents(int /*level*/) {}

    // The record offered, or none when the pad sells nothing.
    Upgradable* Offered() const;
    int UpgradeNumber() const { return _upgradeNumber; }
    int ZoneID() const { return _zoneID; }

  protected:
    void PriceChanged() override;

  private:
    void ChooseNext();
    void ShowIcons();
    int OfferedPrice() const;

    // Index in upgradeItems of the record offered; saved.
    int _upgradeNumber = 0;
    // Purchases since the scene started, and purchases allowed since then; not saved.
    int _allUpgrades = 0;
    int _shorts = 1;
    int _zoneID = kDefaultZoneID;
    // Purchases along the custom order, saved: the position in customNumbers.
    int _customStep = 0;
};
