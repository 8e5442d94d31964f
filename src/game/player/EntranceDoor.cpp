/*
 * Counts the characters able to open doors that stand in the volume, and slides two leaves apart
 * while that count is above zero. Trigger events feed the count for other bodies and station calls
 * feed it for the worker, so he is not counted twice. Both paths meet in OpenerEnters and
 * OpenerLeaves, and a slide starts only when the open state changes.
 */
#include "player/EntranceDoor.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/DoorBehaviour.h"
#include "world/IWorker.h"

void EntranceDoor::Describe(eng::TypeBuilder<EntranceDoor>& b) {
    b.Field("doors", &EntranceDoor::doors);
}

namespace {
bool OpensDoors(const eng::GameObject& o) {
    return o.GetComponentInParent<DoorBehaviour>() != nullptr;
}
// The worker reaches the door through his own volume's reports.
bool IsWorker(const eng::GameObject& o) {
    return o.GetComponent<IWorker>() != nullptr;
}
}  // namespace

void EntranceDoor::OnTriggerEnter(eng::Collider& other) {
    if (!IsWorker(other.gameObject()) && OpensDoors(other.gameObject())) OpenerEnters();
}

void EntranceDoor::OnTriggerExit(eng::Collider& other) {
    if (!IsWorker(other.gameObject()) && OpensDoors(other.gameObject())) OpenerLeaves();
}

void EntranceDoor::WorkerEnter(IWorker& worker) {
    if (OpensDoors(worker.Body())) OpenerEnters();
}

void EntranceDoor::WorkerExit(IWorker& worker) {
    if (OpensDoors(worker.Body())) OpenerLeaves();
}

void EntranceDoor::OpenerEnters() {
    ++_inside;
    Open();
}

void EntranceDoor::OpenerLeaves() {
    if (_inside > 0) --_inside;
    if (_inside == 0) Close();
}

void EntranceDoor::Open() {
    if (_closed) return;
    _closed = true;
    Slide(kOpenZ);
}

void EntranceDoor::Close() {
    if (!_closed) return;
    _closed = false;
    Slide(kClosedZ);
}

void EntranceDoor::Slide(float z) {
    // A reversal midway must not leave two tweens pulling the same leaf.
    for (auto& tw : _tweens) tw.Kill();
    _tweens.clear();
    // Opening aims the leaves at -1.1 and 1.1, closing at -0.55 and 0.55.
    const float to[2] = {-z, z};
    for (std::size_t i = 0; i < doors.size() && i < 2; ++i) {
        if (!doors[i]) continue;
        _tweens.push_back(eng::tween::LocalMoveZ(*doors[i], to[i], kSlideTime).SetEase(eng::Ease::InSine));
    }
}
