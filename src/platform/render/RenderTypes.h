#pragma once

namespace eng {

// Registers MeshRenderer, Camera, Light, PoseRig (with its PoseSettings), Figure and FigureLook, and the
// names of the shapes and figure parts with the content registry. Safe to call again.
void RegisterRenderTypes();

}  // namespace eng
