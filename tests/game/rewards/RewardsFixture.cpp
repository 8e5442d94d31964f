/*
 * Builds the scene and the small drivers that the reward tests share. The constructor opens the
 * stores and lends the service doubles to the engine before a scene exists. StartScene then fills
 * the scene, canvas, currency and ad manager pointers that the other helpers rely on, so it has to
 * come before Node, MakeButton, StartScreen and Soft. Time moves only when a test calls Run, and
 * ads answer only when a test tells them to.
 */
#include "RewardsFixture.h"

#include <vector>

#include "common/GameSession.h"
#include "common/Interfaces.h"
#include "economy/CurrencySystem.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/BaseButton.h"
#include "ui/ScreenSpace.h"

RewardsFixture::RewardsFixture() {
    eng::GameStores::Of(engine).OpenInMemory();
    EXPECT_TRUE(clock.SetText("2026-12-23 05:34:11"));
    engine.LendService<eng::Clock>(clock);
    engine.LendService<eng::AdNetwork>(ads);
    engine.LendService<eng::Network>(network);
    engine.LendService<eng::Analytics>(analytics);
    ui = std::make_unique<eng::UiSystem>(engine);
    ui->SetScreenSize({1080, 1920});
    GameSession::Of(engine).inputBlocked = false;
}

RewardsFixture::~RewardsFixture() {
    // The scene is let go while the stores are still open, so its objects do not outlive the data
    // they work on.
    engine.SetActiveScene(nullptr);
    eng::GameStores::Of(engine).Close();
}

void RewardsFixture::StartScene(int mapId) {
    // Map 0 gets build index 1, one above its map id.
    engine.SetActiveScene(std::make_unique<eng::Scene>("map", mapId + 1));
    scene = engine.ActiveScene();
    auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
    // The map id has to be set before Init, and the save is ready before the currency initializes.
    save->mapId = mapId;
    save->Init();
    currency = scene->CreateObject("Currency")->AddComponent<CurrencySystem>();
    currency->Initialize();
    // The manager of the loading scene, started after consent; it stays with the engine.
    if (!AdsManager::Instance(engine)) {
        scene->CreateObject("Ads")->AddComponent<AdsManager>()->Initialize();
        // The scripted network finishes its start-up only on this call, after which the manager
        // requests its first ad. AdReady later answers that request.
        ads.FinishStartup();
    }
    adsManager = AdsManager::Instance(engine);

    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    screen = canvas->AddComponent<ScreenSpace>();
}

void RewardsFixture::StartScreen() {
    // The screen is initialized before it is handed to the claimers.
    screen->Init();
    for (IScreenSpaceClaimer* c : scene->FindAll<IScreenSpaceClaimer>()) c->ClaimScreenSpaceCanvas(screen);
    for (ICurrencyComponent* c : scene->FindAll<ICurrencyComponent>()) c->SetCurrencySystem(currency);
}

eng::GameObject* RewardsFixture::Node(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* o = scene->CreateObject(name, parent ? parent : canvas);
    o->AddComponent<eng::RectTransform>();
    return o;
}

BaseButton* RewardsFixture::MakeButton(const std::string& name, eng::GameObject* parent, eng::Text** label) {
    eng::GameObject* o = Node(name, parent);
    o->GetComponent<eng::RectTransform>()->sizeDelta = {200, 120};
    o->AddComponent<eng::Image>();
    o->AddComponent<eng::Button>();
    auto* button = o->AddComponent<BaseButton>();
    eng::Text* text = Node("Label", o)->AddComponent<eng::Text>();
    button->SetTexts({text});
    if (label) *label = text;
    return button;
}

void RewardsFixture::AdReady() {
    ads.Loaded();
}

void RewardsFixture::WatchAd() {
    // The reward has to precede the closing: a Hidden that comes first drops the pending reward.
    ads.Rewarded(ads.lastUnit);
    ads.Hidden(ads.lastUnit);
}

void RewardsFixture::Run(float seconds) {
    // The small margin absorbs float rounding. For 0.05 seconds three steps may sum to just under
    // 0.05, and without the margin a fourth frame would run.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
}

int RewardsFixture::Soft() const {
    return currency->GetCurrency(CurrencyType::Soft);
}
