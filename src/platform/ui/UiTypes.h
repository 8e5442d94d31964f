#pragma once
// Registers the interface components and enumerations with the content type registry.
namespace eng {
void RegisterUiTypes();
}
