#pragma once
// An engine with one object carrying an animator, a controller built in code and a component that writes
// down every animation event it receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "platform/core/Scene.h"

namespace anim_test {

class EventLog : public eng::Component, public eng::IAnimationEventReceiver {
  public:
    std::vector<std::string> heard;
    std::function<void(std::string_view)> react;  // runs after recording
    void OnAnimationEvent(std::string_view name) override {
        heard.emplace_back(name);
        if (react) react(name);
    }
};

// Idle (2 s, loop), Walk (1 s, loop, quickens with Speed), Hit (1 s, once, "Punch" at 0.5), and the usual
// worker parameters. Transitions are added by the tests that need them.
inline std::unique_ptr<eng::AnimatorController> WorkerController() {
    using T = eng::AnimatorParameterType;
    auto c = std::make_unique<eng::AnimatorController>();
    c->parameters = {{.name = "Speed", .type = T::Float},
                     {.name = "Hit", .type = T::Trigger},
                     {.name = "Carry", .type = T::Bool, .defaultBool = true},
                     {.name = "Level", .type = T::Int, .defaultFloat = 2}};
    c->states = {
        {.name = "Idle", .length = 2},
        {.name = "Walk", .length = 1, .speedParameter = "Speed"},
        {.name = "Hit", .length = 1, .loop = false, .events = {{.time = 0.5f, .function = "Punch"}}}};
    return c;
}

class AnimatorTest : public ::testing::Test {
  public:
    AnimatorTest() {
        engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
        object = engine.ActiveScene()->CreateObject("Worker");
        controller = WorkerController();
        animator = object->AddComponent<eng::Animator>();
        events = object->AddComponent<EventLog>();
        animator->SetController(controller.get());
    }
    std::string State() const { return std::string(animator->GetCurrentStateInfo().name); }
    float Time() const { return animator->GetCurrentStateInfo().normalizedTime; }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    std::unique_ptr<eng::AnimatorController> controller;  // outlives the scene's animators
    eng::Engine engine;
    eng::GameObject* object = nullptr;
    eng::Animator* animator = nullptr;
    EventLog* events = nullptr;
};

}  // namespace anim_test
