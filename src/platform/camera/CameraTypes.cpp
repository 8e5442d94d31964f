/*
 * Makes the two camera components loadable by name, registering the Ease names first when they are
 * missing.
 */
#include "CameraTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "CameraBrain.h"
#include "VirtualCamera.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"

namespace eng {

void RegisterCameraTypes() {
    if (!Enums::Get<Ease>()) {
        std::vector<std::pair<std::string, int>> names;
        // Each value equals its index, so the names cover 0 to kEaseCount - 1.
        for (int i = 0; i < kEaseCount; ++i) names.emplace_back(EaseName(static_cast<Ease>(i)), i);
        Enums::Register<Ease>("Ease", std::move(names));
    }
    auto& registry = TypeRegistry::Instance();
    registry.AddComponent<VirtualCamera>("VirtualCamera");
    registry.AddComponent<CameraBrain>("CameraBrain");
}

}  // namespace eng
