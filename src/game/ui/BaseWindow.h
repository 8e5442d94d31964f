#pragma once
// A piece of interface shown and hidden as a unit. Its owner runs Init once; Open shows it and plays the open
// animations found under it, Close plays the close animations and hides it when the last one ends. Windows
// are found by exact kind through the screen registry (ScreenSpace).
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "ui/BaseUIView.h"

namespace eng {
template <class T>
class TypeBuilder;
}

class BaseButton;
class BaseUIAnimation;
class CloseWindowButton;
class WindowBack;

// The arguments of an opening, each boxed as its exact type: an int level, an UpgradeWindowType, a Boost*...
using WindowArgs = std::vector<std::any>;

class BaseWindow : public BaseUIView {
  public:
    enum class WindowState : std::int32_t { Opened = 0, Closed = 1, PlayingAnim = 2 };

    // The name of the child that holds the window's visible body.
    static constexpr const char* INNER_WINDOW = "Window";

    eng::Event<BaseWindow, BaseWindow*> Opened;
    eng::Event<BaseWindow, BaseWindow*> Closed;

    BaseWindow() = default;

    static void Describe(eng::TypeBuilder<BaseWindow>& b);

    // Finds the close button, the back area, the animations and the body, then hides the window unless
    // _ignoreInitClose is set.
    void Init() override;
    virtual void Open(const WindowArgs& list);
    virtual void Close();
    virtual void UpdateLocalization() {}
    virtual void Tick(float /*deltaTime*/) {}
    virtual void ResetGameLogic() {}
    virtual BaseButton* GetTutorialButton(int /*value*/) { return nullptr; }

    bool IsOpened() const { return _state == WindowState::Opened; }
    bool IsClosed() const { return _state == WindowState::Closed; }
    WindowState State() const { return _state; }
    bool Inited() const { return _inited; }
    BaseButton* CloseButton() const;
    WindowBack* Back() const { return _windowBack; }
    // The rectangle of the direct child named "Window", or null.
    eng::RectTransform* WindowRect() const { return _windowRect; }
    const std::vector<BaseUIAnimation*>& WindowAnimations() const { return _windowAnimations; }

    // Designer flags. Windows are not stacked: nothing reads the first three.
    bool AddToOpenedStack() const { return _addToOpenedStack; }
    bool ToOpenOverStack() const { return _toOpenedOverStack; }
    bool RenderUiOnly() const { return _renderUiOnly; }
    void SetIgnoreAnimations(bool ignore) { _ignoreAnimations = ignore; }
    void SetIgnoreInitClose(bool ignore) { _ignoreInitClose = ignore; }

  protected:
    void SetState(WindowState state) { _state = state; }
    void PlaySound(int type);

    std::vector<BaseUIAnimation*> _windowAnimations;

  private:
    void FinishClose();

    bool _addToOpenedStack = true;
    bool _toOpenedOverStack = false;
    bool _renderUiOnly = false;
    bool _ignoreAnimations = false;
    bool _ignoreInitClose = false;

    WindowState _state = WindowState::Opened;
    CloseWindowButton* _closeButton = nullptr;
    WindowBack* _windowBack = nullptr;
    eng::RectTransform* _windowRect = nullptr;
    bool _inited = false;
    // Counts openings and closings, so the end of an animation started by an earlier one is not taken for
    // the end of the current one (fades are never stopped, so their ends can arrive late).
    unsigned _transition = 0;
};
