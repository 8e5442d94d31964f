#include "MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
EnabledList<MeshRenderer>& List() {
    // Never destroyed, so components that outlive static teardown can still leave it.
    static auto* list = new EnabledList<MeshRenderer>;
    return *list;
}
}  // namespace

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
    List().Remove(_slot);
}

Mat4 MeshRenderer::MeshToWorld() const {
    return transform().LocalToWorld() * Mat4::TRS(offset, Quat::Euler(rotation), size);
}

void MeshRenderer::OnEnable() {
    List().Add(this, _slot);
}

void MeshRenderer::OnDisable() {
    List().Remove(_slot);
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return List().Items();
}

}  // namespace eng
