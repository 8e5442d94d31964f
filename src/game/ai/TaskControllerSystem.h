#pragma once
// Makes the buyers' orders from what the mill has in stock and the player's level on this map: a customer
// asks for the kind that is most plentiful on the shelves (or, with bare shelves, in the output stacks other
// than waste and paper; or logs when nothing is stocked anywhere) and grows greedier with the level; a car
// asks for each kind the mill can make now (logs always, the rest once an opened machine makes them). The
// working lists belong to the scene's controller, rebuilt at its start; while it runs the scene's customers
// reach it through their engine (TaskControllerSystem::Of).
#include <memory>
#include <vector>

#include "common/Interfaces.h"
#include "common/OneTask.h"
#include "common/ReusePool.h"
#include "common/TasksOnLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class BaseProduction;
class ProductionContainer;
namespace eng {
class Engine;
}
class UniversalDrawContainer;

class TaskControllerSystem : public eng::Component, public ILevelStartComponents {
  public:
    TaskControllerSystem() = default;

    // Under it lie the productions (the scene's roots when unset).
    eng::GameObject* root = nullptr;

    // The controller of the scene that `engine` runs, once it has started; null before.
    static TaskControllerSystem* Of(const eng::Engine& engine);

    // Scene start: the shelves group and the output stack of every production; from now on the controller
    // of its engine.
    void Initialize() override;
    // The lists point into the scene: they go with it.
    void OnEngineDestroy() override;

    // A customer's order with exactly one line.
    std::shared_ptr<TasksOnLevel> GenerateTask(bool isSpecial);
    // A car's order: one line each of logs, boards, waste and paper in a random order, leaving out the
    // kinds the mill cannot make yet (waste before the bark station, paper before the press and the
    // station), so every car can be completed. `onOneTask` listens to every line's completion and
    // `onAllTasks` to the order's; their subscriptions go to `subscriptions`, which the car keeps.
    template <class T>
    std::shared_ptr<TasksOnLevel> GenerateTaskForCar(T* target, void (T::*onOneTask)(OneTask*),
                                                     void (T::*onAllTasks)(),
                                                     std::vector<eng::Connection>& subscriptions) {
        std::shared_ptr<TasksOnLevel> order = TakeOrder();
        ShuffleCarKinds();
        for (ItemType kind : _carKinds) {
            std::shared_ptr<OneTask> line = TakeLine(kind, CarLineCount());
            if (target && onOneTask) subscriptions.push_back(line->OnOneTaskComplete.Add(target, onOneTask));
            order->Tasks.push_back(std::move(line));
        }
        if (target && onAllTasks) subscriptions.push_back(order->OnCompletedPart.Add(target, onAllTasks));
        return order;
    }

    // The platform's integer range: lo .. hi-1 when lo < hi, lo when equal, and for a reversed range a value
    // above hi up to lo.
    int RandomRange(int lo, int hi);

    // Inspection (tests, tools).
    const std::vector<ProductionContainer*>& ProductionContainers() const { return _productionContainers; }
    const std::vector<std::shared_ptr<OneTask>>& Resources() const { return _resources; }
    UniversalDrawContainer* Shelves() const { return _universalDrawContainer; }

    static void Describe(eng::TypeBuilder<TaskControllerSystem>& b) {
        b.Field("root", &TaskControllerSystem::root);
    }

  private:
    // The kind most plentiful in stock and how many: on the opened shelves, else in the usable output
    // stacks; false when nothing is stocked.
    bool MostInStock(ItemType& kind, int& count) const;
    // A line or an order nobody holds any more, made anew, or a new one: buyers order all day long.
    std::shared_ptr<OneTask> TakeLine(ItemType type, int count);
    std::shared_ptr<TasksOnLevel> TakeOrder();
    // Closes a customer line once its customer reports it complete.
    void DetectResources(OneTask* line);
    // Logs always; another kind once an opened output stack holds it and what its machine takes in can be
    // made too (`depth` counts the machines followed back).
    bool CanMakeNow(ItemType kind, int depth = 0) const;
    // The kinds a car orders now, in a random order, into _carKinds.
    void ShuffleCarKinds();
    int CarLineCount();
    void Clear();

    static constexpr ItemType kCarKinds[] = {ItemType::Log, ItemType::Board, ItemType::Trash,
                                             ItemType::Paper};
    // The open mill of map 0 has some ten orders open at once, customers' and cars'; a line is heard by its
    // buyer or car, its panel and this.
    static constexpr std::size_t kOrdersAtOnce = 16;
    static constexpr std::size_t kLineListeners = 4;

    std::vector<ProductionContainer*> _productionContainers;
    // The machine of each output stack, same order.
    std::vector<BaseProduction*> _producers;
    // The kinds of the car order being made, kept for the next.
    std::vector<ItemType> _carKinds;
    std::vector<std::shared_ptr<OneTask>> _resources;
    // The completion listener of each line of _resources, same order.
    std::vector<eng::Connection> _resourceEnds;
    UniversalDrawContainer* _universalDrawContainer = nullptr;
    // Every line and order made, for customers and cars; those only this holds are free for the next order.
    ReusePool<OneTask> _lines;
    ReusePool<TasksOnLevel> _orders;
};
