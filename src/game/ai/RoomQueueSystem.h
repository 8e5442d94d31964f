#pragma once
// Owns every queue block of the scene and the one scene-wide wait list. A character asks for a place in a
// room; the block of that room with the most free points takes it, or, when that block is full, the request
// waits, bound to that block, until the block frees up or is first unlocked.
#include <vector>

#include "ai/QueueResource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class QueueBlock;
class IResource;
class BaseAI;

class RoomQueueSystem : public eng::Component {
  public:
    RoomQueueSystem() = default;

    // Under it lie all blocks (the system's own object when unset).
    eng::GameObject* sceneRoot = nullptr;

    // Finds and initialises every block, inactive ones included, in hierarchy order.
    void Initialize();
    // Places the resource at once, or puts it on the wait list (never twice for the same character).
    void SetResourceInQueue(int roomID, IResource* resource, BaseAI* character, int blockID);
    // A new wait entry for the chosen block, without trying to place it and without a duplicate check.
    void SetResourceInWaitQueue(int roomID, IResource* resource, BaseAI* character, int blockID);
    // Drops the resource's wait entries. Lines are left alone: a block drops its head only when it is freed.
    void RemoveFromAllQueue(IResource* resource);
    // The block a request for this room and block number would use; none when the scene has no such block.
    QueueBlock* GetQueueBlock(int roomId, int blockID) const;
    // The first block whose line holds the resource.
    QueueBlock* GetBlock(IResource* resource) const;
    int GetFreePoints(int roomID) const;
    // Serves the oldest wait entry of the chosen block, if any.
    void MoveNextResource(int roomId, int blockID);

    const std::vector<QueueBlock*>& QueueBlocks() const { return _queueBlocks; }
    const std::vector<QueueResource>& WaitList() const { return _resourceInQueue; }

    static void Describe(eng::TypeBuilder<RoomQueueSystem>& b) {
        b.Field("sceneRoot", &RoomQueueSystem::sceneRoot);
    }

  private:
    QueueBlock* GetNeedBlock(int roomID, int blockID) const;
    void CallResource(QueueBlock* block);
    void CallResourceOnFirstUnlock(QueueBlock* block);
    void CallResources(QueueBlock* block, int count);
    void CallFirstResource(QueueBlock* block);
    // Moves the oldest wait entry bound to `block` into it; false when there is none.
    bool ServeOldest(QueueBlock* block);

    std::vector<QueueBlock*> _queueBlocks;
    std::vector<QueueResource> _resourceInQueue;
    ResourceInRoomPool _entries;
    std::vector<eng::Connection> _blockCalls;
};
