/*
 * Carries out one hauling job at a time and dresses the helper as its stats grow. SetupWork starts
 * the walk to the source, OnComesToClaimContainer loads, CarryToDraw waits and walks on, and
 * OnComesToDrawContainer unloads. A source that runs empty before loading ends the job early
 * through DrawJob. Both endings clear the job fields and then raise OnEmptyContainer, so a
 * listener may call SetupWork again from inside the event.
 */
#include "ai/HelperBehaviour.h"

#include <algorithm>

#include "common/ObjectExtensionMethods.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "world/DrawContainer.h"
#include "world/HelperContainer.h"
#include "world/PointView.h"
#include "world/ProductionContainer.h"

void HelperBehaviour::Describe(eng::TypeBuilder<HelperBehaviour>& b) {
    b.Inherit<BaseAI>()
        .Field("speedUpgradable", &HelperBehaviour::speedUpgradable)
        .Field("fx", &HelperBehaviour::fx)
        .Field("workerTablet", &HelperBehaviour::workerTablet)
        .Field("controlConfigs", &HelperBehaviour::controlConfigs);
}

void HelperBehaviour::Init() {
    BaseAI::Init();
    _helperContainer = gameObject().GetComponentInChildren<HelperContainer>(true);
    if (_helperContainer) {
        _helperContainer->Init();
        if (_helperContainer->containerUpgradable)
            _loadChanged = _helperContainer->containerUpgradable->OnUpgrade.Add(
                this, &HelperBehaviour::ContainerUpgrade);
    }
    if (speedUpgradable)
        _speedChanged = speedUpgradable->OnUpgrade.Add(this, &HelperBehaviour::SetHelperSpeed);
    // OnUpgrade reports later purchases only, so the speed and clothing for the level already
    // owned are applied by hand here.
    SetHelperSpeed();
    SetStopDistance(kStoppingDistance, false);
}

void HelperBehaviour::GoTo(std::function<void()> callback, PointView* targetPoint, CharacterState state) {
    _helperState = HelperState::Working;
    BaseAI::GoTo(std::move(callback), targetPoint, state);
}

void HelperBehaviour::Stop() {
    _helperState = HelperState::Waiting;
    BaseAI::Stop();
}

void HelperBehaviour::FreePoints() {
    // During a job this is the drop place, which the base class is not told about until the walk
    // there starts. After a drop the field is null and the base class frees the place as the
    // current point.
    if (_drawPoint) _drawPoint->FreePoint();
    BaseAI::FreePoints();
}

bool HelperBehaviour::IsFull() const {
    // A helper without a stack counts as full and has a capacity of 0, so both answers say that it
    // can carry nothing.
    return !_helperContainer || _helperContainer->IsFull();
}

int HelperBehaviour::GetCapacity() const {
    if (!_helperContainer) return 0;
    int on = 0;
    for (PointView* p : _helperContainer->GetAllPoints())
        if (p && p->IsAvailable()) ++on;
    return on;
}

void HelperBehaviour::SetupWork(PointView* workPoint, Container* claimContainer, PointView* drawPoint,
                                DrawContainer* drawContainer) {
    _claimContainer = claimContainer;
    _drawContainer = drawContainer;
    _drawPoint = drawPoint;
    // Subscribed before the walk begins, so a source emptied by someone else on the way cancels
    // the trip. DrawJob uses the fields set above.
    if (_claimContainer) _sourceEmptied = _claimContainer->OnEmpty.Add(this, &HelperBehaviour::DrawJob);
    GoTo([this] { OnComesToClaimContainer(); }, workPoint, CharacterState::Moving);
}

// Clears the pointers without freeing any point, so FreePoints has to run before it.
void HelperBehaviour::ForgetJob() {
    _claimContainer = nullptr;
    _drawContainer = nullptr;
    _drawPoint = nullptr;
}

// The order matters: FreePoints still needs _drawPoint, which ForgetJob clears, and the event
// comes last so that a job assigned by its listener is not wiped.
void HelperBehaviour::DrawJob(Container*) {
    _sourceEmptied.Disconnect();
    FreePoints();
    // Stops on the spot: forgets its points and waits.
    Reset();
    ForgetJob();
    OnEmptyContainer.Raise(this);
}

void HelperBehaviour::OnComesToClaimContainer() {
    Container* source = _claimContainer;
    // Also covers a job set up without a source, and a source that ran empty between two retries,
    // when the subscription is already off.
    if (!source || source->IsEmpty()) {
        DrawJob(source);
        return;
    }
    const int inSource = source->GetItemsCount();
    // Must come before the load is taken: if the helper's own draw emptied the source, DrawJob
    // would otherwise cancel the job with the goods already in its arms.
    _sourceEmptied.Disconnect();
    auto* pile = dynamic_cast<ProductionContainer*>(source);
    if ((pile && pile->IsStarted()) || source->IsDrawing()) {
        // Someone is taking from it right now: look again in a moment.
        StartRoutine(RetryClaim());
        return;
    }
    // Free places rather than all switched-on places: the last drop may still be leaving the stack.
    const int room = _helperContainer ? _helperContainer->FreePointCount() : 0;
    // Takes the smaller of the two numbers: with 4 free places and 7 items it takes 4, with 5 free
    // places and 3 items it takes 3.
    source->DrawFromTo(std::min(room, inSource), _helperContainer);
    _claimContainer = nullptr;
    SetCarryOn();
    StartRoutine(CarryToDraw());
}

// Runs the whole arrival check again, so the helper keeps trying once a second until the source is
// free or empty.
eng::Routine HelperBehaviour::RetryClaim() {
    co_await eng::Wait(kRetryBusySource);
    OnComesToClaimContainer();
}

eng::Routine HelperBehaviour::CarryToDraw() {
    co_await eng::Wait(kPauseAfterLoad);
    GoTo([this] { OnComesToDrawContainer(); }, _drawPoint, CharacterState::Moving);
}

void HelperBehaviour::OnComesToDrawContainer() {
    // Amount and kind are read before the draw starts to empty the stack. With nothing carried or
    // no drop zone the unloading is skipped, but the job still ends with the event.
    const int need = _helperContainer ? _helperContainer->GetItemsCount() : 0;
    const ItemType type = _helperContainer ? _helperContainer->GetContainerItem() : ItemType::None;
    SetCarryOff();
    if (need > 0 && _drawContainer) _helperContainer->DrawFromTo(need, _drawContainer, type);
    // The drop point stays occupied (as the current point) until the next job frees it.
    _drawContainer = nullptr;
    _drawPoint = nullptr;
    OnEmptyContainer.Raise(this);
}

void HelperBehaviour::ActivateWorkerTablet() {
    if (!workerTablet) return;
    workerTablet->SetActive(true);
    // A second call restarts the full time: shown at 0 s and again at 3 s, the tablet goes away at
    // 8 s and not at 5 s.
    _tabletTween.Kill();
    eng::GameObject* tablet = workerTablet;
    _tabletTween =
        eng::tween::DelayedCall(
            eng::TweenEngine::Of(*this), kTabletSeconds, [tablet] { tablet->SetActive(false); }, true)
            .SetLink(gameObject());
}

void HelperBehaviour::SetHelperSpeed() {
    if (speedUpgradable) SetSpeed(speedUpgradable->Value());
    PlayUpgradeFX(0);
}

void HelperBehaviour::ContainerUpgrade() {
    if (_helperContainer && _helperContainer->containerUpgradable &&
        _helperContainer->containerUpgradable->Level != 0)
        PlayUpgradeFX(1);
}

void HelperBehaviour::PlayUpgradeFX(int stage) {
    if (!speedUpgradable || speedUpgradable->Level == 0) return;
    // A hidden helper changes at once and without the effect; a visible one changes after
    // kClothingDelay, together with it.
    if (!gameObject().ActiveInHierarchy()) {
        Clothing(stage);
        return;
    }
    eng::tween::DelayedCall(
        eng::TweenEngine::Of(*this), kClothingDelay,
        [this, stage] {
            Clothing(stage);
            if (fx) fx->Play();
        },
        true)
        .SetLink(gameObject());
}

// The stage is the index of the outfit to take off, and the one after it is put on: stage 0, from
// speed, swaps outfit 0 for 1, and stage 1, from capacity, swaps 1 for 2. If the list has no such
// next outfit, nothing changes.
void HelperBehaviour::Clothing(int stage) {
    const std::size_t from = static_cast<std::size_t>(stage);
    if (from + 1 >= controlConfigs.size()) return;
    // Stages only go up: a speed purchase after the capacity stage keeps the capacity outfit.
    if (stage + 1 < _clothingStage) return;
    // Switching off comes first, so a piece listed in both outfits ends up shown.
    for (eng::GameObject* piece : controlConfigs[from].objectsToHelp)
        ObjectExtensionMethods::Deactivate(piece);
    for (eng::GameObject* piece : controlConfigs[from + 1].objectsToHelp)
        ObjectExtensionMethods::Activate(piece);
    _clothingStage = stage + 1;
}
