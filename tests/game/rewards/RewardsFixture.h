#pragma once
// A map scene for the windows that reward the player: in-memory stores, a fixed clock, a scripted ad network
// behind a started ad manager, a settable network, the currency, and the screen canvas at the reference
// size. Tests add their windows under `canvas` and call StartScreen once they are built.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Clock.h"
#include "platform/services/Network.h"
#include "platform/ui/UiSystem.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class AdsManager;
class BaseButton;
class CurrencySystem;
class ScreenSpace;

class RewardsFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    RewardsFixture();
    ~RewardsFixture() override;

    // The scene of map `mapId` with its saved state, currency and canvas (bootstrap steps 2 and 13).
    void StartScene(int mapId = 0);
    // The screen registry (step 5), then every screen claimer and currency listener (steps 6 and 14).
    void StartScreen();
    // An interface object with a rectangle under `parent` (the canvas by default).
    eng::GameObject* Node(const std::string& name, eng::GameObject* parent = nullptr);
    // A button with its engine button, colours on its own image and one label.
    BaseButton* MakeButton(const std::string& name, eng::GameObject* parent, eng::Text** label = nullptr);
    // A rewarded ad is loaded and ready to show.
    void AdReady();
    // The shown ad pays out, then closes.
    void WatchAd();
    void Run(float seconds);
    int Soft() const;

    eng::FakeClock clock;
    eng::ScriptedAdNetwork ads;
    eng::FakeNetwork network{true};
    eng::RecordingAnalytics analytics{clock};
    eng::Engine engine;
    std::unique_ptr<eng::UiSystem> ui;
    eng::Scene* scene = nullptr;
    eng::GameObject* canvas = nullptr;
    ScreenSpace* screen = nullptr;
    CurrencySystem* currency = nullptr;
    AdsManager* adsManager = nullptr;
    test_support::Subscriptions held;
};
