#pragma once
// Walks the worker to a point by the stick alone, as a player's thumb would: a way is planned on the walking
// grid, and every frame the stick points at the next corner (eased off on the last stretch so he stops on the
// spot). It plans again when the solids change or he makes no headway (a customer in the way).
#include <string>
#include <vector>

#include "WalkGrid.h"
#include "platform/core/Math.h"

namespace eng {
class Engine;
}
class Character;

class WorkerWalk {
  public:
    enum class State { Walking, Arrived, Blocked };

    // A new walk to `target` (scene x, z); he has arrived within `arriveRadius` of it.
    void Start(eng::Vec2 target, float arriveRadius = kArriveRadius);
    // Once a frame, before the game reads the stick: points it, or lets go on arrival.
    State Step(eng::Engine& engine, Character& worker);
    // Lets go of the stick (a walk given up).
    void Stop(eng::Engine& engine);
    // The plane distance still to walk, for messages.
    float Left() const { return _left; }
    std::string Status() const;
    eng::Vec2 Target() const { return _target; }
    // The grid the walks plan on (the autoplayer asks it which places can be stood on).
    WalkGrid& Grid() { return _grid; }

    static constexpr float kArriveRadius = 0.15f;

  private:
    bool Plan(eng::Engine& engine, Character& worker, eng::Vec2 from);

    WalkGrid _grid;
    eng::Vec2 _target;
    float _arrive = kArriveRadius;
    std::vector<eng::Vec2> _corners;
    std::size_t _next = 0;
    bool _planned = false;
    bool _exact = true;
    std::uint32_t _plannedOn = 0;
    // Headway: where he stood when the last check began, and the walking time since.
    eng::Vec2 _checkFrom;
    float _checkTime = 0;
    float _sinceRead = 0;
    int _fruitless = 0;
    float _left = 0;
    std::string _problem;
};
