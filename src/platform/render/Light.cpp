#include "Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
EnabledList<Light>& List() {
    // Never destroyed, so components that outlive static teardown can still leave it.
    static auto* list = new EnabledList<Light>;
    return *list;
}
std::uint64_t g_enableCounter = 0;
}  // namespace

void Light::Describe(TypeBuilder<Light>& b) {
    b.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient)
        .Field("groundAmbient", &Light::groundAmbient)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowSoftness", &Light::shadowSoftness);
}

Light::~Light() {
    List().Remove(_slot);
}

Vec3 Light::Direction() const {
    return transform().Forward().Normalized();
}

Light* Light::Main() {
    Light* best = nullptr;
    for (Light* l : List().Items())
        if (!best || l->_enabledOrder > best->_enabledOrder) best = l;
    return best;
}

void Light::OnEnable() {
    _enabledOrder = ++g_enableCounter;
    List().Add(this, _slot);
}

void Light::OnDisable() {
    List().Remove(_slot);
}

}  // namespace eng
