/*
 * Runs the engine in an SDL window with an OpenGL ES 3.0 context. Open creates the window, context
 * and renderer, and Install then hooks two steps into each engine frame. The input step drains
 * SDL's event queue, which also drives resizing, pausing and quitting, and passes the size on. The
 * render step draws, swaps the buffers and sleeps until the next frame is due. The time spent
 * between sleeps is measured, and edge smoothing is turned off when it takes too much of the
 * frame. Close undoes all this in reverse and also cleans up after an Open that failed halfway.
 */
#include "WindowedRuntime.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "RuntimeCore.h"
#include "SdlInput.h"
#include "platform/core/Engine.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"

namespace eng {

struct WindowedRuntime::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    RuntimeCore core;
    // A reference into core, so core has to be declared before it.
    Renderer& renderer = core.renderer;
    SdlInput input;
    bool paused = false;
    // Kept apart because either one alone pauses the game; PollEvents combines them into paused.
    bool minimized = false, focused = true;
    bool fullscreen = false;
    int swapInterval = -2;  // not set yet
    FramePacer pacer;
    std::chrono::steady_clock::time_point awake{};  // when the frame's work began (after the last wait)
    bool adaptive = true;
    std::array<float, 60> busy{};  // seconds of work of recent frames
    // Counts all measured frames, not just those in busy; the slot is the remainder by 60.
    std::size_t busyCount = 0;

    void SyncSize() {
        if (renderer.IsOffscreen()) return;  // an offscreen image keeps the size it was made with
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // A size of zero is ignored, so the renderer keeps its last usable target.
        if (w > 0 && h > 0 && (w != renderer.TargetWidth() || h != renderer.TargetHeight()))
            renderer.SetTargetSize(w, h);
    }
    void SetPaused(bool value) {
        // The engine hears only of changes, so several window events in a row that lead to the
        // same state notify it once.
        if (paused == value) return;
        paused = value;
        if (Engine* engine = core.engine()) engine->NotifyApplicationPause(value);
    }
    void PollEvents();
    void RenderFrame();
    void Pace();
    void Measure(std::chrono::steady_clock::time_point now);
};

WindowedRuntime::WindowedRuntime() : _impl(std::make_unique<Impl>()) {}

WindowedRuntime::~WindowedRuntime() {
    Close();
}

// When already open this returns true and ignores the new size and options. Each failure after the
// video subsystem has started goes through Close, so a later Open begins from nothing.
bool WindowedRuntime::Open(int width, int height, std::string& error, const WindowOptions& options) {
    if (IsOpen()) return true;
    Impl& s = *_impl;
    // Stops SDL from also reporting mouse input as touches, which would make one click arrive as
    // two pointers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A fullscreen window stays on screen when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available: ") + SDL_GetError();
        return false;
    }
    // Set before the next check can fail, so that Close balances the SDL_InitSubSystem above.
    s.videoStarted = true;
    // Without a display SDL falls back to drivers that draw nowhere; a visible window there is a mistake.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        error = "no display available (video driver \"" + driver + "\"); set DISPLAY or run headless";
        Close();
        return false;
    }

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The renderer smooths edges in an image of its own and copies the result here, so the window's buffers
    // are plain ones (a multisampled window could not take the copy).
    SDL_GL_ResetAttributes();
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);  // the format the smoothed image resolves into directly
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (s.window) {
        s.context = SDL_GL_CreateContext(s.window);
        if (!s.context) {
            SDL_DestroyWindow(s.window);
            s.window = nullptr;
        }
    }
    if (!s.window || !s.context) {
        error = std::string("could not open an OpenGL ES 3.0 window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    s.fullscreen = options.fullscreen;
    s.adaptive = options.adaptiveSmoothing;
    std::string rendererError;
    if (!s.renderer.Init(rendererError)) {
        error = rendererError;
        Close();
        return false;
    }
    // The drawable size can differ from the requested one, for instance in fullscreen, so the
    // renderer takes it from the window.
    s.SyncSize();
    return true;
}

// The order matters: the hooks go first so the engine no longer calls in here, then the renderer
// shuts down while its context is current, then the context goes before its window. The cleared
// handles let the destructor call this again after an explicit Close.
void WindowedRuntime::Close() {
    Impl& s = *_impl;
    Uninstall();
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, s.context);
        s.renderer.Shutdown();
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.videoStarted = false;
}

bool WindowedRuntime::IsOpen() const {
    return _impl->window && _impl->context;
}

Renderer& WindowedRuntime::renderer() {
    return _impl->renderer;
}

void WindowedRuntime::Install(Engine& engine) {
    Impl& s = *_impl;
    s.core.Install(
        engine,
        [&s] {
            // Events come first, so a resize handled here reaches the engine's Screen size in the
            // same frame.
            s.PollEvents();
            s.core.ShowSize();
        },
        [&s] {
            s.RenderFrame();
            // Runs even when RenderFrame returns without drawing, so frames without a picture are
            // paced as well.
            s.Pace();
        });
}

void WindowedRuntime::Uninstall() {
    _impl->core.Uninstall();
}

void WindowedRuntime::RequestScreenshot(std::string path, long atFrame) {
    _impl->core.RequestScreenshot(std::move(path), atFrame);
}

std::optional<bool> WindowedRuntime::ScreenshotResult() const {
    return _impl->core.ScreenshotResult();
}

const std::string& WindowedRuntime::ScreenshotError() const {
    return _impl->core.ScreenshotError();
}

void WindowedRuntime::ToggleFullscreen() {
    Impl& s = *_impl;
    if (!s.window) return;
    s.fullscreen = !s.fullscreen;
    SDL_SetWindowFullscreen(s.window, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    s.SyncSize();
}

bool WindowedRuntime::IsFullscreen() const {
    return _impl->fullscreen;
}

// Handles quitting, Alt+Enter and window or application state here, and leaves the other events to
// SdlInput. The whole queue is emptied in one call.
void WindowedRuntime::Impl::PollEvents() {
    Engine* engine = core.engine();
    if (!engine) return;
    InputState& in = engine->input();
    int w = renderer.TargetWidth(), h = renderer.TargetHeight();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine->RequestQuit();
            continue;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
            // Holding the keys sends repeats. They are swallowed without toggling again, and the
            // game never sees this Enter press.
            if (!e.key.repeat) {
                fullscreen = !fullscreen;
                SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                SyncSize();
            }
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SyncSize();
                    // Finger positions are scaled by w and h, so events later in the same queue
                    // need the new size.
                    w = renderer.TargetWidth();
                    h = renderer.TargetHeight();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused = false;
                    // The releases would go to another window, so keys and pointers are lifted
                    // now.
                    input.ReleaseAll(in);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized = false;
                    break;
                default:
                    break;
            }
            // Regaining the focus while minimized keeps the game paused; it resumes only once the
            // window is both focused and not minimized.
            SetPaused(!focused || minimized);
            continue;
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) {
            minimized = true;
            SetPaused(true);
            continue;
        }
        if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            minimized = false;
            SetPaused(!focused);
            continue;
        }
        input.Apply(e, in, w, h);
    }
}

void WindowedRuntime::Impl::RenderFrame() {
    Engine* engine = core.engine();
    if (!window || !context || !engine) return;
    // A scene switched in at the end of this frame has not started: the window keeps the last picture.
    if (!engine->ActiveSceneStarted()) return;
    // With a target frame rate the sleep in Pace sets the rhythm and the swap must not wait as
    // well. Without one the swap waits for the display's refresh.
    int interval = engine->time().targetFrameRate > 0 ? 0 : 1;
    // The initial -2 matches neither interval, so the first frame drawn sets it.
    if (interval != swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval = interval;
    }
    core.Draw();
    SDL_GL_SwapWindow(window);
}

// Records the time since the last sleep ended and judges it once per 60 recorded frames. Frames
// with a screenshot pending are left out. Setting the samples to 1 also ends the measuring,
// because the check on Samples() then returns early.
void WindowedRuntime::Impl::Measure(std::chrono::steady_clock::time_point now) {
    bool started = awake.time_since_epoch().count() != 0;
    float seconds = std::chrono::duration<float>(now - awake).count();
    if (!started || !adaptive || core.ScreenshotWaiting() || renderer.Samples() < 2) return;
    busy[busyCount++ % busy.size()] = seconds;
    if (busyCount % busy.size() != 0) return;
    std::array<float, 60> sorted = busy;
    // The median ignores single hitches: element 30 of the 60 sorted times is slow only if at
    // least 30 frames were.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    float median = sorted[sorted.size() / 2];
    int fps = core.engine() ? core.engine()->time().targetFrameRate : -1;
    float period = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    // Smoothing goes once the median passes 90% of the period: at a target of 30 that is 33.3 ms *
    // 0.9, or 30 ms.
    if (median <= period * 0.9f) return;
    renderer.SetSamples(1);
    Log::Info("frames take " + std::to_string(static_cast<int>(median * 1000)) +
              " ms: edge smoothing off to keep the frame rate");
}

void WindowedRuntime::Impl::Pace() {
    int fps = core.engine() ? core.engine()->time().targetFrameRate : -1;
    auto now = std::chrono::steady_clock::now();
    // Measured before the sleep, and awake is reset after it, so the time slept never counts as
    // work.
    Measure(now);
    auto start = pacer.NextFrameStart(now, fps);
    if (start > now) std::this_thread::sleep_until(start);
    awake = std::chrono::steady_clock::now();
}

}  // namespace eng
