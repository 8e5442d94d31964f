/*
 * Keeps enabled lights in the engine's list and finds the one enabled last, whose direction,
 * colours and shadow settings the mesh pass reads once a frame.
 */
#include "Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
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
    EnabledList<Light>::Leave(_slot);
}

Vec3 Light::Direction() const {
    return transform().Forward().Normalized();
}

Light* Light::Main(Engine& engine) {
    Light* best = nullptr;
    // The highest order number handed out by Join wins, wherever the light sits in the list; with
    // no light enabled the result stays null.
    for (Light* l : EnabledList<Light>::Of(engine).Items())
        if (!best || l->_enabledOrder > best->_enabledOrder) best = l;
    return best;
}

void Light::OnEnable() {
    _enabledOrder = EnabledList<Light>::Join(*this, _slot);
}

void Light::OnDisable() {
    EnabledList<Light>::Leave(_slot);
}

}  // namespace eng
