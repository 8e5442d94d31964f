#pragma once
// An orthographic camera. The renderer draws through the main camera; the interface layer uses the same
// mapping to place panels over scene objects, so everything here works headless with the Screen size.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

// A half line from a screen point into the scene.
struct ScreenRay {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
    // Where the ray meets the horizontal plane at `height`; false when it runs parallel or points away.
    bool IntersectHorizontal(float height, Vec3& hit) const;
};

class Camera : public Component {
  public:
    float size = 5;  // half the visible height in scene units
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor = {0.55f, 0.75f, 0.85f, 1.0f};
    int priority = 0;  // the enabled camera with the highest priority is the main camera

    static void Describe(TypeBuilder<Camera>& b);

    Camera() = default;
    ~Camera() override;

    // Screen pixels with the origin at the top left; z is the distance in front of the camera along its
    // forward axis.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Starts on the near plane and runs along the camera's forward axis.
    ScreenRay ScreenPointToRay(Vec2 screen) const;

    // World to camera space (x right, y up, z forward), ignoring the object's scale.
    Mat4 ViewMatrix() const;
    // Camera space to clip space for an aspect of width / height.
    Mat4 ProjectionMatrix(float aspect) const;

    // The enabled camera on an active object with the highest priority; among equals the one enabled last.
    // Null when there is none.
    static Camera* Main(Engine& engine);
    static const std::vector<Camera*>& Enabled(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    EnabledSlot _slot;
    std::uint64_t _enabledOrder = 0;
};

}  // namespace eng
