// The demo yard in a window: drag with the mouse or use WASD to walk. Options:
//   --screenshot FILE --frames N   write frame N as a PNG and exit
//   --hidden                       no visible window (draws offscreen)
//   --font PATH                    the font for the overlay text
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoOverlay.h"
#include "DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/WindowedRuntime.h"

// Parses the options, opens a window, installs it on an engine with the demo scene, and runs
// frames until the engine quits or the frame limit is reached. A screenshot run differs from an
// interactive one: it steps a fixed time, replays a scripted drag and freezes the overlay's
// changing value. The exit code is 2 for a bad option and 1 when the window, the offscreen target
// or the screenshot fails.
int main(int argc, char** argv) {
    std::string shot, font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    long frames = -1;
    bool hidden = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc)
            shot = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else if (a == "--font" && i + 1 < argc)
            font = argv[++i];
        else if (a == "--hidden")
            hidden = true;
        else {
            // An option that needs a value but comes last also ends up here, because its branch
            // requires a following argument.
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // Without a limit the loop would run until quit, so a screenshot alone defaults to frame 60.
    if (!shot.empty() && frames < 0) frames = 60;

    eng::Engine engine;
    eng::WindowedRuntime window;
    std::string error;
    eng::WindowOptions options;
    options.title = "mill render demo";
    options.hidden = hidden;
    if (!window.Open(540, 960, error, options)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (hidden && !window.renderer().UseOffscreenTarget(540, 960, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    window.Install(engine);
    engine.time().targetFrameRate = shot.empty() ? 60 : -1;

    demo::DemoObjects objects;
    engine.SetActiveScene(demo::BuildDemoScene(&objects));

    // A scripted drag for screenshots, so the stick and a walk show up without a hand on the mouse.
    if (!shot.empty()) {
        // With 60 frames the pointer goes down at frame 30, slides for 10 frames to {315, 700},
        // and is held there until the picture is taken.
        engine.AddPhaseHook(eng::Engine::Phase::Input, [&engine, frames](float) {
            long f = engine.time().frameCount;
            long start = frames - 30;
            eng::Vec2 origin{270, 740};
            if (f == start) engine.input().PushPointer({eng::PointerPhase::Down, origin, 0});
            if (f > start)
                engine.input().PushPointer({eng::PointerPhase::Move,
                                            origin + eng::Vec2{45, -40} * std::min(1.0f, (f - start) / 10.0f),
                                            0});
        });
        window.RequestScreenshot(shot, frames);
    }

    demo::DemoOverlay overlay;
    // A missing font is only reported, and the demo carries on.
    if (!overlay.LoadFont(font, 48)) std::fprintf(stderr, "no font at %s: text is left out\n", font.c_str());
    int coins = 1250;
    // The overlay, scene objects and coin count are captured by reference, so they must stay alive
    // for as long as frames are drawn.
    window.renderer().SetInterfaceSource([&] {
        // The value climbs from 0 and starts over every 240 frames, about four seconds at 60 a
        // second.
        float fill = static_cast<float>(engine.time().frameCount % 240) / 240.0f;
        if (!shot.empty()) fill = 0.65f;
        return &overlay.Build(objects.camera, objects.pricePad->transform().Position(), coins, fill);
    });

    auto last = std::chrono::steady_clock::now();
    while (!engine.QuitRequested()) {
        auto now = std::chrono::steady_clock::now();
        // The fixed step makes frame N show the same simulated time however long drawing takes.
        float dt = shot.empty() ? std::chrono::duration<float>(now - last).count() : 1.0f / 60;
        last = now;
        engine.Frame(dt);
        if (frames >= 0 && engine.time().frameCount >= frames) break;
    }
    if (!shot.empty()) {
        // A result that never arrived is treated like a failed one.
        if (!window.ScreenshotResult().value_or(false)) {
            std::fprintf(stderr, "screenshot failed: %s\n", window.ScreenshotError().c_str());
            return 1;
        }
        std::printf("wrote %s\n", shot.c_str());
    }
    return 0;
}
