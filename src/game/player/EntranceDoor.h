#pragma once
// A sliding door of two leaves that opens while characters that open doors stand in its volume. The worker
// is answered as a station like every place he walks into (and counts only if he opens doors).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "world/IWorkerStation.h"

class EntranceDoor : public eng::Component, public IWorkerStation {
  public:
    // Leaf 0 slides toward -z, leaf 1 toward +z (local).
    std::vector<eng::GameObject*> doors;

    static constexpr float kOpenZ = 1.1f;
    static constexpr float kClosedZ = 0.55f;
    static constexpr float kSlideTime = 0.5f;

    EntranceDoor() = default;

    static void Describe(eng::TypeBuilder<EntranceDoor>& b);

    void Open();
    void Close();
    bool IsOpen() const { return _closed; }
    int Inside() const { return _inside; }

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void WorkerEnter(IWorker& worker) override;
    void WorkerExit(IWorker& worker) override;

  private:
    void OpenerEnters();
    void OpenerLeaves();
    void Slide(float z);

    // True while the doors stand open.
    bool _closed = false;
    // Door openers in the volume: the door closes only once the last one has left.
    int _inside = 0;
    std::vector<eng::Tween> _tweens;
};
