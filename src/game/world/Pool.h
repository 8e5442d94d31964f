#pragma once
// A pool of copies of one template object. It makes a batch when the scene starts, lends idle copies out
// oldest-idle first, takes them back and grows only when it runs dry; it never destroys a copy. The copies
// are children of the pool's object and are initialised once, when made.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "world/PoolList.h"

class BaseView;
namespace eng {
class GameObject;
}

class Pool : public eng::Component {
  public:
    // Size of the first batch.
    int itemCount = 50;
    // The template that is copied.
    BaseView* baseView = nullptr;
    // Idle copies, in the order they became idle.
    PoolList listOfItems;

    static void Describe(eng::TypeBuilder<Pool>& b);

    // The first batch (PoolHandler, at scene start).
    void Initialize() { Init(itemCount); }
    // Makes `itemsCount` copies, each initialised, switched off and listed idle.
    virtual void Init(int itemsCount);
    // The oldest idle copy, switched on; 100 more are made first when none is idle.
    virtual BaseView* GetItem();
    // Resets the copy and lists it idle again, switched off.
    virtual void DeSpawn(BaseView* item);

    // Every copy this pool has made.
    int CreatedCount() const { return _created; }

    // Builds the bodies of the characters in `copy` and binds their animators now, while the copy is made at
    // the scene's start, not when it first shows in play (building a body makes some fifty objects).
    static void BuildBodies(eng::GameObject& copy);

  protected:
    // One new copy, initialised, switched off and listed; none without a template.
    BaseView* CreateCopy();

  private:
    int _created = 0;
};
