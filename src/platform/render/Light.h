#pragma once
// The scene's directional light and the light of the sky. The light shines along its object's forward axis
// and casts shadows; the sky lights faces by how far they turn up (`ambient`) or down (`groundAmbient`, the
// light thrown back by the ground), so shade is never black.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

class Light : public Component {
  public:
    // Defaults put a face turned up to a light at about 55 degrees near its own colour; sides fall darker.
    Color color = {1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 0.72f;
    Color ambient = {0.40f, 0.39f, 0.44f, 1.0f};
    Color groundAmbient = {0.36f, 0.32f, 0.28f, 1.0f};
    bool shadows = true;
    float shadowStrength = 0.7f;  // share of the direct light a shadow takes away
    float shadowSoftness = 0.06f;  // scene units over which a shadow's edge fades

    static void Describe(TypeBuilder<Light>& b);

    Light() = default;
    ~Light() override;

    // Unit vector the light travels along.
    Vec3 Direction() const;

    // The light enabled last, or null.
    static Light* Main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    EnabledSlot _slot;
    std::uint64_t _enabledOrder = 0;
};

}  // namespace eng
