#pragma once
// What a runtime's window keeps for the engine it shows, on the desktop and in the browser alike: the
// renderer, the engine it is installed in with its two phase hooks, and the screenshot asked for. The
// runtime adds its device: the window or canvas, its input and its pacing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Renderer.h"
#include "platform/core/Event.h"

namespace eng {

class Engine;

class RuntimeCore {
  public:
    Renderer renderer;

    // Hooks `input` into the engine's input phase and `render` into its render phase, after showing the
    // drawable size; a second Install moves the hooks.
    void Install(Engine& engine, std::function<void()> input, std::function<void()> render);
    // Takes the hooks out again; an engine already gone keeps nothing of them to remove.
    void Uninstall();
    Engine* engine() const { return _engine; }

    // The drawable size becomes the engine's Screen size.
    void ShowSize();

    // Draws the engine's frame, then writes it as a PNG when the screenshot asked for is due.
    void Draw();

    void RequestScreenshot(std::string path, long atFrame);
    bool ScreenshotWaiting() const { return !_screenshotPath.empty(); }
    std::optional<bool> ScreenshotResult() const { return _screenshotResult; }
    const std::string& ScreenshotError() const { return _screenshotError; }

  private:
    Engine* _engine = nullptr;
    std::weak_ptr<const void> _engineLife;
    EventToken _inputHook = 0, _renderHook = 0;
    std::string _screenshotPath;
    long _screenshotFrame = -1;
    std::optional<bool> _screenshotResult;
    std::string _screenshotError;
};

}  // namespace eng
