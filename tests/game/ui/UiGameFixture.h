#pragma once
// A game scene with a screen canvas and an interface system: helpers build windows, bodies, animations and
// buttons in a line each, taps arrive in the frame's input phase, and time is stepped in 1/60 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/BaseButton.h"
#include "ui/BaseWindow.h"

class ScaleGuiAnim;
class AlphaGuiAnimation;

class UiGameFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    UiGameFixture();
    ~UiGameFixture() override;

    // An interface object with a rectangle.
    eng::GameObject* Node(const std::string& name, eng::GameObject* parent = nullptr);
    template <class W = BaseWindow>
    W* MakeWindow(const std::string& name, eng::GameObject* parent = nullptr) {
        return Node(name, parent ? parent : canvas)->AddComponent<W>();
    }
    // The window's body: the direct child named "Window".
    eng::GameObject* Body(BaseWindow* window);
    ScaleGuiAnim* AddScale(eng::GameObject* parent, float delay = 0);
    AlphaGuiAnimation* AddAlpha(eng::GameObject* parent, float alpha = 1, float delay = 0);
    // A 200 x 200 button centred on the screen: image, engine button, then the game button of kind B.
    template <class B = BaseButton>
    B* MakeButton(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = Node(name, parent ? parent : canvas);
        o->GetComponent<eng::RectTransform>()->sizeDelta = {200, 200};
        o->AddComponent<eng::Image>();
        o->AddComponent<eng::Button>();
        return o->AddComponent<B>();
    }

    // A press and release at the centre of the screen, delivered in the next frame.
    void TapCentre();
    void Run(float seconds);
    void Frame() { engine.Frame(kDt); }

    eng::Engine engine;
    std::unique_ptr<eng::UiSystem> ui;
    eng::Scene* scene = nullptr;
    eng::GameObject* canvas = nullptr;
    std::vector<eng::PointerEvent> pending;
    std::vector<int> sounds;  // every window and button sound kind raised
    test_support::Subscriptions held;
};
