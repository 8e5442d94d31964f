#pragma once
// What a buyer needs of the order panel it takes from the task-panel pool.
#include <memory>

struct TasksOnLevel;
namespace eng {
class GameObject;
}

class ITaskPanel {
  public:
    virtual ~ITaskPanel() = default;
    // Places the panel over `target` and opens it.
    virtual void Show(eng::GameObject* target) = 0;
    virtual void SetupTask(const std::shared_ptr<TasksOnLevel>& taskConfig) = 0;
};
