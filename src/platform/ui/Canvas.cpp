/*
 * Works out how many screen pixels one canvas unit covers, and sets the transform of a root screen
 * canvas so that its descendants' world positions come out in pixels. Enabling places the canvas
 * and then lists it in a registry the engine holds as a service; disabling or destroying it takes
 * it out again. The list and its counter are shared by the canvases of one engine.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RectTransform.h"
#include "UiLayout.h"
#include "UiSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
// The enabled canvases of one engine, in the order they were enabled, and how many enablings there were.
struct CanvasRegistry {
    std::vector<Canvas*> enabled;
    // Never goes down, so disabling one canvas and enabling another shows here although the list
    // keeps its length.
    std::uint64_t enablings = 0;
};

void Canvas::Describe(TypeBuilder<Canvas>& b) {
    b.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Range(1, 100000)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Range(0, 1)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("faceCamera", &Canvas::faceCamera)
        .Field("depthTest", &Canvas::depthTest);
}

Canvas::~Canvas() {
    // A canvas destroyed without being disabled first (engine teardown) must not stay listed.
    if (_registry) std::erase(_registry->enabled, this);
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
    if (!IsScreenSpace()) return 1;
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    float sx = screen.x / rw, sy = screen.y / rh;
    float s = 1;
    // On a 1080 x 2400 screen with the default reference, sx is 1 and sy 1.25: Expand gives 1,
    // Shrink 1.25, and matching at 0.5 gives the geometric mean, about 1.118.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            s = std::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            s = std::max(sx, sy);
            break;
        case ScreenMatchMode::MatchWidthOrHeight: {
            float t = Clamp01(matchWidthOrHeight);
            s = std::exp2(Lerp(std::log2(sx), std::log2(sy), t));
            break;
        }
    }
    // A zero-sized screen or a NaN fails this test and yields 1e-6, so SizeFor never divides by
    // zero.
    return s > 1e-6f ? s : 1e-6f;
}

Vec2 Canvas::SizeFor(Vec2 screen) const {
    if (IsScreenSpace()) return screen / ScaleFactorFor(screen);
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return rt->sizeDelta;
    return {};
}

const std::vector<Canvas*>& Canvas::AllEnabled(Engine& engine) {
    return engine.Service<CanvasRegistry>().enabled;
}

std::uint64_t Canvas::Enablings(Engine& engine) {
    return engine.Service<CanvasRegistry>().enablings;
}

void Canvas::PlaceRoot(Vec2 screen) {
    if (!IsScreenSpace() || !ui::IsCanvasRoot(gameObject())) return;
    PlaceAsRoot(screen);
}

namespace {
// Compares bytes, not values: 0 and -0 differ, which at worst costs a spare write.
bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(Quat a, Quat b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void Canvas::PlaceAsRoot(Vec2 screen) {
    Transform& t = transform();
    float s = ScaleFactorFor(screen);
    Vec3 scale = {s, -s, 1};  // y up inside the canvas, y down on the screen
    Vec3 centre = {screen.x * 0.5f, screen.y * 0.5f, 0};
    if (GameObject* parent = gameObject().Parent()) {
        // The parent's world scale is divided out: for s = 0.5 under a parent scaled by 2, the
        // local x scale is 0.25. A parent axis of zero leaves the value undivided.
        Vec3 ps = parent->transform().LossyScale();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        t.SetPosition(centre);
        t.SetRotation(Quat::Identity());
        t.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    } else {
        // Placed every frame: writing the same values again would mark the whole interface as moved.
        if (!SameBits(t.LocalPosition(), centre)) t.SetLocalPosition(centre);
        if (!SameBits(t.LocalRotation(), Quat::Identity())) t.SetLocalRotation(Quat::Identity());
        if (!SameBits(t.LocalScale(), scale)) t.SetLocalScale(scale);
    }
}

void Canvas::OnEnable() {
    PlaceRoot(UiSystem::ScreenSizeFor(*this));
    if (_registry) return;
    Engine* e = engine();
    if (!e) return;
    _registry = &e->Service<CanvasRegistry>();
    // Counting starts at 1, so 0 means not enabled yet; enabling after a disable gives a later
    // number and a place at the list's end.
    _enableOrder = ++_registry->enablings;
    _registry->enabled.push_back(this);
}

void Canvas::OnDisable() {
    if (!_registry) return;
    std::erase(_registry->enabled, this);
    _registry = nullptr;
}

}  // namespace eng
