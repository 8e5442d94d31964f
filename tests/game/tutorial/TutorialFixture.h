#pragma once
// The pads' map scene with a tutorial laid out as content lays it out: the driver with its panel (label and
// picture), arrow and pointer, and targets under the pads' object, which is the tutorial's root. Analytics
// are recorded; StartScene builds the scene afresh (the stores stay, as across a restart).
#include <memory>
#include <string>
#include <vector>

#include "ZonesFixture.h"
#include "platform/services/Analytics.h"
#include "platform/services/Clock.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/ArrowRotater.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialTarget.h"
#include "world/Container.h"
#include "world/DrawContainer.h"
#include "world/PlayerContainer.h"
#include "world/ProductionContainer.h"

class TutorialFixture : public ZonesFixture {
  protected:
    void SetUp() override {
        ZonesFixture::SetUp();
        engine.LendService<eng::Clock>(clock);
        engine.LendService<eng::Analytics>(analytics);
        BuildTutorial();
    }

    // The driver and its pieces, with no steps yet.
    void BuildTutorial() {
        eng::GameObject* holder = scene->CreateObject("Tutorial");
        tutorial = holder->AddComponent<TutorialMain>();
        tutorial->root = pads;
        eng::GameObject* panel = scene->CreateObject("Panel", holder);
        panel->AddComponent<eng::RectTransform>()->sizeDelta = {900, 140};
        panel->SetActive(false);
        tutorial->tutorialObject = panel;
        eng::GameObject* label = scene->CreateObject("Label", panel);
        auto* labelRect = label->AddComponent<eng::RectTransform>();
        labelRect->anchorMin = {0, 0};
        labelRect->anchorMax = {1, 1};
        labelRect->sizeDelta = {-80, -40};
        tutorial->tutorialText = label->AddComponent<eng::Text>();
        eng::GameObject* picture = scene->CreateObject("Picture", panel);
        picture->AddComponent<eng::RectTransform>()->sizeDelta = {96, 96};
        tutorial->spriteImage = picture->AddComponent<eng::Image>();

        eng::GameObject* arrowObject = scene->CreateObject("Arrow", holder);
        arrowObject->SetActive(false);
        arrow = arrowObject->AddComponent<TutorialArrow>();
        eng::GameObject* pointerObject = scene->CreateObject("Pointer", holder);
        pointerObject->SetActive(false);
        pointer = pointerObject->AddComponent<ArrowRotater>();
        pointer->pointer = scene->CreateObject("Graphic", pointerObject);
        pointer->_target = scene->CreateObject("Worker");
        pointer->lookTarget = arrowObject;
        tutorial->arrow = arrow;
        tutorial->arrowRotater = pointer;
    }

    void AddStep(const std::string& text, const std::string& name, bool manual = false) {
        TutorialConfig c;
        c.text = text;
        c.tutorialText = name;
        c.manualStart = manual;
        tutorial->configs.push_back(c);
    }

    static TutorialTarget* Mark(eng::Component* on, int id) {
        auto* t = on->gameObject().AddComponent<TutorialTarget>();
        t->ID = id;
        return t;
    }

    // A stack of `points` places under the tutorial's root, set up as its owner would.
    template <class C>
    C* MakeStack(const char* name, ContainerType type, int points = 6) {
        eng::GameObject* object = scene->CreateObject(name, pads);
        auto* c = object->AddComponent<C>();
        c->containerType = type;
        test_support::AddStackedPoints(*scene, *c, points, 0.25f);
        c->GetPool(handler);
        c->Init();
        return c;
    }

    void Land(Container* c, ItemType kind, int count = 1) {
        for (int i = 0; i < count; ++i) c->ForceMoveToContainer(itemsPool->GetItem(kind));
    }

    // The worker's stack, to take from piles.
    PlayerContainer* Back() {
        if (!_back) _back = MakeStack<PlayerContainer>("Back", ContainerType::Player, 10);
        return _back;
    }

    // A restart: a fresh scene and tutorial over the same stores.
    void Restart() {
        _back = nullptr;
        StartScene();
        BuildTutorial();
    }

    int Step() const { return tutorial->Step(); }
    bool PanelShown() const { return tutorial->tutorialObject->ActiveSelf(); }
    const std::string& Prompt() const { return tutorial->tutorialText->text; }
    bool ArrowShown() const { return arrow->gameObject().ActiveSelf(); }
    bool PointerShown() const { return pointer->gameObject().ActiveSelf(); }
    eng::GameObject* ArrowTarget() const { return arrow->Target(); }
    int SavedStep() { return preferences().GetInt(TutorialMain::TutorialName, -1); }
    std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        for (const eng::AnalyticsEvent& e : analytics.events) {
            if (e.name != "tutorial") continue;
            names.push_back(std::get<std::string>(e.params.at(0).second));
        }
        return names;
    }

    eng::FakeClock clock;
    eng::RecordingAnalytics analytics{clock};
    TutorialMain* tutorial = nullptr;
    TutorialArrow* arrow = nullptr;
    ArrowRotater* pointer = nullptr;

  private:
    PlayerContainer* _back = nullptr;
};
