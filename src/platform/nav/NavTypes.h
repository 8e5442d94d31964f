#pragma once
// Registers the navigation components with their designer fields.
namespace eng {

void RegisterNavTypes();

}  // namespace eng
