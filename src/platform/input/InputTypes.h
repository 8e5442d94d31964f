#pragma once

namespace eng {

// Registers the Joystick with the content registry. Safe to call again.
void RegisterInputTypes();

}  // namespace eng
