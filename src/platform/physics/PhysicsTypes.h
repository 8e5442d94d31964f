#pragma once
// Registers the physics components with their designer fields.
namespace eng {

void RegisterPhysicsTypes();

}  // namespace eng
