#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RectTransform.h"
#include "UiLayout.h"
#include "UiSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> list;
    return list;
}
std::uint64_t g_enableCounter = 0;
}  // namespace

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

Canvas::Canvas(const Canvas& o)
    : Component(o),
      renderMode(o.renderMode),
      referenceResolution(o.referenceResolution),
      screenMatchMode(o.screenMatchMode),
      matchWidthOrHeight(o.matchWidthOrHeight),
      sortingOrder(o.sortingOrder),
      faceCamera(o.faceCamera),
      depthTest(o.depthTest) {}

Canvas::~Canvas() {
    // A canvas destroyed without being disabled first (engine teardown) must not stay listed.
    if (_slot >= 0) std::erase(EnabledList(), this);
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
    if (!IsScreenSpace()) return 1;
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    float sx = screen.x / rw, sy = screen.y / rh;
    float s = 1;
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
    return s > 1e-6f ? s : 1e-6f;
}

Vec2 Canvas::SizeFor(Vec2 screen) const {
    if (IsScreenSpace()) return screen / ScaleFactorFor(screen);
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return rt->sizeDelta;
    return {};
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
    return EnabledList();
}

void Canvas::PlaceRoot(Vec2 screen) {
    if (!IsScreenSpace() || !ui::IsCanvasRoot(gameObject())) return;
    PlaceAsRoot(screen);
}

namespace {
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
    PlaceRoot(UiSystem::ScreenSize());
    if (_slot >= 0) return;
    _slot = 1;
    _enableOrder = ++g_enableCounter;
    EnabledList().push_back(this);
}

void Canvas::OnDisable() {
    if (_slot < 0) return;
    _slot = -1;
    std::erase(EnabledList(), this);
}

}  // namespace eng
