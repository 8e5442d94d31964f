#pragma once

namespace eng {

// Registers MeshRenderer, Camera, Light, PoseRig (with its PoseSettings) and the MeshKind names with the
// content registry. Safe to call again.
void RegisterRenderTypes();

}  // namespace eng
