/*
 * Paints one row and keeps its count current through two event connections. Attach subscribes to a
 * task, whose updates rewrite the number and whose completion drops both connections and hides the
 * row.
 */
#include "ui/TaskItem.h"

#include <string>

#include "common/OneTask.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TaskItem::Describe(eng::TypeBuilder<TaskItem>& b) {
    b.Field("_image", &TaskItem::_image)
        .Field("_textColor", &TaskItem::_textColor)
        .Field("_text", &TaskItem::_text)
        .Field("_views", &TaskItem::_views);
}

void TaskItem::Show(int count, ItemType itemType) {
    for (const TaskViewItem& view : _views) {
        // The first matching entry wins; with no match the image keeps its previous sprite.
        if (view.ItemType != itemType) continue;
        if (_image) _image->sprite = view.Sprite;
        break;
    }
    if (_text) {
        _text->color = _textColor;
        _text->SetText(std::to_string(count));
    }
    // Show only ever hides the row, so the caller has to activate it beforehand.
    if (count == 0) gameObject().SetActive(false);
}

void TaskItem::UpdateTask(int count) {
    if (_text) _text->SetText(std::to_string(count));
}

void TaskItem::Attach(const std::shared_ptr<OneTask>& task) {
    if (!task) return;
    _updated = task->OnTaskUpdate.Add(this, &TaskItem::UpdateTask);
    _completed = task->OnOneTaskComplete.Add(this, &TaskItem::Complete);
}

void TaskItem::Detach() {
    _updated.Disconnect();
    _completed.Disconnect();
}

void TaskItem::Complete(OneTask*) {
    Detach();
    gameObject().SetActive(false);
}
