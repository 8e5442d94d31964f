/*
 * Sets up the scene and interface system that the UI tests run in, and takes them down again. Taps
 * wait in pending until a hook in the Input phase pushes them to the engine, so a tap does nothing
 * before a frame runs. Button and window sounds raised through InterfaceState are collected in
 * sounds. The stores open before the scene is made and close after it is dropped.
 */
#include "UiGameFixture.h"

#include <cmath>

#include "platform/stores/GameStores.h"
#include "platform/ui/Canvas.h"
#include "ui/AlphaGuiAnimation.h"
#include "ui/InterfaceState.h"
#include "ui/ScaleGuiAnim.h"

UiGameFixture::UiGameFixture() {
    eng::GameStores::Of(engine).OpenInMemory();
    engine.AddPhaseHook(eng::Engine::Phase::Input, [this](float) {
        for (auto& e : pending) engine.input().PushPointer(e);
        // Cleared after the push, so a queued tap is delivered in one frame and not repeated in
        // the next.
        pending.clear();
    });
    ui = std::make_unique<eng::UiSystem>(engine);
    ui->SetScreenSize({1080, 1920});
    engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
    scene = engine.ActiveScene();
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    InterfaceState& state = InterfaceState::Of(engine);
    held += state.OnButtonSound.Add([this](int s) { sounds.push_back(s); });
    held += state.OnWindowSound.Add([this](int s) { sounds.push_back(s); });
}

UiGameFixture::~UiGameFixture() {
    engine.SetActiveScene(nullptr);
    eng::GameStores::Of(engine).Close();
}

eng::GameObject* UiGameFixture::Node(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* o = scene->CreateObject(name, parent ? parent : canvas);
    o->AddComponent<eng::RectTransform>();
    return o;
}

eng::GameObject* UiGameFixture::Body(BaseWindow* window) {
    return Node(BaseWindow::INNER_WINDOW, &window->gameObject());
}

ScaleGuiAnim* UiGameFixture::AddScale(eng::GameObject* parent, float delay) {
    auto* a = Node("Scale", parent)->AddComponent<ScaleGuiAnim>();
    a->delay = delay;
    return a;
}

AlphaGuiAnimation* UiGameFixture::AddAlpha(eng::GameObject* parent, float alpha, float delay) {
    eng::GameObject* o = Node("Alpha", parent);
    o->AddComponent<eng::Image>()->color.a = alpha;
    auto* a = o->AddComponent<AlphaGuiAnimation>();
    a->delay = delay;
    return a;
}

void UiGameFixture::TapCentre() {
    eng::Vec2 p = {540, 960};
    pending.push_back({eng::PointerPhase::Down, p});
    pending.push_back({eng::PointerPhase::Up, p});
}

void UiGameFixture::Run(float seconds) {
    // Rounds to whole frames: 0.08 s is 4.8 frames and runs 5, so a tested time can be off by up
    // to half a frame.
    int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) engine.Frame(kDt);
}
