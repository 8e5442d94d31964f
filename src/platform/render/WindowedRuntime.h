#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context, the renderer, and the device input fed
// into the engine every frame. The app opens it, installs it into the engine and runs frames as usual.
//
//   WindowedRuntime window;
//   std::string error;
//   if (!window.Open(540, 960, error)) { ...report error, fall back or exit... }
//   window.Install(engine);
//   window.RequestScreenshot("shot.png", frames);  // optional
//   while (!engine.QuitRequested()) engine.Frame(realSeconds);
#include <memory>
#include <optional>
#include <string>

#include "Renderer.h"

namespace eng {

class Engine;

struct WindowOptions {
    std::string title = "mill";
    bool hidden = false;  // no visible window (tests); pair with Renderer::UseOffscreenTarget
    bool resizable = true;
    bool fullscreen = false;
    // Smooth edges (the renderer's samples) for as long as frames keep to the frame rate; when the median
    // frame of a second runs over, smoothing goes off for the rest of the run. Off while a screenshot waits.
    bool adaptiveSmoothing = true;
};

class WindowedRuntime {
  public:
    WindowedRuntime();
    ~WindowedRuntime();
    WindowedRuntime(const WindowedRuntime&) = delete;
    WindowedRuntime& operator=(const WindowedRuntime&) = delete;

    // Opens the window and its context and prepares the renderer. False with a readable message when there
    // is no display or no OpenGL ES 3.0.
    bool Open(int width, int height, std::string& error, const WindowOptions& options = {});
    void Close();
    bool IsOpen() const;

    // Input phase: turns window events into keys, pointer events, pause and quit requests. Render phase:
    // draws, presents, and sleeps to time().targetFrameRate.
    void Install(Engine& engine);
    void Uninstall();

    Renderer& renderer();

    // Writes the frame drawn when engine.time().frameCount reaches `atFrame` (0: the next frame drawn) as a
    // PNG, before it is presented. ScreenshotResult tells whether it was written, once it was tried.
    void RequestScreenshot(std::string path, long atFrame = 0);
    std::optional<bool> ScreenshotResult() const;
    const std::string& ScreenshotError() const;

    void ToggleFullscreen();
    bool IsFullscreen() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
