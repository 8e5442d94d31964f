#pragma once
// A scene with an engine and an interface system; helpers build canvases and elements in a few lines, and
// pointer events are fed in the frame's input phase as a device would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

using namespace eng;

struct ElementLayout {
    Vec2 anchorMin = {0.5f, 0.5f};
    Vec2 anchorMax = {0.5f, 0.5f};
    Vec2 pivot = {0.5f, 0.5f};
    Vec2 position;
    Vec2 size = {100, 100};
};

class UiFixture : public ::testing::Test {
  public:
    UiFixture();
    ~UiFixture() override;

    GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0);
    GameObject* Element(GameObject* parent, const char* name, const ElementLayout& layout);
    // An element with an image and a button on it.
    Button* MakeButton(GameObject* parent, const char* name, const ElementLayout& layout);
    Rect ScreenRectOf(GameObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }

    // Pointer events delivered in the next frame's input phase.
    void Tap(Vec2 p) { Feed({{PointerPhase::Down, p}, {PointerPhase::Up, p}}); }
    void Feed(std::vector<PointerEvent> events);

    Engine engine;
    std::vector<PointerEvent> pending;
    std::unique_ptr<UiSystem> ui;
    Scene* scene = nullptr;
};

}  // namespace uitest
