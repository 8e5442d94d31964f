/*
 * Puts characters into the lines of queue blocks and keeps those who find their block full on a
 * wait list, _resourceInQueue. Each waiting entry is bound to one block; when that block raises
 * CallResource or OnFirstUnlock, ServeOldest moves its entries into the line, oldest first.
 * Initialize has to run before any request, since it collects the blocks and makes these
 * connections.
 */
#include "ai/RoomQueueSystem.h"

#include <algorithm>
#include <string>

#include "ai/QueueBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void RoomQueueSystem::Initialize() {
    _queueBlocks.clear();
    _blockCalls.clear();
    eng::GameObject* root = sceneRoot ? sceneRoot : &gameObject();
    root->GetComponentsInChildren(_queueBlocks, true);
    for (QueueBlock* block : _queueBlocks) {
        block->Init();
        _blockCalls.push_back(block->OnFirstUnlock.Add(this, &RoomQueueSystem::CallResourceOnFirstUnlock));
        _blockCalls.push_back(block->CallResource.Add(this, &RoomQueueSystem::CallResource));
    }
}

QueueBlock* RoomQueueSystem::GetNeedBlock(int roomID, int blockID) const {
    // The most free points wins; ties and an all-full room go to the earliest block.
    QueueBlock* choice = nullptr;
    int best = 0;
    for (QueueBlock* block : _queueBlocks) {
        if (block->RoomID() != roomID || block->BlockID() != blockID) continue;
        if (!choice) choice = block;
        int free = block->FreePointCount();
        // Strictly more, starting from 0: free counts 0, 2, 2 pick the second block, and 0, 0
        // leave the first. Null comes back only when no block has both ids.
        if (free > best) {
            best = free;
            choice = block;
        }
    }
    return choice;
}

QueueBlock* RoomQueueSystem::GetQueueBlock(int roomId, int blockID) const {
    return GetNeedBlock(roomId, blockID);
}

void RoomQueueSystem::SetResourceInQueue(int roomID, IResource* resource, BaseAI* character, int blockID) {
    QueueBlock* block = GetNeedBlock(roomID, blockID);
    if (!block) {
        eng::Log::Error("No queue block for room " + std::to_string(roomID) + " block " +
                        std::to_string(blockID));
        return;
    }
    if (!block->IsQueueFull()) {
        block->AddResourceToQueue(resource, character);
        return;
    }
    for (const QueueResource& waiting : _resourceInQueue)
        if (waiting.Resource->Character == character) return;
    // Every matching block is full here, so GetNeedBlock gave the earliest, and the entry waits
    // for that one even if another block gets room sooner.
    _resourceInQueue.push_back({TakeEntry(_entries, resource, character), block});
}

// Waits even when the block has room, and without the duplicate check of SetResourceInQueue; the
// entry moves when its block next calls or through MoveNextResource.
void RoomQueueSystem::SetResourceInWaitQueue(int roomID, IResource* resource, BaseAI* character,
                                             int blockID) {
    QueueBlock* block = GetNeedBlock(roomID, blockID);
    if (!block) {
        eng::Log::Error("No queue block for room " + std::to_string(roomID) + " block " +
                        std::to_string(blockID));
        return;
    }
    _resourceInQueue.push_back({TakeEntry(_entries, resource, character), block});
}

void RoomQueueSystem::RemoveFromAllQueue(IResource* resource) {
    // Only the wait list is searched; a block's line sheds its first entry itself when its head is
    // freed.
    std::erase_if(_resourceInQueue,
                  [resource](const QueueResource& q) { return q.Resource->Resource == resource; });
}

// Looks at the lines only, so a resource that is just on the wait list gives null.
QueueBlock* RoomQueueSystem::GetBlock(IResource* resource) const {
    for (QueueBlock* block : _queueBlocks)
        for (const auto& entry : block->ResourcesInRoom)
            if (entry->Resource == resource) return block;
    return nullptr;
}

int RoomQueueSystem::GetFreePoints(int roomID) const {
    int total = 0;
    for (QueueBlock* block : _queueBlocks)
        if (block->RoomID() == roomID) total += block->FreePointCount();
    return total;
}

void RoomQueueSystem::MoveNextResource(int roomId, int blockID) {
    if (QueueBlock* block = GetNeedBlock(roomId, blockID)) CallFirstResource(block);
}

void RoomQueueSystem::CallResource(QueueBlock* block) {
    if (_resourceInQueue.empty()) return;
    CallResources(block, block->FreePointCount());
}

void RoomQueueSystem::CallResourceOnFirstUnlock(QueueBlock* block) {
    if (_resourceInQueue.empty()) return;
    // Counts all points, taken or not; an entry that finds no free one still joins the line and
    // can get a place at a later shift.
    CallResources(block, static_cast<int>(block->BlockPoints().size()));
}

void RoomQueueSystem::CallResources(QueueBlock* block, int count) {
    // With 3 free points and 5 waiting, 2 of them for this block, three passes run and two entries
    // move.
    int passes = std::min(count, static_cast<int>(_resourceInQueue.size()));
    // A pass that finds no entry for this block does nothing, so fewer may move.
    for (int i = 0; i < passes; ++i) ServeOldest(block);
}

void RoomQueueSystem::CallFirstResource(QueueBlock* block) {
    ServeOldest(block);
}

bool RoomQueueSystem::ServeOldest(QueueBlock* block) {
    auto it = std::find_if(_resourceInQueue.begin(), _resourceInQueue.end(),
                           [block](const QueueResource& q) { return q.Block == block; });
    if (it == _resourceInQueue.end()) return false;
    std::shared_ptr<ResourceInRoom> entry = it->Resource;
    // Off the wait list before it moves: the move may free a head and serve the wait list again.
    _resourceInQueue.erase(it);
    block->AddResourceToQueue(std::move(entry));
    return true;
}
