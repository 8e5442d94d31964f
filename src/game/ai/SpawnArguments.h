#pragma once
// What a spawned buyer is started with: where it appears and the services it works with. A customer also
// gets the special flag; a car ignores it.
class PointView;
class RoomQueueSystem;
class PoolHandler;
class ProductionsController;

struct SpawnArguments {
    PointView* spawnPoint = nullptr;
    RoomQueueSystem* queueSystem = nullptr;
    PoolHandler* poolHandler = nullptr;
    ProductionsController* productionsController = nullptr;
    bool special = false;
};
