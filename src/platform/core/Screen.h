#pragma once
// The size of an engine's drawing surface in pixels. The window keeps it current; headless runs keep the
// portrait default unless a test sets another, so code that maps the world to the screen works without a
// window.
#include "Component.h"
#include "Engine.h"

namespace eng {

class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static Screen& Of(Engine& engine) { return engine.Service<Screen>(); }
    // The screen of the engine running `component`'s scene; the default one while no engine runs it.
    static const Screen& Of(const Component& component) {
        static const Screen defaultScreen;
        Engine* engine = component.engine();
        return engine ? Of(*engine) : defaultScreen;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    float Aspect() const {
        return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f;
    }
    // Sizes below one pixel are kept at one, so the aspect stays defined.
    void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

  private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
};

}  // namespace eng
