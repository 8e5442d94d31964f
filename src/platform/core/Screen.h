#pragma once
// The size of the drawing surface in pixels. The window keeps it current; headless runs keep the portrait
// default unless a test sets another, so code that maps the world to the screen works without a window.
namespace eng {

class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Aspect() {
        return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f;
    }
    // Sizes below one pixel are kept at one, so the aspect stays defined.
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

  private:
    static inline int _width = kDefaultWidth;
    static inline int _height = kDefaultHeight;
};

}  // namespace eng
