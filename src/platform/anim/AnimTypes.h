#pragma once
// Registers the animation components, the controller asset and their records with the type registry.
namespace eng {

void RegisterAnimTypes();

}  // namespace eng
