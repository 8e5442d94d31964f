#pragma once
// A pooled buyer the spawner can start a new life: customers and cars.
struct SpawnArguments;

class ISpawnable {
  public:
    virtual ~ISpawnable() = default;
    // Null stands for an empty argument list: the buyer keeps what it had.
    virtual void InitializeOnSpawn(const SpawnArguments* list) = 0;
};
