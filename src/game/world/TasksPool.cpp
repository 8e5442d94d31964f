/*
 * Shrinks the whole idle list after each batch, including batches made when it runs dry.
 */
#include "world/TasksPool.h"

#include "common/BaseView.h"
#include "platform/core/GameObject.h"

void TasksPool::Init(int itemsCount) {
    Pool::Init(itemsCount);
    for (std::size_t i = 0; i < listOfItems.size(); ++i)
        listOfItems[i]->transform().SetLocalScale(eng::Vec3(0.01f, 0.01f, 0.01f));
}
