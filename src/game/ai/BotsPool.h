#pragma once
// A pool of characters that also walks the ones it has lent out: every frame each live character gets its
// movement step. The step runs over a copy of the live list, so a character returned to the pool by its own
// step does not disturb the loop.
#include <vector>

#include "world/Pool.h"

class BaseAI;

class BotsPool : public Pool {
  public:
    // The batch, and room to list every copy as lent out and moving, so lending never grows the lists.
    void Init(int itemsCount) override;
    BaseView* GetItem() override;
    void DeSpawn(BaseView* item) override;
    void Update(float dt) override;

    // Characters currently lent out, in hand-out order.
    const std::vector<BaseAI*>& Bots() const { return _bots; }

  protected:
    std::vector<BaseAI*> _bots;

  private:
    std::vector<BaseAI*> _moving;  // the frame's copy; its storage is kept between frames
};
