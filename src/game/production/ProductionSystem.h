#pragma once
// What a production takes and gives, and how long one cycle lasts. A cycle puts out
// itemFrom.Count x itemTo.Count items of itemFrom's kind; itemTo's kind is what the machine takes in.
#include "platform/core/TypeRegistry.h"
#include "world/NeedItems.h"

struct ProductionSystem {
    // The output: its kind is put out, its count is the output per unit of work.
    NeedItems itemFrom;
    // The unit of work: its count multiplies the output, its kind is the input.
    NeedItems itemTo;
    // Seconds; recomputed from the speed record whenever it changes.
    float cycleTime = 0;

    // Items put out by one cycle.
    int OutputCount() const { return itemFrom.Count * itemTo.Count; }

    static void Describe(eng::TypeBuilder<ProductionSystem>& b) {
        b.Field("itemFrom", &ProductionSystem::itemFrom)
            .Field("itemTo", &ProductionSystem::itemTo)
            .Field("cycleTime", &ProductionSystem::cycleTime)
            .Range(0.01, 3600);
    }
};
