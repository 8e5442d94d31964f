/*
 * Feeds the saw one log at a time from drawContainer and keeps the worker's animation in step. An
 * empty stack leaves a listener that calls TryStart on the next log; StartProduction then sends
 * the log to itemPoint, and its landing starts the scenario. TryLoop returns to listening once the
 * stack is empty and otherwise leaves the decision to the base class.
 */
#include "production/SawProduction.h"

#include "platform/core/GameObject.h"
#include "platform/core/Hash.h"
#include "player/AnimationsController.h"
#include "production/BaseScenario.h"
#include "world/CollectableItem.h"
#include "world/DrawContainer.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"

namespace {
constexpr int kHit = eng::StableHash("Hit");
constexpr int kIdle = eng::StableHash("Idle");
}  // namespace

void SawProduction::Describe(eng::TypeBuilder<SawProduction>& b) {
    b.Inherit<BaseProduction>()
        .Field("drawContainer", &SawProduction::drawContainer)
        .Field("itemPoint", &SawProduction::itemPoint)
        .Field("worker", &SawProduction::worker);
}

void SawProduction::Init() {
    BaseProduction::Init();
    if (drawContainer) {
        if (drawContainer->IsEmpty()) WaitForLogs();
        drawContainer->IsOpened = IsOpened;
    }
    if (worker) worker->Setup();
}

void SawProduction::Open() {
    BaseProduction::Open();
    if (drawContainer) drawContainer->IsOpened = true;
}

void SawProduction::WaitForLogs() {
    // Never twice: two listeners would start two runs at once.
    _logArrived = drawContainer->OnAddItem.Add(this, &SawProduction::TryStart);
}

void SawProduction::TryStart(Container*) {
    // One arrival is enough to start; later logs simply wait in the stack until a cycle takes
    // them.
    _logArrived.Disconnect();
    if (_started) return;
    _started = true;
    StartProduction();
}

void SawProduction::StartProduction(Callback callback) {
    std::vector<CollectableItem*>* logs = drawContainer ? drawContainer->GetItems() : nullptr;
    if (!logs || logs->empty()) return;
    // The last log of the list is taken, whereas PaperProduction takes the first.
    CollectableItem* item = logs->back();
    drawContainer->RemoveFromContainer(item);

    // The cut begins once the log lies on the carriage; the log itself is only shown by the scenario.
    auto landed = [this, item] {
        if (ItemsPool) ItemsPool->DeSpawn(item);
        if (scenario) scenario->StartScenario();
    };
    // Without an itemPoint there is no flight to wait for, so the log is returned to the pool and
    // the scenario starts at once.
    if (itemPoint)
        item->MoveToFreePoint(itemPoint, landed, 0, &itemPoint->gameObject());
    else
        landed();

    if (worker) worker->Animate(kHit, 0);
    BaseProduction::StartProduction(std::move(callback));
}

void SawProduction::DrawItems() {
    // Set before the base step, so a cycle started from within that step would still leave the
    // worker on kHit.
    if (worker) worker->Animate(kIdle, 0);
    BaseProduction::DrawItems();
}

bool SawProduction::TryLoop() {
    if (drawContainer && drawContainer->IsEmpty()) {
        // Cleared before listening again: TryStart disconnects first and then gives up if _started
        // is set, so a stale flag would lose both the log's signal and the listener.
        _started = false;
        WaitForLogs();
        return false;
    }
    return BaseProduction::TryLoop();
}
