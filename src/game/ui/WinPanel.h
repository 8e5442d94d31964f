#pragma once
// A panel with one button that runs the action it was given, once, then closes the panel.
#include <functional>

#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

class WinPanel : public BaseWindow {
  public:
    static void Describe(eng::TypeBuilder<WinPanel>& b) { b.Inherit<BaseWindow>(); }

    void Init() override;
    void SetCallback(std::function<void()> action) { _callback = std::move(action); }

  private:
    BaseButton* button = nullptr;
    std::function<void()> _callback;
};
