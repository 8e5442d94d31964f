/*
 * Fills the rows of an order panel and keeps the panel clear of the top of the screen. SetupTask
 * opens the panel, then activates, attaches and paints one row per task. LateUpdate places the
 * panel each frame and moves it down when its highest row would enter the reserved band.
 * TopOfLines caches that row's edge, and OpenOnce and Reset drop the cache.
 */
#include "ui/TaskPanel.h"

#include <algorithm>
#include <cstdint>

#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/TaskItem.h"

void TaskPanel::Init() {
    BaseWindow::Init();
    _taskItems.clear();
    gameObject().GetComponentsInChildren(_taskItems, true);
}

bool TaskPanel::TopOfLines(float& top) {
    // Lines hold still inside the panel (a line's anchored position changes only when something moves it),
    // so the top edge is measured again only when the set of shown lines changes.
    constexpr std::size_t kTracked = 32;
    // One bit per row, so 32 is the limit; with more rows the mask cannot tell every change and
    // the edge is measured on each call.
    std::uint32_t shown = 0;
    for (std::size_t i = 0; i < _taskItems.size() && i < kTracked; ++i)
        if (_taskItems[i]->gameObject().ActiveSelf()) shown |= 1u << i;
    if (!_topMeasured || shown != _measuredLines || _taskItems.size() > kTracked) {
        _measuredLines = shown;
        _topMeasured = true;
        _hasTop = false;
        for (TaskItem* item : _taskItems) {
            if (!item->gameObject().ActiveSelf()) continue;
            eng::RectTransform* rect = item->Rect();
            if (!rect) continue;
            const float edge = rect->AnchoredPosition().y + rect->sizeDelta.y * 0.5f;
            // The first edge is taken as it is, so tops below zero work: edges -5 and -2 give -2,
            // where starting from 0 would give 0.
            _top = _hasTop ? std::max(_top, edge) : edge;
            _hasTop = true;
        }
    }
    top = _top;
    return _hasTop;
}

void TaskPanel::LateUpdate(float) {
    if (keepBelow <= 0 || !t || !IsOpened()) return;
    eng::Camera* camera = eng::Camera::Main(RunningEngine());
    if (!camera) return;
    float top = 0;  // the highest line's top edge, in the panel's own units
    if (!TopOfLines(top)) return;
    eng::Transform& tr = transform();
    const eng::Vec3 rest = t->transform().Position() + offset;
    // Put back at the unshifted place first, so the slide is computed afresh each frame and does
    // not add up.
    tr.SetPosition(rest);
    const eng::Vec3 edge = tr.TransformPoint({0, top, 0});
    const eng::Vec3 up = camera->transform().Up();
    const eng::Vec3 a = camera->WorldToScreenPoint(edge);
    const float pixelsPerUnit = a.y - camera->WorldToScreenPoint(edge + up).y;  // screen y grows downward
    const float limit = keepBelow * static_cast<float>(eng::Screen::Of(*this).Height());
    // With keepBelow 0.2 and a height of 1000 the limit is 200; an edge at 150 with 50 pixels per
    // unit moves down (200 - 150) / 50 = 1 unit. The check above zero also prevents a division by
    // zero.
    if (pixelsPerUnit > 0 && a.y < limit) tr.SetPosition(rest - up * ((limit - a.y) / pixelsPerUnit));
}

void TaskPanel::HideLines() {
    for (TaskItem* item : _taskItems) {
        item->Detach();
        item->gameObject().SetActive(false);
    }
}

void TaskPanel::OpenOnce() {
    // Shown over its buyer already (Show opens it): opening again would start the open animation over.
    if (!(IsOpened() && gameObject().ActiveSelf())) BaseWindow::Open({});
    // A new order may show the same rows as the last, which the mask alone would not notice.
    _topMeasured = false;
}

void TaskPanel::SetupTask(const std::shared_ptr<TasksOnLevel>& taskConfig) {
    OpenOnce();
    _taskConfig = taskConfig;
    HideLines();
    if (!taskConfig) {
        Close();
        return;
    }
    // Tasks beyond the available rows are not shown: five tasks on three rows fill three.
    const std::size_t lines = std::min(taskConfig->Tasks.size(), _taskItems.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::shared_ptr<OneTask>& task = taskConfig->Tasks[i];
        if (!task) continue;
        TaskItem* item = _taskItems[i];
        // Activated before Show, which hides the row again when the count is 0.
        item->gameObject().SetActive(true);
        item->Attach(task);
        item->Show(task->ItemsCount, task->ItemType);
    }
}

void TaskPanel::SetupTask(const std::shared_ptr<OneTask>& task) {
    OpenOnce();
    if (_taskItems.empty() || !task) return;
    TaskItem* item = _taskItems.front();
    item->gameObject().SetActive(true);
    item->Attach(task);
    item->Show(task->ItemsCount, task->ItemType);
}

void TaskPanel::ScaleIn(float f) {
    // Stops the tweens already running on this object, so two scalings do not compete.
    eng::tween::Kill(gameObject());
    _scale = eng::tween::Scale(gameObject(), f, kScaleTime).SetEase(eng::Ease::OutSine);
}

void TaskPanel::Close() {
    gameObject().SetActive(false);
}

void TaskPanel::Reset() {
    HideLines();
    _topMeasured = false;
    _taskConfig.reset();
}
