/*
 * Ties the name "Joystick" to its component type in the registry.
 */
#include "InputTypes.h"

#include "Joystick.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterInputTypes() {
    TypeRegistry::Instance().AddComponent<Joystick>("Joystick");
}

}  // namespace eng
