#pragma once
// A game scene with fresh stores in a temporary folder and a fake clock: what every economy test starts from.
#include <gtest/gtest.h>

#include <memory>

#include "Subscriptions.h"
#include "TempFolder.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/services/Clock.h"
#include "platform/stores/GameStores.h"

class EconomyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<eng::Engine>();
        eng::GameStores::Of(*engine).Open(folder.Path());
        ASSERT_TRUE(clock.SetText("2026-12-23 05:34:11"));
        engine->LendService<eng::Clock>(clock);
        NewScene();
    }
    // The stores go with the engine.
    void TearDown() override { engine.reset(); }

    // Replaces the active scene, as a scene load does.
    void NewScene(int buildIndex = 1) {
        auto next = std::make_unique<eng::Scene>("map", buildIndex);
        scene = next.get();
        engine->SetActiveScene(std::move(next));
    }
    // The saved-state component of a map scene, initialised as the bootstrap does.
    SaveSystem* StartMap(int mapId) {
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        save->mapId = mapId;
        save->Init();
        return save;
    }
    void Run(float seconds) {
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine->Frame(dt);
    }
    eng::SaveStore& store() { return eng::GameStores::Of(*engine).save(); }
    GameSave& save() { return GameSave::Of(*engine); }
    eng::PreferenceStore& preferences() { return eng::GameStores::Of(*engine).preferences(); }

    TempFolder folder;
    eng::FakeClock clock;
    std::unique_ptr<eng::Engine> engine;
    eng::Scene* scene = nullptr;
    test_support::Subscriptions held;
};
