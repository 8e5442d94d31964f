#pragma once
// An ordered row of points, head first: place i of the line is BlockPoints()[i]. Whenever the head is freed,
// everybody behind it moves one place forward and the first entry leaves the line.
#include <memory>
#include <vector>

#include "ai/ResourceInRoom.h"
#include "common/BaseView.h"
#include "common/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "production/IMachineQueue.h"

class PointView;
class IResource;
class BaseAI;

class QueueBlock : public BaseView, public IMachineQueue {
  public:
    QueueBlock() = default;

    // The block can take more characters (raised after the line moved forward and the block is not full).
    eng::Event<QueueBlock, QueueBlock*> CallResource;
    // The block's area was opened for the first time.
    eng::Event<QueueBlock, QueueBlock*> OnFirstUnlock;
    // The head became occupied.
    eng::Event<QueueBlock, QueueBlock*> OnPointBusy;
    // The head was freed; raised before the line moves.
    eng::Event<QueueBlock, QueueBlock*> OnPointFree;

    // The characters of this block in line order; entry i stands on (or walks to) place i.
    std::vector<std::shared_ptr<ResourceInRoom>> ResourcesInRoom;
    // When false, freeing the head does not move the line.
    bool needMoveOnQueue = true;

    int RoomID() const { return _roomID; }
    int BlockID() const { return _blockID; }
    const std::vector<PointView*>& BlockPoints() const { return _blockPoints; }
    PointView* FirstPoint() const { return _firstPoint; }

    void Init() override;
    void Reset() override;

    bool IsQueueFull() const { return FreePointCount() == 0; }
    bool IsQueueEmpty() const { return ResourcesInRoom.empty(); }
    // Points that hold nothing, are not reserved and are available.
    int FreePointCount() const;
    std::vector<PointView*> GetFreePoints() const;
    std::vector<PointView*> GetBusyPoints() const;

    // Appends to the line and sends the entry to the first free point, if there is one.
    void AddResourceToQueue(IResource* res, BaseAI* character);
    void AddResourceToQueue(std::shared_ptr<ResourceInRoom> entry);
    void RemoveResource(const ResourceInRoom* entry);
    void FirstUnlock() override;

    // Other line disciplines (nothing in the mill uses them).
    void ClaimResource(int count);
    void ClaimNeedResource(IResource* resource);
    void ManualMoveInQueue();

    // Designer set-up (content and tests).
    void SetRoom(int roomID, int blockID) {
        _roomID = roomID;
        _blockID = blockID;
    }

    static void Describe(eng::TypeBuilder<QueueBlock>& b) {
        b.Field("_roomID", &QueueBlock::_roomID)
            .Range(0, 1000000)
            .Field("_blockID", &QueueBlock::_blockID)
            .Range(0, 1000000)
            .Field("needMoveOnQueue", &QueueBlock::needMoveOnQueue);
    }

  private:
    // The kinds of point where a service happens: a block's head is the first of them.
    static bool IsCyclePoint(PointType type);
    static bool IsFreePoint(const PointView* point);
    void TryMoveToQueue(const std::shared_ptr<ResourceInRoom>& entry);
    void MoveQueue(PointView* point);
    void OnFirstPointBusy(PointView* point);
    void Unhook();

    int _roomID = 0;
    int _blockID = 1;
    std::vector<PointView*> _blockPoints;
    ResourceInRoomPool _entries;
    PointView* _firstPoint = nullptr;
    eng::Connection _headFreed, _headTaken;
};
