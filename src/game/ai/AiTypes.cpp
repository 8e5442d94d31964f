/*
 * Enters two queue components and one plain record in the shared type registry, each under its
 * class name.
 */
#include "ai/AiTypes.h"

#include "ai/QueueBlock.h"
#include "ai/RoomQueueSystem.h"
#include "ai/VisualAIConfig.h"
#include "platform/core/TypeRegistry.h"

void RegisterAiTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddComponent<QueueBlock>("QueueBlock");
    r.AddComponent<RoomQueueSystem>("RoomQueueSystem");
    r.AddRecord<VisualAIConfig>("VisualAIConfig");
}
