/*
 * Adds the box, sphere and capsule colliders and the character motor to the shared type registry,
 * each under its class name as a string.
 */
#include "PhysicsTypes.h"

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "CharacterMotor.h"
#include "SphereCollider.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.AddComponent<BoxCollider>("BoxCollider");
    r.AddComponent<SphereCollider>("SphereCollider");
    r.AddComponent<CapsuleCollider>("CapsuleCollider");
    r.AddComponent<CharacterMotor>("CharacterMotor");
}

}  // namespace eng
