#pragma once
// The picture of one kind of goods on an order line.
#include "common/Enums.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/DrawList.h"

struct TaskViewItem {
    ::ItemType ItemType = ::ItemType::None;
    eng::SpriteId Sprite = eng::SpriteId::None;

    static void Describe(eng::TypeBuilder<TaskViewItem>& b) {
        b.Field("ItemType", &TaskViewItem::ItemType).Field("Sprite", &TaskViewItem::Sprite);
    }
};
