#pragma once
// The ground the worker can stand on, as a grid over the physics: a cell is open when it lies over a floor
// and the worker's footprint there touches no solid that would stop him (by the same rule as his motor: the
// layers touch, and the solid rises above his step and reaches below his head). Ways between two points are
// planned on it and pulled straight where the line between two corners stays open.
//
// Characters that walk about themselves (customers, helpers) are left out: they move on, and a way around
// one is planned again if it stands in the path.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace eng {
class CharacterMotor;
class Collider;
struct ColliderShape;
class PhysicsWorld;
}  // namespace eng

class WalkGrid {
  public:
    // Cell edge in scene units: a quarter of the worker's width.
    static constexpr float kCell = 0.25f;

    // Reads the solids around the worker's motor now; rebuilds only when they differ from the last read
    // (an area opened, a machine appeared). True when the grid holds any open cell.
    bool Refresh(eng::PhysicsWorld& world, const eng::CharacterMotor& worker, int movingLayer);
    // Counts the rebuilds, so a way planned on an older grid is planned again.
    std::uint32_t Generation() const { return _generation; }

    // The corners of an open way from `from` to `to` (plane points: scene x, z), the first corner after the
    // start and the last the end. When `to` is shut (inside a solid) the way ends at the nearest open cell;
    // `exact` tells which. False when no way exists.
    bool FindWay(eng::Vec2 from, eng::Vec2 to, std::vector<eng::Vec2>& corners, bool& exact) const;
    bool IsOpen(eng::Vec2 p) const;
    int OpenCells() const;

  private:
    struct Cell {
        int x = 0, y = 0;
    };
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < _nx && y < _ny; }
    bool Open(int x, int y) const { return Inside(x, y) && _open[static_cast<std::size_t>(y * _nx + x)]; }
    Cell CellOf(eng::Vec2 p) const;
    eng::Vec2 Centre(Cell c) const;
    // The open cell nearest to `c` (a ring search), or false.
    bool NearestOpen(Cell c, Cell& out) const;
    bool LineOpen(eng::Vec2 a, eng::Vec2 b) const;

    eng::Vec2 _origin;
    int _nx = 0, _ny = 0;
    std::vector<std::uint8_t> _open;
    int _openCount = 0;
    std::uint64_t _signature = 0;
    std::uint32_t _generation = 0;

    // Scratch kept from one read or plan to the next: a walk reads and plans many times over.
    std::vector<eng::Collider*> _found;
    std::vector<const eng::ColliderShape*> _floors, _solids;
    mutable std::vector<float> _cost;
    mutable std::vector<int> _cameFrom;
    mutable std::vector<std::pair<float, int>> _frontier;
    mutable std::vector<eng::Vec2> _cells;
};
