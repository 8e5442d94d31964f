#pragma once
// A clickable interface element. The interface system sends it pointer enter, exit, down and up as the
// pointer moves over the topmost raycast target under which it lies; a click is a press released over the
// same button while it is interactable. A button that is not interactable lets the pointer through to what
// lies below it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Input.h"

namespace eng {

template <class T>
class TypeBuilder;

class Button : public Component {
  public:
    bool interactable = true;

    Event<Button> onClick;
    Event<Button, const PointerEvent&> onPointerEnter;
    Event<Button, const PointerEvent&> onPointerExit;
    Event<Button, const PointerEvent&> onPointerDown;
    Event<Button, const PointerEvent&> onPointerUp;

    static void Describe(TypeBuilder<Button>& b);

    Button() = default;
    ~Button() override;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Raises onClick if the button is interactable (what a completed tap does).
    void Click();
    // Ends every subscription to onClick and makes `handler` the only one: for a wrapper that must be the
    // sole way clicks reach its users.
    [[nodiscard]] Connection TakeOverClicks(std::function<void()> handler) {
        onClick.Clear();
        return onClick.Add(std::move(handler));
    }

    bool IsHovered() const { return _hovered; }
    bool IsPressed() const { return _pressed; }

    // Sent by the interface system.
    void SendPointerEnter(const PointerEvent& e);
    void SendPointerExit(const PointerEvent& e);
    void SendPointerDown(const PointerEvent& e);
    void SendPointerUp(const PointerEvent& e);

    void OnDisable() override;
    void OnEngineDestroy() override;

  private:
    bool _hovered = false;
    bool _pressed = false;
};

}  // namespace eng
