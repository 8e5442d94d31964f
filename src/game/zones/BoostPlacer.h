#pragma once
// The pad of a boost: pops up when the boost is offered, turns green while someone stands on it, and opens
// the boost's window once the worker stands still on it. The worker is held still while the window is open.
#include <vector>

#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "world/IWorkerStation.h"

namespace eng {
class Collider;
class GameObject;
class MeshRenderer;
class Text;
}  // namespace eng
class Boost;
class CollisionListener;

class BoostPlacer : public eng::Component, public IScreenSpaceClaimer, public IWorkerStation {
  public:
    CollisionListener* _listener = nullptr;
    eng::MeshRenderer* sprite = nullptr;
    // The pad's model, popped in at every offer.
    eng::GameObject* visualizer = nullptr;
    eng::Text* moneyText = nullptr;

    static constexpr float kPopTime = 0.6f;

    static void Describe(eng::TypeBuilder<BoostPlacer>& b);

    void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) override;
    // Listens to the pad's trigger, and hides the pad until its boost is offered.
    void SetupBoostZone(Boost* boost);
    void EnableBoostZone();
    void Hide();
    // The worker stands still on the pad: the offer opens, once.
    void OpenBoostWindow();
    bool WindowOpen() const { return _opened; }
    Boost* GetBoost() const { return _boost; }

    void WorkerEnter(IWorker&) override {}
    void WorkerStay(IWorker& worker) override;

  private:
    void OnClose();
    void Paint(bool occupied);

    Boost* _boost = nullptr;
    ScreenSpace* _screenSpace = nullptr;
    bool _opened = false;
    std::vector<eng::Connection> _trigger;
};
