#pragma once
// The screen frame of the map view: its parts pop in one after another, and its buttons (open and close
// the map) are wired by the screen registry.
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

class MapOpenButton;
class BaseUIAnimation;

class MapWindow : public BaseWindow {
  public:
    std::vector<MapOpenButton*> mapOpenButtons;

    static constexpr float kOpenStep = 0.23f;
    static constexpr float kCloseStep = 0.1f;

    MapWindow() = default;

    static void Describe(eng::TypeBuilder<MapWindow>& b);

    // The animations active now, then the window's own set-up.
    void Init() override;
    void Open(const WindowArgs& list) override;
    void Close() override;
    // The screen registry takes the open button out of this list as it wires it.
    std::vector<MapOpenButton*>& GetButtons() { return mapOpenButtons; }

  private:
    std::vector<BaseUIAnimation*> _animations;
};
