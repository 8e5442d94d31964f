#pragma once
// The order panel over a customer or a car: one line per kind of goods wanted, each counting down as the
// register hands items over. Panels live in the task-panel pool; the buyer shows one at itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/WorldSpaceBase.h"
#include "world/ITaskPanel.h"

struct OneTask;
struct TasksOnLevel;
class TaskItem;

class TaskPanel : public WorldSpaceBase, public ITaskPanel {
  public:
    static constexpr float kScaleTime = 0.5f;

    // The share of the screen's height, from its top, that the highest line keeps clear of: the band where
    // the money counter and the level bar lie. 0 lets the panel go anywhere.
    float keepBelow = 0;

    static void Describe(eng::TypeBuilder<TaskPanel>& b) {
        b.Inherit<WorldSpaceBase>().Field("keepBelow", &TaskPanel::keepBelow).Range(0, 0.5);
    }

    void Init() override;
    void Show(eng::GameObject* target) override { WorldSpaceBase::Show(target); }
    void Show(eng::GameObject* target, eng::Vec3 pos, bool withOpen) override {
        WorldSpaceBase::Show(target, pos, withOpen);
    }
    void SetupTask(const std::shared_ptr<TasksOnLevel>& taskConfig) override;
    // A single line on the first row.
    void SetupTask(const std::shared_ptr<OneTask>& task);
    void ScaleIn(float f);
    // Hidden at once: no close animation and no Closed event.
    void Close() override;
    // Back in the pool: its lines stop following their order.
    void Reset() override;

    const std::vector<TaskItem*>& Items() const { return _taskItems; }

    // A tall order near the top of the view slides down over its buyer rather than under the counter.
    void LateUpdate(float dt) override;

  private:
    void HideLines();
    void OpenOnce();
    // The top edge of the highest shown line in the panel's units; false when no line is shown.
    bool TopOfLines(float& top);

    std::vector<TaskItem*> _taskItems;
    std::shared_ptr<TasksOnLevel> _taskConfig;
    eng::Tween _scale;
    // The last measured top edge and the lines shown when it was measured (bit i: line i).
    std::uint32_t _measuredLines = 0;
    bool _topMeasured = false;
    bool _hasTop = false;
    float _top = 0;
};
