// A scene belongs to the engine that takes it: until then it holds its hooks back, and the components added
// to it join that engine's tick lists in the order they were added.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

TEST(SceneEngineTest, AScenePopulatedBeforeAnEngineTakesItStartsWhenTakenInTheOrderItWasBuilt) {
    // Hooks wait for the engine; the components' ticks then run in the order they were added.
    struct Ticker : eng::Component {
        std::vector<int>* log = nullptr;
        int id = 0;
        bool awake = false;
        void Awake() override { awake = true; }
        void Update(float) override { log->push_back(id); }
    };
    std::vector<int> log;
    auto scene = std::make_unique<eng::Scene>("built", 1);
    eng::GameObject* parent = scene->CreateObject("parent");
    auto* later = scene->CreateObject("child", parent)->AddComponent<Ticker>();
    auto* first = parent->AddComponent<Ticker>();
    later->id = 1;
    first->id = 2;
    later->log = first->log = &log;
    EXPECT_FALSE(later->awake) << "no engine runs the scene yet";
    EXPECT_EQ(later->engine(), nullptr);

    eng::Engine engine;
    engine.SetActiveScene(std::move(scene));
    EXPECT_TRUE(later->awake);
    EXPECT_EQ(later->engine(), &engine);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(SceneEngineTest, EachEngineTicksOnlyTheScenesItRuns) {
    struct Counter : eng::Component {
        int updates = 0;
        void Update(float) override { ++updates; }
    };
    eng::Engine one, two;
    one.SetActiveScene(std::make_unique<eng::Scene>("one", 1));
    two.SetActiveScene(std::make_unique<eng::Scene>("two", 1));
    auto* a = one.ActiveScene()->CreateObject("a")->AddComponent<Counter>();
    auto* b = two.ActiveScene()->CreateObject("b")->AddComponent<Counter>();
    one.Frame(1.0f / 60);
    one.Frame(1.0f / 60);
    two.Frame(1.0f / 60);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 1);
}

}  // namespace
