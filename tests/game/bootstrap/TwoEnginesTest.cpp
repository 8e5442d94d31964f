// Two runs of the game in one process share nothing: each engine has its own session, saved state, stores,
// random source, interface state, tween runner, physics and scene-level controllers, and a scene belongs to
// the engine that runs it.
#include <gtest/gtest.h>

#include <memory>

#include "ai/TaskControllerSystem.h"
#include "common/GameSession.h"
#include "common/Random.h"
#include "economy/GameSave.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "ui/InterfaceState.h"

namespace {

class TwoEnginesTest : public ::testing::Test {
  protected:
    TwoEnginesTest() {
        for (eng::Engine* e : {&one, &two}) {
            eng::GameStores::Of(*e).OpenInMemory();
            e->SetActiveScene(std::make_unique<eng::Scene>("map", 1));
        }
    }
    eng::Engine one, two;
};

TEST_F(TwoEnginesTest, TheSessionAndTheSavedStateOfOneAreNotTheOthers) {
    GameSession::Of(one).tutorialStep = 4;
    GameSession::Of(one).inputBlocked = true;
    EXPECT_EQ(GameSession::Of(two).tutorialStep, 0);
    EXPECT_FALSE(GameSession::Of(two).inputBlocked);

    GameSave::Of(one).UseMap(2);
    GameSave::Of(one).SaveCurrency(CurrencyType::Soft, 300);
    GameSave::Of(one).SaveZoneKey(5);
    EXPECT_EQ(GameSave::Of(one).GetMapPrefix(), "2Save");
    EXPECT_EQ(GameSave::Of(two).GetMapPrefix(), "0Save");
    EXPECT_EQ(GameSave::Of(two).GetCurrency(CurrencyType::Soft), 0);
    EXPECT_FALSE(GameSave::Of(two).LoadZoneKey(5));
    EXPECT_TRUE(eng::GameStores::Of(one).save().HasKey("2SaveZONE5"));
    EXPECT_FALSE(eng::GameStores::Of(two).save().HasKey("2SaveZONE5"));

    InterfaceState::Of(one).blocked = true;
    EXPECT_FALSE(InterfaceState::Of(two).blocked);
}

TEST_F(TwoEnginesTest, EachDrawsFromItsOwnRandomSource) {
    Random::Of(one).Seed(7);
    Random::Of(two).Seed(7);
    const int first = Random::Of(one).Range(0, 1000000);
    for (int i = 0; i < 10; ++i) Random::Of(one).Range(0, 1000000);
    EXPECT_EQ(Random::Of(two).Range(0, 1000000), first) << "the other run's draws moved this one on";
}

TEST_F(TwoEnginesTest, ComponentsReachTheEngineThatRunsTheirScene) {
    eng::GameObject* a = one.ActiveScene()->CreateObject("a");
    eng::GameObject* b = two.ActiveScene()->CreateObject("b");
    EXPECT_EQ(a->engine(), &one);
    EXPECT_EQ(b->engine(), &two);

    // Tweens run with the frames of their object's engine.
    eng::tween::LocalMoveX(*a, 1.0f, 1.0f);
    EXPECT_EQ(eng::TweenEngine::Of(one).ActiveCount(), 1);
    EXPECT_EQ(eng::TweenEngine::Of(two).ActiveCount(), 0);

    // Colliders join the physics world of their engine.
    a->AddComponent<eng::BoxCollider>();
    EXPECT_EQ(eng::PhysicsWorld::Of(one).ColliderCount(), 1);
    EXPECT_EQ(eng::PhysicsWorld::Of(two).ColliderCount(), 0);

    // A scene's order controller serves the engine that runs it.
    auto* orders = a->AddComponent<TaskControllerSystem>();
    orders->Initialize();
    EXPECT_EQ(TaskControllerSystem::Of(one), orders);
    EXPECT_EQ(TaskControllerSystem::Of(two), nullptr);
}

}  // namespace
