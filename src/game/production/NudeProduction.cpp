#include "production/NudeProduction.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "production/IStationCustomer.h"
#include "production/NudeScenario.h"
#include "world/CollectableItem.h"
#include "world/Container.h"
#include "world/ItemsPool.h"
#include "world/PointView.h"
#include "world/ProductionContainer.h"

void NudeProduction::Describe(eng::TypeBuilder<NudeProduction>& b) {
    b.Inherit<BaseProduction>()
        .Field("trashContainer", &NudeProduction::trashContainer)
        .Field("points", &NudeProduction::points);
}

void NudeProduction::Init() {
    BaseProduction::Init();
    _nudeScenario = dynamic_cast<NudeScenario*>(scenario);
    _times = 0;
    _customers.clear();
    _customers.reserve(kMaxCustomers);
    _served.reserve(kMaxCustomers);
    // The log being stripped lands at the work place: room for it beside what the place holds.
    if (workPoint) workPoint->gameObject().ReserveChildren(workPoint->gameObject().ChildCount() + 1);
    if (trashContainer) {
        trashContainer->IsOpened = IsOpened;
        _wasteEmptied = trashContainer->OnEmpty.Add(this, &NudeProduction::WasteCleared);
    }
}

void NudeProduction::Open() {
    BaseProduction::Open();
    if (trashContainer) trashContainer->IsOpened = true;
    Raise(OnOpened, this);
}

void NudeProduction::WasteCleared(Container*) {
    Raise(OnClean, this);
}

bool NudeProduction::IsBusy() const {
    return static_cast<int>(_customers.size()) >= kMaxCustomers ||
           (trashContainer && !trashContainer->IsEmpty());
}

PointView* NudeProduction::GetFreePoint() const {
    for (PointView* p : points)
        if (p && p->IsFree()) return p;
    return nullptr;
}

void NudeProduction::PreviousSetup(Container* container, IStationCustomer* behaviour) {
    const int logs = container ? static_cast<int>(container->GetItems(ItemType::Log)
                                                      ? container->GetItems(ItemType::Log)->size()
                                                      : 0)
                               : 0;
    _customers.push_back(Customer{logs, container, behaviour});
    _times += logs;
    productionSystem.itemTo.Count = _times;
}

void NudeProduction::PullLog() {
    Container* source = nullptr;
    for (const Customer& c : _customers)
        if (c.Container && c.Container->IsAnyItem(ItemType::Log)) {
            source = c.Container;
            break;
        }
    if (!source) return;
    source->DrawToPoint(ItemType::Log, workPoint, [this] {
        if (_nudeScenario) _nudeScenario->StartActivate();
    });
}

void NudeProduction::StartProduction(Callback callback) {
    if (IsStarted) {
        // Its logs join the run under way; one that came while the run was closing starts the next.
        _arrivedLate = true;
        return;
    }
    _arrivedLate = false;
    if (_customers.empty()) return;
    // A customer who brought nothing leaves the way it came: the run ends at once.
    if (_times <= 0) {
        IsStarted = true;
        EndRun();
        return;
    }
    PullLog();
    BaseProduction::StartProduction(std::move(callback));
}

void NudeProduction::DrawItems() {
    --_times;
    if (_times > 0) {
        PullLog();
        if (scenario) scenario->StartScenario();
        return;
    }
    StopCycleListening();
    EndRun();
}

void NudeProduction::EndRun() {
    if (_nudeScenario) _nudeScenario->EndAllCycle();

    const std::size_t inRun = _customers.size();
    // Each customer gets back as many stripped logs as it brought.
    const eng::Vec3 at = workPoint ? workPoint->transform().Position() : transform().Position();
    int sent = 0;
    if (ItemsPool)
        for (const Customer& c : _customers) {
            if (!c.Container) continue;
            for (int k = 0; k < c.Count; ++k, ++sent) {
                CollectableItem* item = ItemsPool->GetItem(productionSystem.itemFrom.ItemType);
                item->transform().SetPosition(at);
                item->gameObject().SetActive(true);
                c.Container->TryMoveToContainer(item, {}, kHandInterval * static_cast<float>(sent), sent);
            }
        }

    eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), kMoveOnDelay,
        [this, inRun] {
            if (_nudeScenario) _nudeScenario->ResetCycle();
            // The served leave the list first: a customer moving on may already ask for the next station.
            const auto end =
                _customers.begin() + static_cast<std::ptrdiff_t>(std::min(inRun, _customers.size()));
            _served.assign(_customers.begin(), end);
            _customers.erase(_customers.begin(), end);
            _times = 0;
            for (const Customer& c : _customers) _times += c.Count;
            productionSystem.itemTo.Count = _times;
            IsStarted = false;
            for (const Customer& c : _served)
                if (c.CustomerBehaviour) c.CustomerBehaviour->MoveAfterClean();
            _served.clear();
            if (_arrivedLate && !_customers.empty()) StartProduction();
            // The worker may have cleared the waste while the served were still here: the buyer waiting at
            // the till heard that while the station was full, and only hears now that it has room.
            if (!IsBusy()) Raise(OnClean, this);
        },
        true)
        .SetLink(gameObject());
}
