#pragma once
// The free starting money of a map: a pile of coins beside the map's first pad, laid out on the first visit
// only. Later visits show what is left of it, until the first pad is bought; then pad and pile are hidden.
#include <string>

#include "economy/GameSave.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class MoneyContainer;
class ZoneOpener;

class StartZoneOpener : public eng::Component {
  public:
    // The map's first opener.
    ZoneOpener* zoneOpener = nullptr;
    // The pile of starting money. It must not lie below a machine, which would set it up a second time.
    MoneyContainer* moneyContainer = nullptr;

    static constexpr int kStartMoney = 180;
    // Coins laid out on the first visit.
    int startMoney = kStartMoney;

    static void Describe(eng::TypeBuilder<StartZoneOpener>& b);

    // Last step of the scene's set-up, once the opener knows whether it is bought.
    void Init();

    // The preference marking that the map's starting money was laid out: "firstMoney" + map id.
    static std::string FirstMoneyKey(int mapId) { return GameSave::FirstMoneyKey(mapId); }
};
