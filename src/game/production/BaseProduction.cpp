/*
 * Runs a machine's cycle from start to output. StartProduction subscribes DrawItems to the
 * scenario and starts it; when the scenario reports the end, DrawItems drops one subscription,
 * sends the new items to the output stack, runs the callback and lets TryLoop begin the next
 * cycle. A full stack breaks this chain until a removal reaches TryStart. The pool and the sound
 * system must be handed over before Init, which passes both on to the scenario.
 */
#include "production/BaseProduction.h"

#include <string>
#include <vector>

#include "economy/Upgradable.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/FloatingTexts.h"
#include "production/BaseScenario.h"
#include "production/IMachineQueue.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/PoolHandler.h"

void BaseProduction::Describe(eng::TypeBuilder<BaseProduction>& b) {
    b.Field("productionContainer", &BaseProduction::productionContainer)
        .Field("scenario", &BaseProduction::scenario)
        .Field("productionType", &BaseProduction::productionType)
        .Field("workPoint", &BaseProduction::workPoint)
        .Field("productionSystem", &BaseProduction::productionSystem)
        .Field("isLoop", &BaseProduction::isLoop)
        .Field("manualStartScenario", &BaseProduction::manualStartScenario)
        .Field("productionConfig", &BaseProduction::productionConfig)
        .Field("IsOpened", &BaseProduction::IsOpened);
}

void BaseProduction::GetPool(PoolHandler* pool) {
    ItemsPool = pool ? pool->GetPool<::ItemsPool>() : nullptr;
}

void BaseProduction::Init() {
    BaseView::Init();
    // Containers below the machine belong to it: their saved contents reappear now.
    std::vector<Container*> containers;
    gameObject().GetComponentsInChildren(containers, false);
    for (Container* c : containers) c->Init();

    if (productionConfig)
        _speedChanged = productionConfig->OnUpgrade.Add(this, &BaseProduction::ChangeUpgradeDelay);
    // Run once by hand, since the event only tells of later upgrades. It stands before the
    // scenario's Init so that the scenario already has its speed record and cycle time there.
    ChangeUpgradeDelay();

    if (scenario) {
        scenario->SetComponents(ItemsPool, _soundSystem, workPoint);
        scenario->Init();
    }
    IsStarted = false;
    if (productionContainer) productionContainer->IsOpened = IsOpened;
}

void BaseProduction::Open() {
    IsOpened = true;
    if (productionContainer) productionContainer->IsOpened = true;
    if (auto* block = gameObject().GetComponentInChildren<IMachineQueue>(true)) block->FirstUnlock();
}

void BaseProduction::ChangeUpgradeDelay() {
    if (!productionConfig) return;
    // With StartLevelCount 10 and IncrementOnLevel 0.5, level 4 gives 10 - 0.5 x 4 = 8 seconds.
    const float time = productionConfig->StartLevelCount -
                       productionConfig->IncrementOnLevel * static_cast<float>(productionConfig->Level);
    productionSystem.cycleTime = time;
    if (scenario) scenario->SetSpeedConfig(productionConfig, time);
}

void BaseProduction::StartProduction(Callback callback) {
    IsStarted = true;
    _callback = std::move(callback);
    if (!scenario) return;
    // Listening begins before the scenario starts, so even a cycle that ends at once is heard. A
    // machine that starts its scenario by hand is listening from here on too.
    _cycleDone.push_back(scenario->OnCycleDoneAction.Add(this, &BaseProduction::DrawItems));
    if (!manualStartScenario) scenario->StartScenario();
}

void BaseProduction::StopCycleListening() {
    if (_cycleDone.empty()) return;
    _cycleDone.back().Disconnect();
    _cycleDone.pop_back();
}

void BaseProduction::DrawItems() {
    // One cycle per subscription: the newest ends here.
    StopCycleListening();

    const int count = productionSystem.OutputCount();
    // Missing parts matter only when there is something to put out, and they cost only the items:
    // the callback and the loop below still run.
    if (count > 0 && (!ItemsPool || !productionContainer || !workPoint)) {
        eng::Log::Warning("Production " + gameObject().Name() +
                          " has no items pool, output stack or work point");
    } else {
        const eng::Vec3 at = workPoint ? workPoint->transform().Position() : eng::Vec3{};
        for (int i = 0; i < count; ++i) {
            CollectableItem* item = ItemsPool->GetItem(productionSystem.itemFrom.ItemType);
            item->transform().SetPosition(at);
            item->gameObject().SetActive(true);
            // The delay grows with the index: three items enter at 0, 0.02 and 0.04 seconds.
            productionContainer->TryMoveToContainer(item, {}, static_cast<float>(i) * kOutputInterval, i);
        }
    }

    if (_callback) {
        Callback callback = _callback;  // the callback may start the machine again
        // StartProduction assigns _callback, which would replace the function while it is still
        // running; the local copy outlives the call.
        callback();
    }

    // A register drives its own next sale.
    if (productionType == ProductionType::Kassa) {
        IsStarted = false;
        return;
    }
    if (TryLoop()) return;
    // Reached when the machine does not loop and also when its output stack is full; in the second
    // case WaitForRoom is already listening.
    _callback = nullptr;
    IsStarted = false;
    OnEndCycle.Raise(this);
}

bool BaseProduction::TryLoop() {
    if (!isLoop) return false;
    if (productionContainer && productionContainer->IsFull()) {
        if (scenario) scenario->PauseScenario();
        WaitForRoom();
        return false;
    }
    StartProduction(_callback);
    return true;
}

void BaseProduction::TryStart() {
    // Disconnected before the attempt, so that further removals do not each start a cycle. If the
    // stack is full again, TryLoop sets up a new wait.
    _roomMade.Disconnect();
    TryLoop();
}

void BaseProduction::WaitForRoom() {
    if (!productionContainer) return;
    // Never twice: two waiting listeners would start two cycles at the first removal.
    _roomMade = productionContainer->OnRemoveItem.Add(this, &BaseProduction::TryStart);
}

void BaseProduction::ShowEarned(int money) {
    eng::Engine* e = engine();
    eng::FloatingTexts* texts = e ? eng::FloatingTexts::Of(*e) : nullptr;
    // Sums of zero or less show no text.
    if (!texts || money <= 0) return;
    const eng::Transform& at = productionContainer ? productionContainer->transform() : transform();
    texts->Show(at.Position() + eng::Vec3{0, kEarnedHeight, 0}, "+" + std::to_string(money));
}
