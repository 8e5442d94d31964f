/*
 * Builds the engine, interface system and scene that the interface tests share, with helpers that
 * create canvases and elements in that scene. Events given to Feed wait in pending until the input
 * phase of the next frame.
 */
#include "UiFixture.h"

namespace uitest {

UiFixture::UiFixture() {
    // The device feeds its events before the interface routes them, as the app registers them.
    engine.AddPhaseHook(Engine::Phase::Input, [this](float) {
        for (auto& e : pending) engine.input().PushPointer(e);
        pending.clear();
    });
    ui = std::make_unique<UiSystem>(engine);
    ui->SetScreenSize({1080, 1920});
    engine.SetActiveScene(std::make_unique<Scene>("ui", 1));
    scene = engine.ActiveScene();
}

UiFixture::~UiFixture() {
    // The body runs before the members are destroyed, so the scene is let go while ui and engine
    // still exist.
    engine.SetActiveScene(nullptr);
}

GameObject* UiFixture::MakeCanvas(const char* name, int sortingOrder) {
    GameObject* o = scene->CreateObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    o->AddComponent<RectTransform>();
    return o;
}

GameObject* UiFixture::Element(GameObject* parent, const char* name, const ElementLayout& layout) {
    GameObject* o = scene->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = layout.anchorMin;
    rt->anchorMax = layout.anchorMax;
    rt->pivot = layout.pivot;
    rt->sizeDelta = layout.size;
    rt->SetAnchoredPosition(layout.position);
    return o;
}

Button* UiFixture::MakeButton(GameObject* parent, const char* name, const ElementLayout& layout) {
    GameObject* o = Element(parent, name, layout);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

void UiFixture::Feed(std::vector<PointerEvent> events) {
    // Replaces the list, so a second Feed before the next frame drops the events of the first.
    pending = std::move(events);
}

}  // namespace uitest
