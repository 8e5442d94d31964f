/*
 * Finds the interface state that belongs to an engine.
 */
#include "ui/InterfaceState.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

// Only the address is used; no button can have it.
const char InterfaceState::kGone = 0;

InterfaceState& InterfaceState::Of(eng::Engine& engine) {
    return engine.Service<InterfaceState>();
}

InterfaceState& InterfaceState::Of(const eng::Component& component) {
    return Of(component.RunningEngine());
}
