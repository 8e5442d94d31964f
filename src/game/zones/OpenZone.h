#pragma once
// What an area opener sells: the saved zone, its price, the area it unlocks and the pieces shown or hidden
// with it. Set by the designer; the bark-stripping areas get their id and price from their numbering.
#include "platform/core/TypeRegistry.h"
#include "zones/BaseMoneyDrawZone.h"

struct OpenZone {
    // Key of the zone's saved state.
    int zoneID = 0;
    // Preset for areas open from the start; set when the zone opens.
    bool bought = false;
    // The full price.
    int price = 0;
    // The area unlocked, hidden while locked.
    eng::GameObject* nextZone = nullptr;
    // Pops in when the area unlocks.
    eng::GameObject* visualAppear = nullptr;
    // The pad's own visuals, hidden once bought.
    eng::GameObject* visualizer = nullptr;
    // A further pad revealed once this one is bought.
    BaseMoneyDrawZone* zoneToUnlock = nullptr;

    static void Describe(eng::TypeBuilder<OpenZone>& b) {
        b.Field("zoneID", &OpenZone::zoneID)
            .Range(0, 1000000)
            .Field("bought", &OpenZone::bought)
            .Field("price", &OpenZone::price)
            .Range(0, 1000000000)
            .Field("nextZone", &OpenZone::nextZone)
            .Field("visualAppear", &OpenZone::visualAppear)
            .Field("visualizer", &OpenZone::visualizer)
            .Field("zoneToUnlock", &OpenZone::zoneToUnlock);
    }
};
