#pragma once
// A map scene built in code for the price pads: in-memory stores, the saved-state component, an item pool
// (coins), a sound player and a productions controller, plus builders that lay pads and areas out as
// content does: the pad object on the collectables' layer with its trigger volume, the pad component,
// frame, price text, fill image, money point and burst below it; an area with its machine below the
// productions controller. StartScene replaces the scene and keeps the stores and the stat records, as a
// restart does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "StandInWorker.h"
#include "Subscriptions.h"
#include "common/CommonTypes.h"
#include "common/Enums.h"
#include "common/GameLayers.h"
#include "common/GameSession.h"
#include "economy/EconomyTypes.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "economy/Upgradable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "presentation/SoundSystem.h"
#include "production/BaseProduction.h"
#include "production/ProductionsController.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiGameTypes.h"
#include "world/CollectableItem.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"
#include "world/ViewConfig.h"
#include "world/WorldTypes.h"
#include "zones/BaseMoneyDrawZone.h"
#include "zones/UpgradeProductionZone.h"
#include "zones/ZoneOpener.h"
#include "zones/ZonesTypes.h"

class ZonesFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // An area bought on a pad: the pad, the area it shows, the piece that pops in, the machine in it.
    struct Area {
        ZoneOpener* opener = nullptr;
        eng::GameObject* next = nullptr;
        eng::GameObject* appear = nullptr;
        BaseProduction* production = nullptr;
    };

    void SetUp() override {
        RegisterCommonTypes();
        RegisterWorldTypes();
        RegisterUiGameTypes();
        RegisterTutorialTypes();
        RegisterEconomyTypes();
        RegisterZonesTypes();
        eng::RegisterUiTypes();
        eng::RegisterRenderTypes();
        eng::RegisterParticleTypes();
        eng::GameStores::Of(engine).OpenInMemory();
        GameSession::Of(engine).tutorialStep = 0;
        StartScene();
    }
    void TearDown() override {
        eng::TweenEngine::Of(engine).Clear();
        GameSession::Of(engine).tutorialStep = 0;
        eng::GameStores::Of(engine).Close();
    }

    // A fresh scene of map `mapId`: the stores and the stat records outlive the old one.
    void StartScene(int mapId = 0) {
        worker.reset();
        engine.SetActiveScene(std::make_unique<eng::Scene>("map", mapId + 1));
        scene = engine.ActiveScene();
        auto* save = scene->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        save->mapId = mapId;
        save->Init();
        for (auto& r : records) {
            r->Init(engine, mapId);
        }
        MakeItemPool();
        MakeSounds();
        controller = scene->CreateObject("Productions")->AddComponent<ProductionsController>();
        pads = scene->CreateObject("Pads");
    }

    // A pad of kind Z laid out as content lays it out, its sound handed over.
    template <class Z>
    Z* MakePad(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene->CreateObject(name, parent ? parent : pads);
        o->SetLayer(GameLayers::COLLECT_LAYER);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 0.2f, 2};
        auto* pad = o->AddComponent<Z>();
        eng::GameObject* frame = scene->CreateObject("Frame", o);
        pad->frame = frame;
        pad->priceText = scene->CreateObject("Price", frame)->AddComponent<eng::Text>();
        pad->fill = scene->CreateObject("Fill", frame)->AddComponent<eng::Image>();
        pad->fill->fillMethod = eng::FillMethod::Horizontal;
        pad->moneyPoint = scene->CreateObject("MoneyPoint", o)->AddComponent<PointView>();
        pad->fx = scene->CreateObject("Burst", o)->AddComponent<eng::ParticleSystem>();
        pad->fxPoint = scene->CreateObject("BurstPoint", o);
        pad->fxPoint->transform().SetLocalPosition({0, 1, 0});
        pad->InitSound(sounds);
        held += pad->OnAddPoints.Add([this](int p) { points.push_back(p); });
        return pad;
    }

    // An opener for zone `zoneID` whose area holds a machine of `type` (below the productions controller,
    // so the controller finds it) and a piece that pops in. The pad's visuals are the pad itself.
    Area MakeArea(int zoneID, int price, ProductionType type = ProductionType::Conveyour,
                  bool withMachine = true) {
        Area a;
        const std::string id = std::to_string(zoneID);
        a.opener = MakePad<ZoneOpener>("Pad" + id);
        a.next = scene->CreateObject("Area" + id, &controller->gameObject());
        a.appear = scene->CreateObject("Look", a.next);
        if (withMachine) {
            a.production = scene->CreateObject("Machine", a.next)->AddComponent<BaseProduction>();
            a.production->productionType = type;
        }
        a.opener->openZone.zoneID = zoneID;
        a.opener->openZone.price = price;
        a.opener->openZone.nextZone = a.next;
        a.opener->openZone.visualAppear = a.appear;
        a.opener->openZone.visualizer = &a.opener->gameObject();
        controller->openers.push_back(a.opener);
        return a;
    }

    // A stat record as the designer writes it; it outlives scenes.
    Upgradable* Record(const std::string& name, int max, std::vector<int> prices,
                       UpgradeType type = UpgradeType::ProductionSpeed) {
        auto& r = records.emplace_back(std::make_unique<Upgradable>());
        r->SetName(name);
        r->UpgradeType = type;
        r->UpgradeMaxLevel = max;
        r->Prices = std::move(prices);
        r->sprite = "Clock";
        r->bonusSprite = "Lightning";
        r->Init(engine, GameSave::Of(engine).GetMapId());
        return r.get();
    }

    // Coins landing on the pad one payment at a time, as the worker's coins do.
    static void Pay(BaseMoneyDrawZone* pad, int total, int coin = 1) {
        for (int paid = 0; paid < total; paid += coin) pad->UpdatePrice(std::min(coin, total - paid));
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) engine.Frame(kDt);
    }

    static bool Shown(const BaseMoneyDrawZone* pad) { return pad->gameObject().ActiveSelf(); }
    static const std::string& PriceText(const BaseMoneyDrawZone* pad) { return pad->priceText->text; }
    static float Fill(const BaseMoneyDrawZone* pad) { return pad->fill->fillAmount; }

    // Sounds played so far, by clip.
    int Played(const eng::AudioClip* clip) const {
        int n = 0;
        for (eng::AudioSource* s : sounds->_sources)
            if (s->LastClip() == clip) n += s->PlayCount();
        return n;
    }

    eng::SaveStore& store() { return eng::GameStores::Of(engine).save(); }
    eng::PreferenceStore& preferences() { return eng::GameStores::Of(engine).preferences(); }

    // Declared before the engine: shared assets outlive the scenes.
    std::vector<std::unique_ptr<Upgradable>> records;
    eng::Engine engine;
    eng::Scene* scene = nullptr;
    PoolHandler* handler = nullptr;
    ItemsPool* itemsPool = nullptr;
    SoundSystem* sounds = nullptr;
    ProductionsController* controller = nullptr;
    eng::GameObject* pads = nullptr;
    eng::AudioClip* buyClip = eng::AudioClip::Named("buy_fanfare");
    eng::AudioClip* upgradeClip = eng::AudioClip::Named("upgrade_chime");
    // Someone to stand on the pads: no wallet, so standing pays nothing.
    eng::GameObject* workerBody = nullptr;
    std::unique_ptr<test_support::StandInWorker> worker;
    void StepOn(BaseMoneyDrawZone* pad) {
        if (!worker) {
            workerBody = scene->CreateObject("Worker");
            worker = std::make_unique<test_support::StandInWorker>(*workerBody, nullptr, nullptr, nullptr);
        }
        pad->WorkerEnter(*worker);
    }
    void StepOff(BaseMoneyDrawZone* pad) { pad->WorkerExit(*worker); }
    // Level points awarded, in order.
    std::vector<int> points;

    test_support::Subscriptions held;

  private:
    void MakeItemPool() {
        eng::GameObject* item = &test_support::MakeItemTemplate(*scene)->gameObject();
        eng::GameObject* pools = scene->CreateObject("Pools");
        handler = pools->AddComponent<PoolHandler>();
        itemsPool = scene->CreateObject("Items", pools)->AddComponent<ItemsPool>();
        itemsPool->itemCount = 40;
        itemsPool->baseView = item->GetComponent<BaseView>();
        handler->pools.push_back(itemsPool);
        handler->Initialize();
    }

    void MakeSounds() {
        sounds = scene->CreateObject("Sounds")->AddComponent<SoundSystem>();
        for (int i = 0; i < 4; ++i)
            sounds->_sources.push_back(
                scene->CreateObject("Source", &sounds->gameObject())->AddComponent<eng::AudioSource>());
        for (auto [type, clip] :
             {std::pair{GameSoundType::Buy, buyClip}, {GameSoundType::Upgrade, upgradeClip}}) {
            GameSound s;
            s.Type = type;
            s.Clip = {clip};
            sounds->_sounds.push_back(s);
        }
    }
};
