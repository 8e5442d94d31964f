#pragma once

namespace eng {

// Registers MeshRenderer, Camera, Light and the MeshKind names with the content registry. Safe to call again.
void RegisterRenderTypes();

}  // namespace eng
