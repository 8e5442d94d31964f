#include "MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) {
    b.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("rotation", &MeshRenderer::rotation)
        .Field("castShadow", &MeshRenderer::castShadow)
        .Field("shadowScale", &MeshRenderer::shadowScale)
        .Field("highlight", &MeshRenderer::highlight)
        .Field("highlightStrength", &MeshRenderer::highlightStrength)
        .Field("highlightColor", &MeshRenderer::highlightColor);
}

MeshRenderer::~MeshRenderer() {
    EnabledList<MeshRenderer>::Leave(_slot);
}

Mat4 MeshRenderer::MeshToWorld() const {
    return transform().LocalToWorld() * Mat4::TRS(offset, Quat::Euler(rotation), size);
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Join(*this, _slot);
}

void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Leave(_slot);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled(Engine& engine) {
    return EnabledList<MeshRenderer>::Of(engine).Items();
}

}  // namespace eng
