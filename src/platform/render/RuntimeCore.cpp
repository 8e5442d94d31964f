/*
 * Ties a renderer to an engine through two phase hooks, one for input and one for drawing, and
 * passes the target size on to the engine's Screen. It also takes a requested screenshot once the
 * engine reaches the chosen frame.
 */
#include "RuntimeCore.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace eng {

void RuntimeCore::Install(Engine& engine, std::function<void()> input, std::function<void()> render) {
    // Removes hooks from an earlier install, so the callbacks never run twice.
    Uninstall();
    _engine = &engine;
    _engineLife = engine.Life();
    ShowSize();
    _inputHook = engine.AddPhaseHook(Engine::Phase::Input, [input = std::move(input)](float) { input(); });
    _renderHook =
        engine.AddPhaseHook(Engine::Phase::Render, [render = std::move(render)](float) { render(); });
}

void RuntimeCore::Uninstall() {
    if (!_engine) return;
    // A destroyed engine must not be called; its pointer is just dropped.
    if (!_engineLife.expired()) {
        _engine->RemovePhaseHook(_inputHook);
        _engine->RemovePhaseHook(_renderHook);
    }
    _engine = nullptr;
}

void RuntimeCore::ShowSize() {
    if (_engine) Screen::Of(*_engine).SetSize(renderer.TargetWidth(), renderer.TargetHeight());
}

void RuntimeCore::Draw() {
    renderer.Render(*_engine);
    // With a request for frame 10, frames up to 9 return here and the first draw at 10 or later
    // saves.
    if (_screenshotPath.empty() || _engine->time().frameCount < _screenshotFrame) return;
    std::string err;
    bool ok = renderer.SaveScreenshot(_screenshotPath, &err);
    _screenshotResult = ok;
    _screenshotError = err;
    if (ok)
        Log::Info("screenshot written to " + _screenshotPath);
    else
        Log::Error("screenshot failed: " + err);
    // An empty path means no request, so each one is tried once, even if it fails.
    _screenshotPath.clear();
}

void RuntimeCore::RequestScreenshot(std::string path, long atFrame) {
    _screenshotPath = std::move(path);
    _screenshotFrame = atFrame;
    _screenshotResult.reset();
    _screenshotError.clear();
}

}  // namespace eng
