#include "Joystick.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {
std::function<bool(const PointerEvent&)>& HitTest() {
    static std::function<bool(const PointerEvent&)> test;
    return test;
}
EnabledList<Joystick>& List() {
    // Never destroyed, so components that outlive static teardown can still leave it.
    static auto* list = new EnabledList<Joystick>;
    return *list;
}
Vec2 ClampLength(Vec2 v, float maxLength) {
    float l = v.Length();
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}
}  // namespace

void Joystick::Describe(TypeBuilder<Joystick>& b) {
    b.Field("radius", &Joystick::radius)
        .Range(1, 10000)
        .Field("deadZone", &Joystick::deadZone)
        .Range(0, 1)
        .Field("useKeyboard", &Joystick::useKeyboard);
}

// Copies take the designer's settings, never a drag in progress or a subscription.
Joystick::Joystick(const Joystick& o)
    : Component(o), radius(o.radius), deadZone(o.deadZone), useKeyboard(o.useKeyboard) {}

Joystick::~Joystick() {
    List().Remove(_slot);
    if (_hooked && Engine::Exists()) Engine::Get().RemovePhaseHook(_hook);
}

void Joystick::SetInterfaceHitTest(std::function<bool(const PointerEvent&)> test) {
    HitTest() = std::move(test);
}

float Joystick::RingRadiusPixels() const {
    float r = radius * static_cast<float>(Screen::Width());
    return r > 1 ? r : 1;
}

JoystickVisual Joystick::Visual() {
    Sync();
    JoystickVisual v;
    v.visible = _dragging;
    v.center = _center;
    v.knob = _knob;
    v.ringRadius = RingRadiusPixels();
    v.knobRadius = v.ringRadius * 0.45f;
    return v;
}

void Joystick::Sync() {
    if (!_hooked || !Engine::Exists()) return;
    if (Engine::Get().time().frameCount == _frame) return;
    Process(Engine::Get().input());
}

void Joystick::Process(const InputState& input) {
    if (Engine::Exists()) _frame = Engine::Get().time().frameCount;
    bool released = false;
    float ring = RingRadiusPixels();
    for (const PointerEvent& e : input.PointerEvents()) {
        if (!_dragging) {
            if (e.phase != PointerPhase::Down) continue;
            if (HitTest() && HitTest()(e)) continue;
            _dragging = true;
            _pointerId = e.id;
            _center = e.position;
            _knob = e.position;
            continue;
        }
        if (e.id != _pointerId) continue;
        _knob = _center + ClampLength(e.position - _center, ring);
        if (e.phase == PointerPhase::Up) {
            _dragging = false;
            released = true;
        }
    }

    Vec2 axes;
    if (auto stick = input.ExternalStick()) {
        axes = ClampLength(*stick, 1);
    } else if (_dragging) {
        Vec2 d = (_knob - _center) / ring;
        axes = {d.x, -d.y};  // screen y grows downward
    } else if (useKeyboard) {
        axes = input.KeyAxes();
    }
    axes = ClampLength(axes, 1);
    if (axes.Length() < deadZone) axes = {};
    _axes = axes;

    bool moving = _dragging || _axes.x != 0 || _axes.y != 0;
    if (_wasMoving && !moving) released = true;
    _wasMoving = moving;
    if (released) OnRelease.Raise();
}

void Joystick::Reset() {
    _axes = {};
    _dragging = false;
    _wasMoving = false;
}

const std::vector<Joystick*>& Joystick::Enabled() {
    return List().Items();
}

void Joystick::OnEnable() {
    Reset();
    List().Add(this, _slot);
    if (_hooked || !Engine::Exists()) return;
    // Input sources fill the input state during the input phase in no fixed order; by the end of the frame it
    // is complete, so a frame nobody read is still taken in (its release still reported).
    _hook = Engine::Get().AddPhaseHook(Engine::Phase::EndOfFrame, [this](float) { Sync(); });
    _frame = Engine::Get().time().frameCount;
    _hooked = true;
}

void Joystick::OnDisable() {
    List().Remove(_slot);
    if (_hooked && Engine::Exists()) Engine::Get().RemovePhaseHook(_hook);
    _hooked = false;
    Reset();
}

}  // namespace eng
