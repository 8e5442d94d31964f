#pragma once
// The game's button: wraps the engine button on the same object and routes every click through OnClick, which
// can refuse clicks for all buttons or let exactly one chosen button through once (both kept in the
// interface's state, InterfaceState). It also owns the button's two colour schemes, its labels, its optional
// shaped overlay and the pointer hooks, and records the frame of the latest pointer contact with any button.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "ui/BaseUIView.h"

namespace eng {
class Button;
class Image;
class Text;
struct PointerEvent;
enum class SpriteId : std::int32_t;
template <class T>
class TypeBuilder;
}  // namespace eng

class BlindEffect;
class BaseButton;

using ButtonEvent = std::function<void(BaseButton*)>;

class BaseButton : public BaseUIView {
  public:
    // Run on an accepted click; assigning replaces the previous action.
    std::function<void()> Callback;
    std::function<void()> OnExit;
    std::function<void()> OnDown;
    std::function<void()> OnUp;

    BaseButton() = default;

    static void Describe(eng::TypeBuilder<BaseButton>& b);

    eng::Color InteractableColorBack() const { return _interactableColorBack; }
    eng::Color UnInteractableColorBack() const { return _unInteractableColorBack; }

    BaseButton* SetCallback(std::function<void()> callback);
    BaseButton* SetSprite(eng::SpriteId sprite);
    void SetText(const std::string& text);
    void SetText(int element, const std::string& text);
    void SetTextColor(int element, eng::Color color);
    void SetInteractable(bool interactable);
    void SetBlind(bool value);
    void SetColors(bool interactable);
    void RestoreColors();
    void SetUnInteractableColors();
    // A fully transparent black colour leaves that image's colour as it is.
    void SetColors(eng::Color image, eng::Color back, eng::Color front1);
    void SetColorBack(eng::Color back);
    void SetColorFront(eng::Color front);
    void ShowImage();
    void HideImage();
    void PlaySound(int type);
    // Runs the click handling with all its checks, as a tap would.
    void SimulateClick() { OnClick(); }

    // Engine hooks and pointer handlers.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnPointerEnter(const eng::PointerEvent& e);
    virtual void OnPointerExit(const eng::PointerEvent& e);
    virtual void OnPointerDown(const eng::PointerEvent& e);
    virtual void OnPointerUp(const eng::PointerEvent& e);
    virtual void OnClick();

    // Designer set-up (content and tests).
    eng::Button* EngineButton() const { return _button; }
    int ClickSound() const { return _clickSound; }
    void SetClickSound(int sound) { _clickSound = sound; }
    void SetImages(eng::Image* image, eng::Image* back, eng::Image* front1);
    void SetSchemes(eng::Color interactableBack, eng::Color interactableFront1, eng::Color unInteractableBack,
                    eng::Color unInteractableFront1);
    void SetTexts(std::vector<eng::Text*> texts) { _texts = std::move(texts); }
    void SetIgnoreInteractableBlind(bool ignore) { _ignoreInteractableBlind = ignore; }

  protected:
    // The engine button's flag (false without one).
    bool Interactable();
    eng::Image* _image = nullptr;
    eng::Image* _back = nullptr;
    eng::Image* _front1 = nullptr;
    std::vector<eng::Text*> _texts;

  private:
    static constexpr int kUnsetSound = -1;
    void NoteInteraction();
    eng::Button* FindButton();
    BlindEffect* FindBlind();
    void ForgetPointer();

    eng::Button* _button = nullptr;
    int _clickSound = kUnsetSound;
    eng::Color _interactableColorBack = eng::Color::White();
    eng::Color _interactableColorFront1 = eng::Color::White();
    eng::Color _unInteractableColorBack = eng::Color::White();
    eng::Color _unInteractableColorFront1 = eng::Color::White();
    bool _ignoreInteractableBlind = false;
    BlindEffect* _blindEffect = nullptr;
    bool _blindLooked = false;
    eng::Button* _subscribed = nullptr;  // the engine button whose events reach this one
    std::vector<eng::Connection> _buttonEvents;
    eng::Connection _click;

    // The allowed button, or a marker that stands for an allowed button that is gone (its permission can no
    // longer be used, and an address must never hand it to a newcomer).
};
