#include "ui/TaskPanel.h"

#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "ui/TaskItem.h"

void TaskPanel::Init() {
    BaseWindow::Init();
    _taskItems.clear();
    gameObject().GetComponentsInChildren(_taskItems, true);
}

void TaskPanel::HideLines() {
    for (TaskItem* item : _taskItems) {
        item->Detach();
        item->gameObject().SetActive(false);
    }
}

void TaskPanel::SetupTask(const std::shared_ptr<TasksOnLevel>& taskConfig) {
    BaseWindow::Open({});
    _taskConfig = taskConfig;
    HideLines();
    if (!taskConfig) {
        Close();
        return;
    }
    const std::size_t lines = std::min(taskConfig->Tasks.size(), _taskItems.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::shared_ptr<OneTask>& task = taskConfig->Tasks[i];
        if (!task) continue;
        TaskItem* item = _taskItems[i];
        item->gameObject().SetActive(true);
        item->Attach(task);
        item->Show(task->ItemsCount, task->ItemType);
    }
}

void TaskPanel::SetupTask(const std::shared_ptr<OneTask>& task) {
    BaseWindow::Open({});
    if (_taskItems.empty() || !task) return;
    TaskItem* item = _taskItems.front();
    item->gameObject().SetActive(true);
    item->Attach(task);
    item->Show(task->ItemsCount, task->ItemType);
}

void TaskPanel::ScaleIn(float f) {
    eng::tween::Kill(gameObject());
    _scale = eng::tween::Scale(gameObject(), f, kScaleTime).SetEase(eng::Ease::OutSine);
}

void TaskPanel::Close() {
    gameObject().SetActive(false);
}

void TaskPanel::Reset() {
    HideLines();
    _taskConfig.reset();
}
