/*
 * Copies numbers from parallel lists into the opener and containers of each area, matching them by
 * index. Init has to run before the openers and containers load anything, because the number it
 * writes is the key they load by.
 */
#include "zones/CleaningZoneController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "world/Container.h"
#include "zones/ZoneOpener.h"

void CleaningZoneController::Init() {
    // The shortest list sets the range: lengths 4, 3 and 4 give 3, and the fourth area keeps its
    // designed id and price.
    const std::size_t n = std::min({zoneNumbers.size(), zonePrices.size(), zoneOpeners.size()});
    if (n != zoneOpeners.size() || n != zoneNumbers.size() || n != zonePrices.size())
        eng::Log::Warning("CleaningZoneController " + gameObject().Name() +
                          ": lists of different lengths, only the first " + std::to_string(n) +
                          " are numbered");
    std::vector<Container*> containers;
    for (std::size_t i = 0; i < n; ++i) {
        eng::GameObject* area = zoneOpeners[i];
        if (!area) continue;
        if (auto* opener = area->GetComponentInChildren<ZoneOpener>(true)) {
            opener->openZone.zoneID = zoneNumbers[i];
            opener->openZone.price = zonePrices[i];
        }
        // Emptied for each area so that containers of the previous one cannot take this number.
        containers.clear();
        area->GetComponentsInChildren(containers, true);
        for (Container* c : containers) c->num = zoneNumbers[i];
    }
}
