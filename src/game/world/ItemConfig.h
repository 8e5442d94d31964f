#pragma once
// The kind, sale value and highlight of the look an item currently shows. Made anew whenever an item is
// given a look.
#include "common/Enums.h"

namespace eng {
class MeshRenderer;
}

struct ItemConfig {
    ::ItemType ItemType = ::ItemType::None;
    int Price = 0;
    // The glow of the chosen look (the tutorial points at items with it); none when the look has no renderer.
    eng::MeshRenderer* Effect = nullptr;
};
