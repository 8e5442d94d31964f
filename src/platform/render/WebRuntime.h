#pragma once
// The browser's window: the page's canvas with a WebGL 2 context (the same renderer as the desktop's OpenGL
// ES 3.0), the page's touches, mouse and keys fed into the engine every frame, and the page's life cycle:
// hiding the page or leaving it pauses the game (the stores write then) and asks the page to persist its
// files. The canvas follows its size on the page times the device pixel ratio.
//
//   WebRuntime window;
//   std::string error;
//   if (!window.Open(540, 960, error)) { ...report error... }
//   window.Install(engine);
//   RunFrames([&] { engine.Frame(dt); return true; });
//
// The page (web/index.html) provides the canvas "#canvas", and may define Module.persistFiles (called after
// every pause) and Module.onFirstFrame (called once the first frame is drawn).
#include <memory>
#include <optional>
#include <string>

#include "Renderer.h"

namespace eng {

class Engine;

class WebRuntime {
  public:
    WebRuntime();
    ~WebRuntime();
    WebRuntime(const WebRuntime&) = delete;
    WebRuntime& operator=(const WebRuntime&) = delete;

    // Creates the WebGL 2 context on the page's canvas and prepares the renderer. The size is the page's,
    // so width and height are only used until the canvas has one. False with a readable message when the
    // browser has no WebGL 2.
    bool Open(int width, int height, std::string& error);
    void Close();
    bool IsOpen() const;

    // Input phase: the page's input since the last frame, the canvas size, pause and resume. Render phase:
    // draws; the browser presents the frame when the animation frame ends.
    void Install(Engine& engine);
    void Uninstall();

    Renderer& renderer();

    // Writes the frame drawn when engine.time().frameCount reaches `atFrame` as a PNG in the page's file
    // system.
    void RequestScreenshot(std::string path, long atFrame = 0);
    std::optional<bool> ScreenshotResult() const;
    const std::string& ScreenshotError() const;

    // The page's full-screen mode (the browser allows it only during a tap or a key press).
    void ToggleFullscreen();
    bool IsFullscreen() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
