#pragma once
// Numbers the copies of the bark-stripping area: each listed area's opener gets its zone id and price, and
// every container in it the same number, before anything reads its saved state. So copies of one area keep
// separate saved states. The three lists are parallel.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "production/IAreaNumbering.h"

class CleaningZoneController : public eng::Component, public IAreaNumbering {
  public:
    std::vector<int> zoneNumbers;
    std::vector<int> zonePrices;
    // Each holds one opener and the area's containers (hidden ones included).
    std::vector<eng::GameObject*> zoneOpeners;

    static void Describe(eng::TypeBuilder<CleaningZoneController>& b) {
        b.Field("zoneNumbers", &CleaningZoneController::zoneNumbers)
            .Range(0, 1000000)
            .Field("zonePrices", &CleaningZoneController::zonePrices)
            .Range(0, 1000000000)
            .Field("zoneOpeners", &CleaningZoneController::zoneOpeners);
    }

    // First thing in the productions controller's set-up.
    void Init() override;
};
