/*
 * Lists enabled cameras per engine, picks the main one and converts between world, screen and clip
 * space for a view without perspective. Half the view's height is size, and half its width is size
 * times the aspect. The point conversions take the aspect from Screen, while ProjectionMatrix is
 * given one, so the two must agree for picked points to match what is drawn.
 */
#include "Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
bool ScreenRay::IntersectHorizontal(float height, Vec3& hit) const {
    // A ray almost parallel to the plane counts as a miss, which also avoids dividing by zero; on
    // any miss hit is left unchanged.
    if (std::fabs(direction.y) < 1e-6f) return false;
    float t = (height - origin.y) / direction.y;
    if (t < 0) return false;
    hit = GetPoint(t);
    return true;
}

void Camera::Describe(TypeBuilder<Camera>& b) {
    b.Field("size", &Camera::size)
        .Range(0.01, 100000)
        .Field("near", &Camera::nearClip)
        .Field("far", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("priority", &Camera::priority);
}

Camera::~Camera() {
    // The list holds plain pointers, so a camera must not stay in it past its own life.
    EnabledList<Camera>::Leave(_slot);
}

void Camera::OnEnable() {
    _enabledOrder = EnabledList<Camera>::Join(*this, _slot);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Leave(_slot);
}

const std::vector<Camera*>& Camera::Enabled(Engine& engine) {
    return EnabledList<Camera>::Of(engine).Items();
}

Camera* Camera::Main(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : EnabledList<Camera>::Of(engine).Items()) {
        // Equal priorities go to the higher _enabledOrder; with no enabled camera the result is
        // null.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->_enabledOrder > best->_enabledOrder))
            best = c;
    }
    return best;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    float halfH = size;
    const Screen& screen = Screen::Of(*this);
    float halfW = size * screen.Aspect();
    float sx = (local.x / halfW * 0.5f + 0.5f) * static_cast<float>(screen.Width());
    // Screen y grows downward: with size 5 and height 1000, a local y of 2.5 gives 250.
    float sy = (0.5f - local.y / halfH * 0.5f) * static_cast<float>(screen.Height());
    return {sx, sy, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Transform& t = transform();
    float halfH = size;
    const Screen& surface = Screen::Of(*this);
    float halfW = size * surface.Aspect();
    Vec3 local{(screen.x / static_cast<float>(surface.Width()) - 0.5f) * 2 * halfW,
               (0.5f - screen.y / static_cast<float>(surface.Height())) * 2 * halfH, screen.z};
    return t.Position() + t.Rotation() * local;
}

ScreenRay Camera::ScreenPointToRay(Vec2 screen) const {
    ScreenRay ray;
    // Without perspective the rays are parallel: the screen point moves only the origin, which
    // lies on the near plane.
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    ray.direction = transform().Forward().Normalized();
    return ray;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    Quat inv = t.Rotation().Inverse();
    Mat4 r = Mat4::TRS(Vec3::Zero(), inv, Vec3::One());
    Mat4 tr = Mat4::TRS(-t.Position(), Quat::Identity(), Vec3::One());
    // The translation applies first, so the rotation turns the world about the camera's position.
    return r * tr;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Camera space is left-handed with z forward, like clip space, so no axis is flipped.
    float halfH = size > 1e-6f ? size : 1e-6f;
    float halfW = halfH * (aspect > 0 ? aspect : 1.0f);
    float depth = farClip - nearClip;
    if (std::fabs(depth) < 1e-6f) depth = 1e-6f;
    Mat4 p;
    for (float& v : p.m) v = 0;
    p.m[0] = 1.0f / halfW;
    p.m[5] = 1.0f / halfH;
    // Maps near to -1 and far to 1: for planes 1 and 101 the factor is 0.02 and the offset -1.02.
    p.m[10] = 2.0f / depth;
    p.m[14] = -(farClip + nearClip) / depth;
    p.m[15] = 1;
    return p;
}

}  // namespace eng
