#include "WebRuntime.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>

#include "RuntimeCore.h"
#include "platform/core/Engine.h"
#include "platform/input/BrowserInput.h"

namespace eng {

namespace {
constexpr const char* kCanvas = "#canvas";
}  // namespace

struct WebRuntime::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    RuntimeCore core;
    Renderer& renderer = core.renderer;
    BrowserInput input;
    bool callbacks = false;
    bool paused = false, hidden = false;
    bool firstFrameShown = false;
    // Where the canvas sits on the page (CSS pixels) and how many drawable pixels one CSS pixel holds.
    double canvasLeft = 0, canvasTop = 0;
    float cssToPixels = 1;

    // Set by the page's resize events (rotation, zoom, a new window size): the canvas is measured again
    // before the next frame, not every frame.
    bool sizeDirty = true;
    double cssWidth = 0, cssHeight = 0;

    void SyncSize() {
        if (!sizeDirty) return;
        sizeDirty = false;
        double cssW = 0, cssH = 0;
        if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS ||
            cssW <= 0 || cssH <= 0)
            return;
        double ratio = emscripten_get_device_pixel_ratio();
        if (!(ratio > 0)) ratio = 1;
        int w = static_cast<int>(std::lround(cssW * ratio)), h = static_cast<int>(std::lround(cssH * ratio));
        if (w != renderer.TargetWidth() || h != renderer.TargetHeight()) {
            emscripten_set_canvas_element_size(kCanvas, w, h);
            renderer.SetTargetSize(w, h);
        }
        cssWidth = cssW;
        cssHeight = cssH;
        cssToPixels = static_cast<float>(w / cssW);
        canvasLeft = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
        canvasTop = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    }

    // The page pauses while it is hidden (another tab, the phone's home screen, leaving the page). Losing the
    // keyboard focus alone does not pause: on a phone that happens whenever the browser's own bar is touched.
    void UpdatePause() {
        bool value = hidden;
        if (paused == value) return;
        paused = value;
        if (value) input.ReleaseAll();
        if (Engine* engine = core.engine()) engine->NotifyApplicationPause(value);
        // The stores have written their files in the pause handlers; the page copies them to its storage.
        if (value)
            EM_ASM({
                if (Module.persistFiles) Module.persistFiles();
            });
    }

    Vec2 FromWindow(long clientX, long clientY) const {
        return {static_cast<float>(static_cast<double>(clientX) - canvasLeft),
                static_cast<float>(static_cast<double>(clientY) - canvasTop)};
    }

    void RegisterCallbacks();
    void UnregisterCallbacks();
    void RenderFrame();

    static Impl& Of(void* user) { return *static_cast<Impl*>(user); }
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* user);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* e, void* user);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* user);
    static void OnPageHide(void* user);
    static void OnPageShow(void* user);
};

// The page's pagehide and pageshow events, which the html5 callbacks do not cover, call back into the game.
// The two callbacks arrive as their places in the function table.
EM_JS(void, WatchPageShowAndHide, (int hide, int show, void* user), {
    Module.webRuntimePageHide = function() {
        wasmTable.get(hide)(user);
    };
    Module.webRuntimePageShow = function() {
        wasmTable.get(show)(user);
    };
    window.addEventListener('pagehide', Module.webRuntimePageHide);
    window.addEventListener('pageshow', Module.webRuntimePageShow);
});
EM_JS(void, UnwatchPageShowAndHide, (), {
    window.removeEventListener('pagehide', Module.webRuntimePageHide);
    window.removeEventListener('pageshow', Module.webRuntimePageShow);
});

EM_BOOL WebRuntime::Impl::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& s = Of(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 p{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
            s.input.TouchStart(t.identifier, p);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
            s.input.TouchMove(t.identifier, p);
        else
            s.input.TouchEnd(t.identifier, p);
    }
    return EM_TRUE;  // no scrolling, zooming or made-up mouse clicks
}

EM_BOOL WebRuntime::Impl::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& s = Of(user);
    Vec2 p = s.FromWindow(e->clientX, e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Only presses on the canvas start a drag; releases and moves count anywhere on the page.
        if (p.x < 0 || p.y < 0 || p.x > s.cssWidth || p.y > s.cssHeight) return EM_FALSE;
        s.input.MouseDown(e->button, p);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        s.input.MouseUp(e->button, p);
    else
        s.input.MouseMove(p);
    return EM_FALSE;
}

EM_BOOL WebRuntime::Impl::OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // Browser shortcuts (reload, tabs) are not the game's keys.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    auto key = KeyFromBrowserCode(e->code);
    if (!key) return EM_FALSE;
    Of(user).input.Key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
    // Arrows and space would scroll the page; function keys keep their browser meaning too.
    return *key < Key::F1 ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebRuntime::Impl::OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    // Keys and buttons held now would never see their release.
    Of(user).input.ReleaseAll();
    return EM_FALSE;
}

EM_BOOL WebRuntime::Impl::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& s = Of(user);
    s.hidden = e->hidden;
    s.sizeDirty = true;  // the phone may have turned while the page was away
    s.UpdatePause();
    return EM_FALSE;
}

// Leaving the page (closing the tab, reloading, navigating away) without it being hidden first.
void WebRuntime::Impl::OnPageHide(void* user) {
    auto& s = Of(user);
    s.hidden = true;
    s.UpdatePause();
}
void WebRuntime::Impl::OnPageShow(void* user) {
    auto& s = Of(user);
    s.hidden = EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
    s.sizeDirty = true;
    s.UpdatePause();
}

EM_BOOL WebRuntime::Impl::OnResize(int, const EmscriptenUiEvent*, void* user) {
    Of(user).sizeDirty = true;
    return EM_FALSE;
}

void WebRuntime::Impl::RegisterCallbacks() {
    if (callbacks) return;
    callbacks = true;
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    using Callback = void (*)(void*);
    WatchPageShowAndHide(static_cast<int>(reinterpret_cast<std::intptr_t>(static_cast<Callback>(OnPageHide))),
                         static_cast<int>(reinterpret_cast<std::intptr_t>(static_cast<Callback>(OnPageShow))),
                         this);
}

void WebRuntime::Impl::UnregisterCallbacks() {
    if (!callbacks) return;
    callbacks = false;
    emscripten_html5_remove_all_event_listeners();
    UnwatchPageShowAndHide();
}

WebRuntime::WebRuntime() : _impl(std::make_unique<Impl>()) {}

WebRuntime::~WebRuntime() {
    Close();
}

bool WebRuntime::Open(int width, int height, std::string& error) {
    if (IsOpen()) return true;
    Impl& s = *_impl;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;  // the renderer smooths edges in an image of its own and copies it here
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    attrs.enableExtensionsByDefault = EM_TRUE;
    s.context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (s.context <= 0) {
        error = "this browser offers no WebGL 2 on the page's canvas";
        s.context = 0;
        return false;
    }
    emscripten_webgl_make_context_current(s.context);
    std::string rendererError;
    if (!s.renderer.Init(rendererError)) {
        error = rendererError;
        Close();
        return false;
    }
    s.renderer.SetTargetSize(width, height);
    s.SyncSize();
    s.hidden = EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
    s.paused = s.hidden;
    s.RegisterCallbacks();
    return true;
}

void WebRuntime::Close() {
    Impl& s = *_impl;
    Uninstall();
    s.UnregisterCallbacks();
    if (s.context) {
        emscripten_webgl_make_context_current(s.context);
        s.renderer.Shutdown();
        emscripten_webgl_destroy_context(s.context);
        s.context = 0;
    }
}

bool WebRuntime::IsOpen() const {
    return _impl->context != 0;
}

Renderer& WebRuntime::renderer() {
    return _impl->renderer;
}

void WebRuntime::Install(Engine& engine) {
    Impl& s = *_impl;
    s.core.Install(
        engine,
        [&s] {
            s.SyncSize();
            s.core.ShowSize();
            s.input.Apply(s.core.engine()->input(), s.cssToPixels);
        },
        [&s] { s.RenderFrame(); });
}

void WebRuntime::Uninstall() {
    _impl->core.Uninstall();
}

void WebRuntime::Impl::RenderFrame() {
    Engine* engine = core.engine();
    if (!context || !engine) return;
    // A scene switched in at the end of this frame has not started: the page keeps the last picture.
    if (!engine->ActiveSceneStarted()) return;
    core.Draw();
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

void WebRuntime::RequestScreenshot(std::string path, long atFrame) {
    _impl->core.RequestScreenshot(std::move(path), atFrame);
}

std::optional<bool> WebRuntime::ScreenshotResult() const {
    return _impl->core.ScreenshotResult();
}

const std::string& WebRuntime::ScreenshotError() const {
    return _impl->core.ScreenshotError();
}

void WebRuntime::ToggleFullscreen() {
    if (IsFullscreen())
        emscripten_exit_fullscreen();
    else
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
}

bool WebRuntime::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

}  // namespace eng
