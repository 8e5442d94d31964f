#pragma once
// A bulk buyer on wheels. It drives along the car line to the service spot, orders four kinds at once,
// honks, waits while the car register loads its bed, honks again and drives out along the exit line, where
// it goes back to its pool. Its body is chosen once, when the pool makes it, and kept for every visit.
#include <memory>
#include <vector>

#include "ai/QueuedBuyer.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class SoundSystem;
struct OneTask;
struct TasksOnLevel;

class CarBehaviour : public QueuedBuyer, public ISoundPlayer {
  public:
    CarBehaviour() : QueuedBuyer(kCarRoom) { characterType = CharacterType::Car; }

    // The bodies to choose from; one shows.
    std::vector<eng::GameObject*> meshes;
    float speed = kSpeed;

    static constexpr float kSpeed = 2;
    static constexpr int kCarRoom = 4;
    static constexpr int kExitRoom = 5;

    static void Describe(eng::TypeBuilder<CarBehaviour>& b) {
        b.Inherit<BaseAI>()
            .Field("meshes", &CarBehaviour::meshes)
            .Field("speed", &CarBehaviour::speed)
            .Range(0.1f, 50.0f);
    }

    // Once, when the car pool makes the car: the load bed, the body, the speed.
    void Init() override;
    void InitSound(SoundSystem* soundSystem) override { _soundSystem = soundSystem; }

    int RoomId() const { return _roomId; }
    AIContainer* LoadBed() const { return _aiContainer; }
    const std::shared_ptr<TasksOnLevel>& Order() const { return _tasksForCustomer; }
    // The body shown.
    eng::GameObject* Body() const { return _body; }

  private:
    void OnPointReached(PointType type) override;
    void OnServiceSpotReached();
    void OnExitReached();
    // A line of the order is filled.
    void OneTaskComplete(OneTask* line);
    // The whole order is loaded: honk and head for the exit.
    void SetInNextQueue();
    void Honk();

    SoundSystem* _soundSystem = nullptr;
    eng::GameObject* _body = nullptr;
    std::shared_ptr<TasksOnLevel> _tasksForCustomer;
    // The order's lines and the order itself, listened to for this visit.
    std::vector<eng::Connection> _orderWatch;
};
