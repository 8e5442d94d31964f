#pragma once
// The scene's pools, one per kind, found by their exact kind.
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "world/Pool.h"

class PoolHandler : public eng::Component {
  public:
    std::vector<Pool*> pools;

    static void Describe(eng::TypeBuilder<PoolHandler>& b) { b.Field("pools", &PoolHandler::pools); }

    // Every pool makes its first batch, in array order (scene start).
    void Initialize();

    // The first pool of exactly kind T (a pool of a derived kind does not match), or none.
    template <class T>
    T* GetPool() const {
        for (Pool* p : pools)
            if (p && typeid(*p) == typeid(T)) return static_cast<T*>(p);
        return nullptr;
    }
};
