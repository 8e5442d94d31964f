#pragma once
// A step's optional side effect: moving the spawn position to one of the two places the designer laid out.
#include "platform/core/TypeRegistry.h"

struct CustomEvent {
    bool needCustom = false;
    // 1 moves the spawn position to the new place, anything else to the last one.
    int id = 0;

    static void Describe(eng::TypeBuilder<CustomEvent>& b) {
        b.Field("needCustom", &CustomEvent::needCustom).Field("id", &CustomEvent::id);
    }
};
