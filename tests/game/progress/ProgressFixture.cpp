/*
 * Builds a small playable scene in code and drives it frame by frame for the progress tests. The
 * constructor opens the stores and lends the clock, which stay in place across scenes, so a test
 * can save values, start a scene and later start another that reads them. StartScene must come
 * first, because it creates the objects that StartProgress wires together. Award and Run then move
 * time forward, and the label and fill getters read what the player would see.
 */
#include "ProgressFixture.h"
#include "Subscriptions.h"

#include "common/GameSession.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "progress/LevelProgressBar.h"
#include "progress/ProgressController.h"
#include "progress/ProgressParticleController.h"
#include "progress/ProgressWindow.h"
#include "ui/BaseButton.h"
#include "ui/MapOpenButton.h"
#include "ui/ScreenSpace.h"
#include "zones/ZoneOpener.h"

ProgressFixture::ProgressFixture() {
    eng::GameStores::Of(engine).OpenInMemory();
    EXPECT_TRUE(clock.SetText("2026-12-23 05:34:11"));
    // The engine borrows the clock without owning it; clock is declared before engine, so it is
    // destroyed after it.
    engine.LendService<eng::Clock>(clock);
    ui = std::make_unique<eng::UiSystem>(engine);
    ui->SetScreenSize({1080, 1920});
    config.pointsOnLevels = {{{6, 15, 27, 42, 60, 81, 105, 132, 162, 195}, 0},
                             {{9, 23, 41, 63, 90, 122, 158, 198, 243, 293}, 1}};
    GameSession::Of(engine).inputBlocked = false;
}

ProgressFixture::~ProgressFixture() {
    // The scene goes first, while the stores, the config and the UI system that its components use
    // still exist.
    engine.SetActiveScene(nullptr);
    GameSession::Of(engine).inputBlocked = false;
    eng::GameStores::Of(engine).Close();
}

// A null parent means the canvas, so this can be used only after StartScene has created one.
eng::GameObject* ProgressFixture::Node(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* o = scene->CreateObject(name, parent ? parent : canvas);
    o->AddComponent<eng::RectTransform>();
    return o;
}

// Replaces the active scene, so pointers kept from an earlier call are stale. The scene pointers
// are all set again here except progress, which waits for StartProgress.
void ProgressFixture::StartScene(int mapId) {
    engine.SetActiveScene(std::make_unique<eng::Scene>("map", mapId + 1));
    scene = engine.ActiveScene();
    auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
    save->mapId = mapId;
    save->Init();

    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    screen = canvas->AddComponent<ScreenSpace>();

    eng::GameObject* windowObject = Node("ProgressWindow");
    progressWindow = windowObject->AddComponent<ProgressWindow>();
    eng::GameObject* barObject = Node("LevelBar", windowObject);
    bar = barObject->AddComponent<LevelProgressBar>();
    fill = Node("Fill", barObject)->AddComponent<eng::Image>();
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->fillAmount = 0;
    bar->fillImage = fill;
    progressText = Node("Count", barObject)->AddComponent<eng::Text>();
    levelText = Node("Level", barObject)->AddComponent<eng::Text>();
    bar->progressText = progressText;
    bar->levelText = levelText;
    bar->star = Node("Star", barObject);

    eng::GameObject* buttonObject = Node("MapButton");
    buttonObject->AddComponent<eng::Image>();
    buttonObject->AddComponent<eng::Button>();
    mapButton = buttonObject->AddComponent<MapOpenButton>();
    mapArrow = Node("Arrow", buttonObject);
    mapArrow->SetActive(false);
    mapButton->arrow = mapArrow;
    buttonObject->SetActive(false);

    eng::GameObject* emitterObject = scene->CreateObject("Stars");
    auto* emitter = emitterObject->AddComponent<eng::ParticleSystem>();
    emitter->duration = kStarTime;
    emitter->looping = false;
    emitter->playOnAwake = false;
    emitter->maxParticles = 8;
    stars = emitterObject->AddComponent<ProgressParticleController>();

    opener = scene->CreateObject("CarYardPad")->AddComponent<ZoneOpener>();
    player = scene->CreateObject("FollowPoint");
    player->transform().SetPosition({2, 0, 5});
}

void ProgressFixture::StartProgress(bool openerBought) {
    // Set before Initialize, which decides from it whether to show the map button at once or wait
    // for the zone.
    opener->openZone.bought = openerBought;
    screen->Init();
    auto* bootstrap = scene->CreateObject("Bootstrap");
    progress = bootstrap->AddComponent<ProgressController>();
    progress->config = &config;
    progress->screenSpace = screen;
    progress->followTarget = player;
    progress->opener = opener;
    // Subscribed before Initialize, so no announcement is missed; held keeps the listener alive
    // until it is cleared.
    held += progress->OnLevelUpWindow.Add([this](int level, ProgressBarView*) { levelUps.push_back(level); });
    progress->Initialize();
}

void ProgressFixture::Award(int points) {
    progress->AddPoints(points);
    Run(kStarTime + 0.05f);
    Run(1.0f);  // the count-up and the fill
}

// Runs whole frames. The small tolerance stops rounding in the summed time from adding one more,
// so Run(kDt * 4) gives exactly four.
void ProgressFixture::Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
}

std::string ProgressFixture::ProgressLabel() const {
    return progressText->text;
}
std::string ProgressFixture::LevelLabel() const {
    return levelText->text;
}
float ProgressFixture::BarFill() const {
    return fill->fillAmount;
}
// The fallback is returned only for a missing key, so passing -1 tells a value that was not saved
// from a saved 0.
int ProgressFixture::SavedInt(const std::string& key, int fallback) {
    auto& store = eng::GameStores::Of(engine).save();
    return store.HasKey(key) ? store.GetInt(key) : fallback;
}
