#pragma once
// One line of an order panel: the goods' picture and how many are still wanted. It follows its order line
// until the line is complete, then hides.
#include <memory>
#include <vector>

#include "common/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseUIView.h"
#include "ui/TaskViewItem.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
struct OneTask;

class TaskItem : public BaseUIView {
  public:
    eng::Image* _image = nullptr;
    eng::Color _textColor = eng::Color::White();
    eng::Text* _text = nullptr;
    std::vector<TaskViewItem> _views;

    static void Describe(eng::TypeBuilder<TaskItem>& b);

    // Shows `count` of `itemType`; a count of 0 hides the line.
    void Show(int count, ItemType itemType);
    void UpdateTask(int count);
    // Stops following the line and hides.
    void Complete(OneTask* task);
    // Follows `task`: its updates and its completion.
    void Attach(const std::shared_ptr<OneTask>& task);
    void Detach();

  private:
    eng::Connection _updated, _completed;
};
