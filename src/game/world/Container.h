#pragma once
// A stack or grid of points that holds items: the worker's stack, a machine's pile or drop zone, a money
// pile, the load of a customer, car or helper. Per item kind it keeps a count and the item objects; arriving
// items take the first free place, draws hand the last item over with a fixed rhythm, gaps below an
// arriving item are closed, and the contents are written to the save store.
//
// An item leaving is uncounted when it departs and an item arriving is counted when it lands; in between its
// place is already claimed, so several movers (the player, machines, helpers) can work on one container, and
// the arriving container answers for it (NeedItems::inFlight): what is saved while it flies keeps it once.
//
// The worker standing in a container's volume is answered by the container (IWorkerStation): the kinds
// that exchange with him say how; every container ends his exchange when he leaves.
#include <string>
#include <vector>

#include "common/Action.h"
#include "common/BaseView.h"
#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "world/IWorker.h"
#include "world/IWorkerStation.h"
#include "world/NeedItems.h"

class ICapacitySign;
class CollectableItem;
class ItemsPool;
class PointView;
class PoolHandler;
class ITutorialTarget;

class Container : public BaseView,
                  public IPoolClaimer,
                  public IWorkerStation,
                  public eng::EventOwner<Container> {
  public:
    Container() = default;

    // Places in stacking order: the first is the bottom of a stack or the first cell of a grid.
    std::vector<PointView*> containerPoints;
    ContainerType containerType = ContainerType::Player;
    // Tells apart containers of one type in save keys.
    int num = 0;
    // One record per kind, Log to Paper, made by Init.
    std::vector<NeedItems> Items;

    eng::Event<Container, Container*> OnEmpty;
    eng::Event<Container> OnRemoveItem;
    eng::Event<Container> OnFull;
    eng::Event<Container, Container*> OnAddItem;
    eng::Event<Container, Container*> OnTutorialAddAction;
    eng::Event<Container, Container*> OnTutorialRemoveAction;
    eng::Event<Container, Container*> OnTutorialEmptyAction;

    // Whether the container's area is unlocked (productions write it; orders and helpers read it).
    bool IsOpened = true;
    // The save key: the type's name followed by num.
    std::string Key;
    // Whether arrivals close gaps and save.
    bool itemsCheck = true;

    static void Describe(eng::TypeBuilder<Container>& b);

    // Set-up.
    void GetPool(PoolHandler* pool) override;
    void Init() override;
    ::ItemsPool* ItemsPool() const { return _itemsPool; }

    // Queries. A free point is one with no occupant and no reservation that is also available.
    PointView* FirstPoint() const { return containerPoints.empty() ? nullptr : containerPoints.front(); }
    ContainerType GetContainerType() const { return containerType; }
    bool IsFull() const { return GetFreePoint() == nullptr; }
    PointView* GetFreePoint() const;
    std::vector<PointView*> GetFreePoints() const;
    int FreePointCount() const;
    std::vector<PointView*> GetAvailablePoints() const;
    // Occupied or reserved, availability ignored.
    std::vector<PointView*> GetBusyPoints() const;
    const std::vector<PointView*>& GetAllPoints() const { return containerPoints; }
    // The count of the first kind that has any (not a total), else 0.
    int GetItemsCount() const;
    bool IsEmpty() const { return GetItemsCount() <= 0; }
    // The objects of the first kind that has any, or none.
    std::vector<CollectableItem*>* GetItems();
    std::vector<CollectableItem*>* GetItems(ItemType type);
    bool IsAnyItem(ItemType type) const;
    std::vector<CollectableItem*> GetAllItems() const;
    std::vector<NeedItems> GetAllFeedItems() const;
    ItemType GetContainerItem() const;
    // The record of a kind, or none.
    NeedItems* Record(ItemType type);
    const NeedItems* Record(ItemType type) const;

    // Moves into this container.
    // Animated arrival on the first free place; `i` is the item's number within a transfer (sound pitch).
    // Into a full container the item flies in anyway and goes back to the pool; `callback` is then never
    // called.
    virtual void TryMoveToContainer(CollectableItem* collectableItem, Action<> callback, float delay, int i);
    // Instant arrival; into a full container nothing happens but OnFull.
    void ForceMoveToContainer(CollectableItem* collectableItem);
    // An item that landed above a place freed while it flew moves down into it.
    void CheckLowerItems(CollectableItem* item, PointView* point);

    // Moves out of this container.
    // Up to `need` items of the first kind that has any, the newest first, one every 0.06 s. Ignored while
    // another such draw from this container runs.
    void DrawFromTo(int need, Container* playerContainer);
    void DrawFromTo(int need, Container* playerContainer, ItemType type);
    // As DrawFromTo without the guard and the events: `callback` after each item, `onAll` at the end.
    void DrawFromToWithCallback(int need, Container* playerContainer, Action<> callback, Action<> onAll);
    // Serves the first wanted kind this container holds (one kind per call): `callback` gets the kind and
    // the number moved. `feedItm` is the order being served; it must outlive the draw.
    void DrawFromContainer(const std::vector<NeedItems>& feedItm, Container* container,
                           Action<NeedItems> callback);
    // Sends the newest item of a kind to `pointView`, where it is consumed (back to the pool).
    void DrawToPoint(ItemType itemType, PointView* pointView, Action<> callback);
    // Empties the container at once: no events, no save.
    void DeSpawnAllItems();
    // Re-stacks every held item on the first places.
    void Reshuffle();
    // Highlights the items of the first kind that has any.
    void HighLight();

    // Whether a plain draw from this container is running.
    bool IsDrawing() const { return _drawed; }
    // Tells the listeners the container is full (a machine waiting on it for room shows the sign).
    void ReportFull() { OnFull.Raise(); }
    // Writes the counts under this container's key (with the items it answers for in flight).
    void Save();
    // Items of a kind flying toward this container (or, for coins, away from it but not yet landed).
    int InFlight(ItemType type) const;

    // The worker: nothing happens on entering a plain container; leaving any ends his exchange.
    void WorkerEnter(IWorker& /*worker*/) override {}
    void WorkerExit(IWorker& worker) override;

  protected:
    // Raised per moved item with its number in the transfer, so a kind can play a pitched sound.
    eng::Event<Container, float, eng::GameObject*> OnAddSoundEvent;
    bool _drawed = false;

    NeedItems* FirstRecordWithItems();
    // Arrival of an animated move: count, close gaps, save, report.
    void Arrived(CollectableItem* item, PointView* point);
    // Whether this container's tutorial target is the current step's.
    bool IsCurrentTutorialTarget() const;
    bool IsSaved() const { return containerType != ContainerType::AI; }
    // Saves unless this is a character's load.
    void SaveIfKept();
    void ReturnToPool(CollectableItem* item);
    void ShowFull();
    void HideFull();
    // Makes the first `count` points available (the capacity kinds).
    void MakeAvailable(int count);
    // The most items the container holds at any level of its capacity: a saved count never brings more.
    virtual int MostItems() const;
    // Replaces the points by copies of the first one, laid out layer by layer upward: within a layer rows
    // from row.x while below row.y, within a row columns from column.x while below column.y, in steps of 1;
    // the copy at (layer i, row r, column k) sits at (k * columnSpacing, i * upSpacing, r * rowSpacing).
    // The template point is destroyed.
    void LayoutGrid(eng::Vec2 row, eng::Vec2 column, float columnSpacing, float upSpacing, float rowSpacing,
                    int layers);

    PoolHandler* _poolHandler = nullptr;
    ::ItemsPool* _itemsPool = nullptr;
    eng::Connection _showFull, _hideFull;
    ICapacitySign* _visualizer = nullptr;
    ITutorialTarget* _tutorialTarget = nullptr;

  private:
    // The save key of each record, composed by Init: a container saves after every landing.
    std::vector<std::string> _saveKeys;
    // Reshuffle's list of every item, kept (the paper press reshuffles its bin every cycle).
    std::vector<CollectableItem*> _reshuffled;
    // The item of a draw to a point and what its caller waits for, kept here until it lands: the move's own
    // callback then holds no more than the container and the item, and stays off the heap. One at a time
    // (a bark station pulls one log after the other); a second draw meanwhile keeps its callback itself.
    CollectableItem* _pointDrawItem = nullptr;
    Action<> _pointDrawDone;
    void LandAtPoint(CollectableItem* item);

    eng::Routine DrawRoutine(int need, Container* container, NeedItems* record);
    eng::Routine DrawWithCallbackRoutine(int need, Container* container, NeedItems* record, Action<> callback,
                                         Action<> onAll);
    eng::Routine OrderDrawRoutine(const std::vector<NeedItems>& feedItm, Container* container,
                                  Action<NeedItems> callback);
};
