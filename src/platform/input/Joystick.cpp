/*
 * Turns pointer drags, a scripted stick or the keys into one clamped axis pair. Reads go through
 * Sync, which runs Process only when the engine frame has changed, and an end-of-frame hook calls
 * the same Sync. Process follows one pointer from Down to Up, picks the source of the axes and
 * raises OnRelease. OnEnable installs the hook and joins the enabled list; OnDisable undoes both.
 */
#include "Joystick.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
// What the interface of an engine claims of its pointers: a press it captures does not start a stick.
struct InterfaceHitTest {
    std::function<bool(const PointerEvent&)> test;
};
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

// The hook's lambda holds this object's pointer, so it must be gone before the object is.
Joystick::~Joystick() {
    EnabledList<Joystick>::Leave(_slot);
    if (_hooked)
        if (Engine* e = engine()) e->RemovePhaseHook(_hook);
}

void Joystick::SetInterfaceHitTest(Engine& engine, std::function<bool(const PointerEvent&)> test) {
    engine.Service<InterfaceHitTest>().test = std::move(test);
}

float Joystick::RingRadiusPixels() const {
    float r = radius * static_cast<float>(Screen::Of(*this).Width());
    // At least one pixel, because Process divides by this value.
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
    Engine* e = _hooked ? engine() : nullptr;
    if (!e || e->time().frameCount == _frame) return;
    Process(e->input());
}

void Joystick::Process(const InputState& input) {
    Engine* e = engine();
    // Stamped before OnRelease is raised, so a handler that reads the axes gets the stored values
    // instead of entering Process again.
    if (e) _frame = e->time().frameCount;
    const InterfaceHitTest* claimed = e ? e->FindService<InterfaceHitTest>() : nullptr;
    bool released = false;
    float ring = RingRadiusPixels();
    for (const PointerEvent& e : input.PointerEvents()) {
        if (!_dragging) {
            if (e.phase != PointerPhase::Down) continue;
            if (claimed && claimed->test && claimed->test(e)) continue;
            _dragging = true;
            _pointerId = e.id;
            _center = e.position;
            _knob = e.position;
            continue;
        }
        // A second finger neither moves the knob nor ends the drag.
        if (e.id != _pointerId) continue;
        // With a ring of 140 pixels, a drag of 280 to the right leaves the knob at 140 and gives
        // axes of (1, 0).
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
    // The dead zone cuts without rescaling: at 0.05 a push of 0.04 reads zero, while 0.06 stays
    // 0.06.
    if (axes.Length() < deadZone) axes = {};
    _axes = axes;

    bool moving = _dragging || _axes.x != 0 || _axes.y != 0;
    // The flag may already be set by the lifted finger; both causes together still raise one
    // event.
    if (_wasMoving && !moving) released = true;
    _wasMoving = moving;
    if (released) OnRelease.Raise();
}

// Clearing _wasMoving as well means that disabling the stick in mid-push raises no OnRelease
// later.
void Joystick::Reset() {
    _axes = {};
    _dragging = false;
    _wasMoving = false;
}

const std::vector<Joystick*>& Joystick::Enabled(Engine& engine) {
    return EnabledList<Joystick>::Of(engine).Items();
}

void Joystick::OnEnable() {
    Reset();
    EnabledList<Joystick>::Join(*this, _slot);
    Engine* e = engine();
    if (_hooked || !e) return;
    // Input sources fill the input state during the input phase in no fixed order; by the end of the frame it
    // is complete, so a frame nobody read is still taken in (its release still reported).
    _hook = e->AddPhaseHook(Engine::Phase::EndOfFrame, [this](float) { Sync(); });
    // Counts the current frame as taken in, so Sync first processes input in the next one.
    _frame = e->time().frameCount;
    _hooked = true;
}

void Joystick::OnDisable() {
    EnabledList<Joystick>::Leave(_slot);
    if (_hooked)
        if (Engine* e = engine()) e->RemovePhaseHook(_hook);
    _hooked = false;
    Reset();
}

}  // namespace eng
