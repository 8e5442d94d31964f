#include "zones/ZoneOpener.h"

#include <vector>

#include "ai/QueueBlock.h"
#include "common/GameSession.h"
#include "common/ITutorialTarget.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "production/BaseProduction.h"
#include "zones/UpgradeProductionZone.h"

void ZoneOpener::Describe(eng::TypeBuilder<ZoneOpener>& b) {
    b.Inherit<BaseMoneyDrawZone>()
        .Field("wall", &ZoneOpener::wall)
        .Field("window", &ZoneOpener::window)
        .Field("openZone", &ZoneOpener::openZone);
}

bool ZoneOpener::TutorialShowsLater(const eng::GameObject& pad) const {
    if (GameSave::Of(*this).GetMapId() != 0) return false;
    const ITutorialTarget* target = pad.GetComponent<ITutorialTarget>();
    return target && target->ShownAtItsStep() &&
           target->TutorialStep() >= GameSession::Of(*this).tutorialStep;
}

bool ZoneOpener::FurtherPadShows() const {
    if (TutorialShowsLater(openZone.zoneToUnlock->gameObject())) return false;
    // Its own save is read here: it may set itself up before or after this pad.
    const auto* further = dynamic_cast<const ZoneOpener*>(openZone.zoneToUnlock);
    return !further ||
           !(further->openZone.bought || GameSave::Of(*this).LoadZoneKey(further->openZone.zoneID));
}

void ZoneOpener::Init() {
    const bool preset = openZone.bought;
    // Upgrade pads of the area are set up with it, hidden or not, before anything below may show them.
    if (openZone.nextZone) {
        std::vector<UpgradeProductionZone*> pads;
        openZone.nextZone->GetComponentsInChildren(pads, true);
        for (UpgradeProductionZone* pad : pads) pad->Init();
    }

    // A saved 0 cannot be told from nothing saved: both mean the full price.
    const int saved = GameSave::Of(*this).LoadZonePrice(openZone.zoneID, openZone.price);
    currentPrice = saved == 0 ? openZone.price : saved;
    FillAmount = PaidShare(openZone.price, currentPrice);
    BaseMoneyDrawZone::Init();

    if (preset) {
        // The area is part of the scene as designed: nothing below is opened from here.
        SetShown(openZone.visualizer, false);
    } else if (!GameSave::Of(*this).LoadZoneKey(openZone.zoneID)) {
        if (TutorialShowsLater(gameObject())) SetShown(openZone.visualizer, false);
        SetShown(openZone.nextZone, false);
        if (openZone.zoneToUnlock) SetShown(&openZone.zoneToUnlock->gameObject(), false);
        return;
    } else {
        SetShown(openZone.nextZone, true);
        SetShown(openZone.visualizer, false);
        // The tutorial has not started yet: a further pad it shows at its step waits hidden for it.
        if (openZone.zoneToUnlock) SetShown(&openZone.zoneToUnlock->gameObject(), FurtherPadShows());
    }

    openZone.bought = true;
    if (!preset) OpenProduction(true);
    ShowWindow();
}

void ZoneOpener::PriceChanged() {
    FillAmount = PaidShare(openZone.price, currentPrice);
    ShowFill(FillAmount);
    GameSave::Of(*this).SaveZonePrice(openZone.zoneID, currentPrice);
}

void ZoneOpener::Open() {
    openZone.bought = true;
    PlaySound(GameSoundType::Buy);
    BaseMoneyDrawZone::Open();
    GameSave::Of(*this).SaveZoneKey(openZone.zoneID);
    OnUnlock.Raise(this);
    ShowWindow();
    Raise(OnUpgradeToProcess, this, 0);
    SetShown(openZone.visualizer, false);

    // The further pad is shown as it is on the next start, whether or not this pad opens an area.
    if (openZone.zoneToUnlock && FurtherPadShows()) SetShown(&openZone.zoneToUnlock->gameObject(), true);
    if (!openZone.nextZone) return;
    SetShown(openZone.nextZone, true);
    PopIn();
    // A paper line starts when its input first receives items, not when its area is bought.
    const BaseProduction* opened = OpenProduction(false);
    UnlockQueue(opened);
}

void ZoneOpener::ShowWindow() {
    if (!wall) return;
    SetShown(wall, false);
    SetShown(window, true);
}

BaseProduction* ZoneOpener::OpenProduction(bool startPaperLine) {
    if (!openZone.nextZone) return nullptr;
    BaseProduction* production = openZone.nextZone->GetComponentInChildren<BaseProduction>(true);
    if (!production) return nullptr;
    production->Open();
    const ProductionType type = production->productionType;
    if (type == ProductionType::Conveyour || type == ProductionType::Pilorama ||
        (startPaperLine && type == ProductionType::PaperCrafting))
        production->StartProduction();
    return production;
}

void ZoneOpener::UnlockQueue(const BaseProduction* opened) {
    QueueBlock* block = openZone.nextZone->GetComponentInChildren<QueueBlock>(true);
    if (!block) return;
    // Opening a machine already unlocks the queue standing below it; once is enough.
    if (opened && opened->gameObject().GetComponentInChildren<QueueBlock>(true) == block) return;
    block->FirstUnlock();
}

void ZoneOpener::PopIn() {
    eng::GameObject* appear = openZone.visualAppear;
    if (!appear) return;
    appear->transform().SetLocalScale({0, 0, 0});
    const eng::Vec3 steps[] = {{0.5f, 1.6f, 1}, {1.3f, 0.4f, 1}, {0.6f, 1.6f, 1}, {1, 1, 1}};
    eng::Sequence pop = eng::tween::NewSequence(eng::TweenEngine::Of(*this));
    for (const eng::Vec3& to : steps)
        pop.Append(eng::tween::Scale(*appear, to, kPopStepTime).SetEase(eng::Ease::Linear));
    pop.SetLink(*appear);
}
