#pragma once
// The floating on-screen stick. Where a finger goes down (and the interface does not claim it) the ring
// appears; the knob follows the drag, held inside the ring. Without a drag the arrow keys and WASD drive the
// same axes; a scripted stick from the input state overrides both. Axes are in [-1, 1], up is +vertical.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;

// Where to draw the stick this frame, in screen pixels.
struct JoystickVisual {
    bool visible = false;
    Vec2 center;  // the ring, where the drag began
    Vec2 knob;    // the knob, inside the ring
    float ringRadius = 0;
    float knobRadius = 0;
};

class Joystick : public Component {
  public:
    float radius = 0.14f;     // ring radius as a fraction of the screen width
    float deadZone = 0.05f;   // axes below this length (of a full push) read as zero
    bool useKeyboard = true;  // arrow keys and WASD feed the axes when no finger drags

    static void Describe(TypeBuilder<Joystick>& b);

    Joystick() = default;
    ~Joystick() override;

    // Readers see this frame's input whatever order the engine's input sources ran in: the first read of a
    // frame (or the end of the frame, if nobody read) takes in the frame's events.
    float Horizontal() { return Axes().x; }
    float Vertical() { return Axes().y; }
    Vec2 Axes() {
        Sync();
        return _axes;
    }
    bool IsDragging() {
        Sync();
        return _dragging;
    }
    JoystickVisual Visual();
    float RingRadiusPixels() const;

    // Raised once when the stick lets go: the finger is lifted, or the keys or scripted stick return to rest.
    Event<Joystick> OnRelease;

    // Takes in one frame of input. Readers and the end of the frame do this for the engine's input; tests may
    // call it directly with their own.
    void Process(const InputState& input);

    // The interface's claim on a pointer: true when a pointer going down belongs to an interface element (a
    // button), so the stick must not start there. One for each engine; empty clears it.
    static void SetInterfaceHitTest(Engine& engine, std::function<bool(const PointerEvent& down)> test);

    // The joysticks enabled on active objects (the renderer draws their rings).
    static const std::vector<Joystick*>& Enabled(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Reset();
    void Sync();

    Vec2 _axes;
    bool _dragging = false;
    int _pointerId = 0;
    Vec2 _center, _knob;
    bool _wasMoving = false;
    bool _hooked = false;
    long _frame = -1;  // the engine frame whose input was taken in
    std::uint64_t _hook = 0;
    EnabledSlot _slot;
};

}  // namespace eng
