#pragma once

namespace eng {

// Registers VirtualCamera and CameraBrain with the content registry (and the Ease names their fields use,
// unless another module did). Safe to call again.
void RegisterCameraTypes();

}  // namespace eng
