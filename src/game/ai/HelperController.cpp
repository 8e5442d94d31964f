/*
 * Keeps hired helpers busy in a loop: StartWork picks an open production container that holds
 * items and a drop zone for that kind, each with a free point, hands all four to the helper, and
 * runs again when the helper raises OnEmptyContainer. If a part of the job is missing, RetryLater
 * repeats the search after kRetrySeconds. Initialize must come first, since it makes the copies,
 * sizes _jobsDone to match _helpers and subscribes to the records. Helpers are hired in list
 * order, so activeHelpersCount is also the index of the next one.
 */
#include "ai/HelperController.h"

#include <algorithm>
#include <string_view>

#include "ai/HelperBehaviour.h"
#include "common/CollectionExtensions.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraController.h"
#include "production/ProductionsController.h"
#include "world/Container.h"
#include "world/DrawContainer.h"
#include "world/PointView.h"
#include "world/PointsSystem.h"
#include "world/Pool.h"

void HelperController::Describe(eng::TypeBuilder<HelperController>& b) {
    b.Field("helperPrefab", &HelperController::helperPrefab)
        .Field("helpersCount", &HelperController::helpersCount)
        .Field("cameraController", &HelperController::cameraController)
        .Field("stats", &HelperController::stats);
}

namespace {
// Larger than any drop zone's count: the first open zone always beats it.
constexpr int kNoCount = 10000;

bool NameHas(ContainerType type, std::string_view part) {
    return std::string_view(ToString(type)).find(part) != std::string_view::npos;
}
}  // namespace

void HelperController::Initialize(PointsSystem* pointsSystem, eng::GameObject* root) {
    _pointsSystem = pointsSystem;
    _productionsController = root ? root->GetComponentInChildren<ProductionsController>(true) : nullptr;

    _productionContainers.clear();
    _drawContainers.clear();
    std::vector<Container*> containers;
    if (root) root->GetComponentsInChildren(containers, true);
    // Production is tested first: a kind whose name holds both words goes to the production list
    // only, and one with neither is skipped.
    for (Container* c : containers) {
        if (NameHas(c->GetContainerType(), "Production"))
            _productionContainers.push_back(c);
        else if (NameHas(c->GetContainerType(), "Draw"))
            _drawContainers.push_back(c);
    }

    // All copies that the top level calls for are made now and hidden, so a purchase later only
    // has to switch one on. Without a record none are made.
    const int toMake = helpersCount ? helpersCount->UpgradeMaxLevel : 0;
    if (helperPrefab && gameObject().GetScene()) {
        for (int i = 0; i < toMake; ++i) {
            eng::GameObject* copy =
                gameObject().GetScene()->Instantiate(helperPrefab->gameObject(), &gameObject());
            copy->SetActive(false);
            // Hired in play: the body is built now, as the pools build theirs.
            Pool::BuildBodies(*copy);
            // A copy without a HelperBehaviour stays hidden and uncounted, so _helpers may be
            // shorter than toMake; the bounds checks below go by its size.
            if (auto* helper = copy->GetComponent<HelperBehaviour>()) _helpers.push_back(helper);
        }
    }

    _recordChanges.clear();
    if (helpersCount) {
        _recordChanges.push_back(helpersCount->OnUpgrade.Add(this, &HelperController::AddHelpers));
        _recordChanges.push_back(helpersCount->OnUpgrade.Add(this, &HelperController::UpgradeCount));
    }
    for (Upgradable* stat : stats)
        if (stat) _recordChanges.push_back(stat->OnUpgrade.Add(this, &HelperController::VisualUpgrade));
    _jobsDone.clear();
    _jobsDone.resize(_helpers.size());

    StartRoutine(DelayedCall());
}

eng::Routine HelperController::DelayedCall() {
    // The pools, points and containers of the scene are filled after this controller is set up.
    co_await eng::Wait(kSecondsBeforeHiring);
    // Capped by the helpers made, so a higher level cannot index past the list. If the level is 2
    // and a purchase in the first second makes it 3, AddHelpers has hired helper 0, the loop hires
    // 1 and 2, and the count ends at 3.
    const int hired = std::min(helpersCount ? helpersCount->Level : 0, static_cast<int>(_helpers.size()));
    // A purchase in the first second has hired some already: they are not set up twice.
    for (int i = activeHelpersCount; i < hired; ++i) Activate(_helpers[static_cast<std::size_t>(i)]);
    // SpawnHelper hires without raising the level, so the count may already exceed hired; max
    // keeps it from falling back.
    activeHelpersCount = std::max(activeHelpersCount, hired);
}

void HelperController::Update(float dt) {
    for (HelperBehaviour* helper : _helpers) helper->UpdateMovement(dt);
}

void HelperController::SpawnHelper() {
    AddHelpers();
}

void HelperController::Activate(HelperBehaviour* helper) {
    helper->Init();
    helper->gameObject().SetActive(true);
    StartWork(helper);
}

void HelperController::AddHelpers() {
    if (activeHelpersCount >= static_cast<int>(_helpers.size())) return;
    Activate(_helpers[static_cast<std::size_t>(activeHelpersCount)]);
    ++activeHelpersCount;
}

void HelperController::UpgradeCount() {
    // Levels count from 1 and the list from 0: level 3 shows _helpers[2], while level 0 gives -1
    // and is turned away.
    const int index = helpersCount ? helpersCount->Level - 1 : -1;
    if (index < 0 || index >= static_cast<int>(_helpers.size())) return;
    HelperBehaviour* helper = _helpers[static_cast<std::size_t>(index)];
    helper->ActivateWorkerTablet();
    ZoomOn(&helper->gameObject());
}

void HelperController::VisualUpgrade() {
    // Nothing to look at before the first helper is hired.
    if (_helpers.empty() || !_helpers.front()->gameObject().ActiveInHierarchy()) return;
    ZoomOn(&_helpers.front()->gameObject());
}

eng::Connection* HelperController::JobDone(const HelperBehaviour* helper) {
    for (std::size_t i = 0; i < _helpers.size() && i < _jobsDone.size(); ++i)
        if (_helpers[i] == helper) return &_jobsDone[i];
    return nullptr;
}

void HelperController::ZoomOn(eng::GameObject* target) {
    if (cameraController) cameraController->CameraZoomOnTarget(target);
}

void HelperController::StartWork(HelperBehaviour* helper) {
    // The old connection goes before a new one can be made, so each helper has at most one and a
    // finished load starts a single search.
    if (eng::Connection* done = JobDone(helper)) done->Disconnect();
    if (helper->GetState() == HelperState::Working) return;
    // Let go before the search, so that points held for the last job do not count as taken when
    // the closest free one is sought.
    helper->FreePoints();

    Container* source = nullptr;
    PointView* workPoint = nullptr;
    GetClaimWorkSpace(source, workPoint);
    if (!source || !workPoint) {
        RetryLater(helper);
        return;
    }
    DrawContainer* destination = nullptr;
    PointView* drawPoint = nullptr;
    GetDrawWorkSpace(source->GetContainerItem(), destination, drawPoint);
    if (!destination || !drawPoint) {
        // Nowhere to take this kind yet: the load would be stuck in the helper's arms.
        RetryLater(helper);
        return;
    }
    helper->SetupWork(workPoint, source, drawPoint, destination);
    if (eng::Connection* done = JobDone(helper))
        *done = helper->OnEmptyContainer.Add(this, &HelperController::StartWork);
}

void HelperController::RetryLater(HelperBehaviour* helper) {
    // The whole search runs again, so another container and zone may be chosen. The link ties the
    // delay to this controller's object, because the lambda uses a bare this.
    eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), kRetrySeconds, [this, helper] { StartWork(helper); }, true)
        .SetLink(gameObject());
}

void HelperController::GetClaimWorkSpace(Container*& container, PointView*& workPoint) {
    container = nullptr;
    workPoint = nullptr;
    if (!_pointsSystem) return;
    _pointsSystem->GetAllPoints(PointType::ClaimPoint, _searchPoints);
    // A copy is shuffled, so _productionContainers keeps its order while helpers spread over the
    // stacks instead of all taking the first filled one.
    _searchContainers.assign(_productionContainers.begin(), _productionContainers.end());
    CollectionExtensions::Shuffle(_searchContainers, Random::Of(*this));
    for (Container* candidate : _searchContainers) {
        if (!candidate->IsOpened || candidate->IsEmpty()) continue;
        PointView* point = GetClosestPoint(_searchPoints, &candidate->gameObject());
        // Every claim point taken: no job now rather than a walk to nowhere.
        if (!point) return;
        container = candidate;
        workPoint = point;
        return;
    }
}

void HelperController::GetDrawWorkSpace(ItemType itemType, DrawContainer*& drawContainer,
                                        PointView*& drawPoint) {
    drawContainer = nullptr;
    drawPoint = nullptr;
    // Copied before the shuffle, so this search walks the order left by the previous one.
    _searchContainers.assign(_drawContainers.begin(), _drawContainers.end());
    // The next search sees the zones in a fresh order.
    CollectionExtensions::Shuffle(_drawContainers, Random::Of(*this));
    int best = kNoCount;
    for (Container* c : _searchContainers) {
        auto* zone = dynamic_cast<DrawContainer*>(c);
        if (!zone || zone->itemsType != itemType || !zone->IsOpened) continue;
        const int count = zone->GetItemsCount();
        // An empty zone ends the search; otherwise the lowest count wins, and the strict
        // comparison keeps the earlier of equals. Counts 4, 2, 2 give the second zone; 4, 2, 0
        // give the third.
        if (count == 0) {
            drawContainer = zone;
            break;
        }
        if (count < best) {
            best = count;
            drawContainer = zone;
        }
    }
    if (!drawContainer || !_pointsSystem) return;
    _pointsSystem->GetAllPoints(PointType::DrawPoint, _searchPoints);
    drawPoint = GetClosestPoint(_searchPoints, &drawContainer->gameObject());
}

PointView* HelperController::GetClosestPoint(const std::vector<PointView*>& points,
                                             const eng::GameObject* target) {
    if (!target) return nullptr;
    const eng::Vec3 at = target->transform().Position();
    PointView* best = nullptr;
    float bestDistance = 0;
    for (PointView* p : points) {
        if (!p || !p->IsFree()) continue;
        const float d = eng::Distance(p->transform().Position(), at);
        // Straight-line distance, not walking distance; !best lets the first free point in however
        // far it is, and ties keep the earlier point.
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}
