#include "ai/QueueBlock.h"

#include <algorithm>

#include "common/Interfaces.h"
#include "world/PointView.h"

bool QueueBlock::IsCyclePoint(PointType type) {
    return type == PointType::CashRegister || type == PointType::ProductionPoint ||
           type == PointType::ProductionEndPoint || type == PointType::CarActionPoint;
}

bool QueueBlock::IsFreePoint(const PointView* point) {
    return point->IsFree() && point->IsAvailable();
}

void QueueBlock::Init() {
    Unhook();
    _blockPoints.clear();
    gameObject().GetComponentsInChildren(_blockPoints, true);
    _firstPoint = nullptr;
    for (PointView* p : _blockPoints) {
        if (IsCyclePoint(p->Type())) {
            _firstPoint = p;
            break;
        }
    }
    if (!_firstPoint && !_blockPoints.empty()) _firstPoint = _blockPoints.front();
    if (!_firstPoint) return;
    _headFreed = _firstPoint->OnFree.Add(this, &QueueBlock::MoveQueue);
    _headTaken = _firstPoint->OnBusy.Add(this, &QueueBlock::OnFirstPointBusy);
}

void QueueBlock::Unhook() {
    _headFreed.Disconnect();
    _headTaken.Disconnect();
}

void QueueBlock::Reset() {
    Unhook();
    CallResource.Clear();
    OnFirstUnlock.Clear();
    OnPointBusy.Clear();
}

int QueueBlock::FreePointCount() const {
    return static_cast<int>(std::count_if(_blockPoints.begin(), _blockPoints.end(), IsFreePoint));
}

std::vector<PointView*> QueueBlock::GetFreePoints() const {
    std::vector<PointView*> out;
    for (PointView* p : _blockPoints)
        if (IsFreePoint(p)) out.push_back(p);
    return out;
}

std::vector<PointView*> QueueBlock::GetBusyPoints() const {
    std::vector<PointView*> out;
    for (PointView* p : _blockPoints)
        if (!IsFreePoint(p)) out.push_back(p);
    return out;
}

void QueueBlock::AddResourceToQueue(IResource* res, BaseAI* character) {
    AddResourceToQueue(TakeEntry(_entries, res, character));
}

void QueueBlock::AddResourceToQueue(std::shared_ptr<ResourceInRoom> entry) {
    ResourcesInRoom.push_back(entry);
    TryMoveToQueue(entry);
}

void QueueBlock::TryMoveToQueue(const std::shared_ptr<ResourceInRoom>& entry) {
    // Without a free point the entry waits in the line; the next forward shift gives it a place.
    for (PointView* p : _blockPoints) {
        if (IsFreePoint(p)) {
            entry->Resource->MoveToNextBlockPoint(p);
            return;
        }
    }
}

void QueueBlock::RemoveResource(const ResourceInRoom* entry) {
    auto it = std::find_if(ResourcesInRoom.begin(), ResourcesInRoom.end(),
                           [entry](const std::shared_ptr<ResourceInRoom>& e) { return e.get() == entry; });
    if (it != ResourcesInRoom.end()) ResourcesInRoom.erase(it);
}

void QueueBlock::FirstUnlock() {
    OnFirstUnlock.Raise(this);
}

void QueueBlock::OnFirstPointBusy(PointView*) {
    OnPointBusy.Raise(this);
}

void QueueBlock::MoveQueue(PointView*) {
    OnPointFree.Raise(this);
    if (!needMoveOnQueue || ResourcesInRoom.empty()) return;
    // The count is read at every pass: listeners of OnPointFree and the moves themselves may append entries.
    // Entries are held while they move, since a nested shift may drop them from the line.
    for (std::size_t i = 1; i < ResourcesInRoom.size(); ++i) {
        std::shared_ptr<ResourceInRoom> entry = ResourcesInRoom[i];
        entry->Resource->SetFreePoint();
        // A line longer than the block (entries let in beyond its free points) keeps the rest without a
        // place.
        if (i - 1 < _blockPoints.size()) entry->Resource->MoveToNextBlockPoint(_blockPoints[i - 1]);
    }
    // The first entry is taken to be whoever just left the head.
    if (!ResourcesInRoom.empty()) ResourcesInRoom.erase(ResourcesInRoom.begin());
    // A reservation is a single flag: an entry that had been sent ahead (a newcomer sent to the freed head by
    // an OnPointFree listener) clears the flag of the place in front of it when it lets go, though the entry
    // before it now walks there. Mark again every place handed out by this shift that nobody occupies yet, so
    // the block is not taken for having room it has not.
    std::size_t handedOut = std::min(ResourcesInRoom.size(), _blockPoints.size());
    for (std::size_t i = 0; i < handedOut; ++i)
        if (!_blockPoints[i]->Item()) _blockPoints[i]->SetReserved(true);
    if (!IsQueueFull()) CallResource.Raise(this);
}

void QueueBlock::ClaimResource(int count) {
    std::size_t n = std::min(ResourcesInRoom.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::vector<std::shared_ptr<ResourceInRoom>> claimed(
        ResourcesInRoom.begin(), ResourcesInRoom.begin() + static_cast<std::ptrdiff_t>(n));
    for (auto& e : claimed) e->Resource->SetFreePoint();
    for (auto& e : claimed) RemoveResource(e.get());
    CallResource.Raise(this);
}

void QueueBlock::ClaimNeedResource(IResource* resource) {
    auto it = std::find_if(
        ResourcesInRoom.begin(), ResourcesInRoom.end(),
        [resource](const std::shared_ptr<ResourceInRoom>& e) { return e->Resource == resource; });
    if (it == ResourcesInRoom.end()) return;
    std::shared_ptr<ResourceInRoom> entry = *it;
    entry->Resource->SetFreePoint();
    RemoveResource(entry.get());
    CallResource.Raise(this);
}

void QueueBlock::ManualMoveInQueue() {
    for (std::size_t i = 0; i < ResourcesInRoom.size() && i < _blockPoints.size(); ++i) {
        std::shared_ptr<ResourceInRoom> entry = ResourcesInRoom[i];
        entry->Resource->MoveToNextBlockPoint(_blockPoints[i]);
    }
}
