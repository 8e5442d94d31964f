/*
 * Turns the colliders around the worker into a flat grid of open and shut cells, and finds ways
 * across it. Refresh must run first: it sorts the colliders into floors and solids by height, and
 * rebuilds the cells only when a hash of their shapes changes. FindWay then moves both ends to
 * open cells, searches from cell to cell and straightens the result into a few corners. The
 * searches work in buffers kept by the grid, so one grid serves one search at a time.
 */
#include "WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneGeometry.h"

namespace {

// Keeps the way a hand's breadth off walls, so the worker's slide never catches on a corner.
constexpr float kClearance = 0.08f;
// The largest map side the grid covers; a floor beyond it is clipped.
constexpr int kMaxCells = 1200;
// Half the side of the square Refresh asks for; a collider wholly beyond it is never seen.
constexpr float kFar = 1e4f;

struct Box2 {
    eng::Vec2 lo, hi;
};

Box2 Footprint(const eng::ColliderShape& s) {
    Box2 b;
    eng::plane::FootprintBox(s, b.lo, b.hi);
    return b;
}

// Works on the exact bits, so the smallest change in a float changes the hash, and the order of
// the calls matters too. The same shapes found in another order cost a needless rebuild but give
// the same grid.
void Mix(std::uint64_t& h, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
}

}  // namespace

WalkGrid::Cell WalkGrid::CellOf(eng::Vec2 p) const {
    // Rounds down, not towards zero: a point half a cell before the origin gives -1, where a plain
    // cast would give 0 and place it inside the grid.
    return {static_cast<int>(std::floor((p.x - _origin.x) / kCell)),
            static_cast<int>(std::floor((p.y - _origin.y) / kCell))};
}

eng::Vec2 WalkGrid::Centre(Cell c) const {
    return {_origin.x + (static_cast<float>(c.x) + 0.5f) * kCell,
            _origin.y + (static_cast<float>(c.y) + 0.5f) * kCell};
}

bool WalkGrid::IsOpen(eng::Vec2 p) const {
    Cell c = CellOf(p);
    // The point may lie off the grid, so Open is also asked about negative and too large indices.
    return Open(c.x, c.y);
}

int WalkGrid::OpenCells() const {
    return _openCount;
}

// Returns whether there is any open cell to walk on, not whether the grid was rebuilt; a rebuild
// shows in _generation.
bool WalkGrid::Refresh(eng::PhysicsWorld& world, const eng::CharacterMotor& worker, int movingLayer) {
    const eng::GameObject& self = worker.gameObject();
    const eng::Transform& t = worker.transform();
    eng::Vec3 scale = t.LossyScale();
    const float radius = std::fabs(worker.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    // The half height is never less than the radius: a height of 1 with a radius of 0.6 gives 0.6,
    // not 0.5.
    const float half = std::max(std::fabs(worker.height) * std::fabs(scale.y) * 0.5f, radius);
    const float centreY = t.TransformPoint(worker.center).y;
    const float feet = centreY - half, head = centreY + half;

    std::vector<eng::Collider*>& found = _found;
    std::vector<const eng::ColliderShape*>&floors = _floors, &solids = _solids;
    found.clear();
    floors.clear();
    solids.clear();
    world.QueryArea({-kFar, -kFar}, {kFar, kFar}, found);
    std::uint64_t signature = 1469598103934665603ull;
    for (eng::Collider* c : found) {
        if (c->isTrigger) continue;
        const eng::GameObject& other = c->gameObject();
        // The worker's own colliders would otherwise shut the cells he stands on.
        if (&other == &self || other.IsDescendantOf(self)) continue;
        // Things on the moving layer would change the hash with every move and force a rebuild
        // each time; what the worker's layer does not collide with cannot stop him.
        if (other.Layer() == movingLayer || !world.LayersCollide(self.Layer(), other.Layer())) continue;
        const eng::ColliderShape& s = c->SyncedShape();
        // With feet at 0 and a step offset of 0.3, a slab whose top is at 0.2 is floor, while a
        // crate from 0 to 0.5 is solid. The small margin absorbs rounding.
        bool floor = s.yMax <= feet + worker.stepOffset + 1e-4f;
        if (!floor && !(s.yMin < head)) continue;  // overhead: walked under
        (floor ? floors : solids).push_back(&s);
        // The class goes into the hash along with the shape, so a change in the worker's height or
        // step offset that turns a floor into a solid also forces a rebuild.
        Mix(signature, floor ? 1.0f : 2.0f);
        for (float v : {s.center.x, s.center.y, s.angle, s.half.x, s.half.y, s.radius, s.yMin, s.yMax})
            Mix(signature, v);
    }
    Mix(signature, radius);
    // The radius is hashed above because it sets how far solids reach. A grid without floors stays
    // empty, so it never takes this way out and is tried again on each call.
    if (signature == _signature && !_open.empty()) return OpenCells() > 0;
    _signature = signature;
    ++_generation;

    _open.clear();
    _openCount = 0;
    _nx = _ny = 0;
    if (floors.empty()) return false;
    Box2 all = Footprint(*floors.front());
    for (const auto* f : floors) {
        Box2 b = Footprint(*f);
        all.lo = {std::min(all.lo.x, b.lo.x), std::min(all.lo.y, b.lo.y)};
        all.hi = {std::max(all.hi.x, b.hi.x), std::max(all.hi.y, b.hi.y)};
    }
    // The grid hangs on the lowest corner, so a floor too large for kMaxCells loses its far side.
    _origin = all.lo;
    _nx = std::clamp(static_cast<int>(std::ceil((all.hi.x - all.lo.x) / kCell)), 1, kMaxCells);
    _ny = std::clamp(static_cast<int>(std::ceil((all.hi.y - all.lo.y) / kCell)), 1, kMaxCells);
    // Cells start shut; only a floor opens them, so gaps between floor pieces stay closed.
    _open.assign(static_cast<std::size_t>(_nx) * static_cast<std::size_t>(_ny), 0);

    // Visits the cells under a box grown by pad and cut to the grid. It only narrows the
    // candidates; fn makes the exact test.
    auto forCells = [&](Box2 b, float pad, auto&& fn) {
        Cell lo = CellOf(b.lo - eng::Vec2{pad, pad}), hi = CellOf(b.hi + eng::Vec2{pad, pad});
        for (int y = std::max(lo.y, 0); y <= std::min(hi.y, _ny - 1); ++y)
            for (int x = std::max(lo.x, 0); x <= std::min(hi.x, _nx - 1); ++x) fn(x, y);
    };
    float depth;
    eng::Vec2 normal;
    // A cell is floor when its centre lies over some floor piece (pieces may adjoin).
    for (const auto* f : floors)
        forCells(Footprint(*f), 0, [&](int x, int y) {
            if (eng::plane::CirclePenetration(Centre({x, y}), 1e-3f, *f, depth, normal))
                _open[static_cast<std::size_t>(y * _nx + x)] = 1;
        });
    // Solids are grown by the worker's radius so that the search can treat him as a point. They
    // must come after the floors: the other way round, a floor under a wall would open its cells
    // again.
    const float reach = radius + kClearance;
    for (const auto* s : solids)
        forCells(Footprint(*s), reach, [&](int x, int y) {
            if (eng::plane::CirclePenetration(Centre({x, y}), reach, *s, depth, normal))
                _open[static_cast<std::size_t>(y * _nx + x)] = 0;
        });
    _openCount = static_cast<int>(std::count(_open.begin(), _open.end(), std::uint8_t{1}));
    return _openCount > 0;
}

// Leaves out untouched when it returns false, which happens only if no cell within the limit is
// open.
bool WalkGrid::NearestOpen(Cell c, Cell& out) const {
    if (Open(c.x, c.y)) {
        out = c;
        return true;
    }
    // Rings outward; the nearest by distance within the first ring that holds any.
    const int limit = std::max(_nx, _ny) + std::max(std::abs(c.x), std::abs(c.y));
    // The limit reaches the whole grid even from outside: for 100 by 50 cells and c at (-20, 10)
    // it is 120, and the farthest column is 119 away.
    for (int r = 1; r <= limit; ++r) {
        bool any = false;
        long best = std::numeric_limits<long>::max();
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Keeps only the edge of the square, as its inside was searched in earlier rings.
                // The first ring with a hit ends the search, so an offset of (3, 3) is taken
                // before (4, 0).
                if (std::max(std::abs(dx), std::abs(dy)) != r || !Open(c.x + dx, c.y + dy)) continue;
                long d = static_cast<long>(dx) * dx + static_cast<long>(dy) * dy;
                if (d < best) {
                    best = d;
                    out = {c.x + dx, c.y + dy};
                    any = true;
                }
            }
        if (any) return true;
    }
    return false;
}

bool WalkGrid::LineOpen(eng::Vec2 a, eng::Vec2 b) const {
    eng::Vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Samples lie at most a quarter cell apart: a line two cells long gets 8 steps and 9 samples,
    // both ends included. The minimum of 1 avoids dividing by zero when a equals b.
    int steps = std::max(1, static_cast<int>(std::ceil(length / (kCell * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        if (!IsOpen(a + d * f)) return false;
    }
    return true;
}

// Gives the corners to walk to in order, without the starting point. When exact is false, the way
// ends at the open cell found nearest to the target, not at the target itself.
bool WalkGrid::FindWay(eng::Vec2 from, eng::Vec2 to, std::vector<eng::Vec2>& corners, bool& exact) const {
    corners.clear();
    exact = false;
    if (_open.empty()) return false;
    Cell start, goal;
    // A worker pressed against a wall stands in a shut cell: he leaves by the nearest open one.
    if (!NearestOpen(CellOf(from), start)) return false;
    Cell wanted = CellOf(to);
    if (!NearestOpen(wanted, goal)) return false;
    exact = goal.x == wanted.x && goal.y == wanted.y;

    // A* over eight neighbours; diagonals only where both sides are open, so no corner is cut.
    const std::size_t n = _open.size();
    std::vector<float>& cost = _cost;
    std::vector<int>& from_ = _cameFrom;
    cost.assign(n, std::numeric_limits<float>::infinity());
    from_.assign(n, -1);
    auto index = [&](Cell c) { return static_cast<std::size_t>(c.y * _nx + c.x); };
    auto guess = [&](Cell c) {
        float dx = static_cast<float>(std::abs(c.x - goal.x)),
              dy = static_cast<float>(std::abs(c.y - goal.y));
        // The cost of the way if nothing stood in it: 5 across and 2 up is 2 diagonals and 3
        // straight steps, 5 + 0.83 = 5.83. It never exceeds the real cost, so the first time the
        // goal comes off the heap its way is the shortest.
        return std::max(dx, dy) + 0.41421356f * std::min(dx, dy);
    };
    // The frontier is a heap with the cheapest guess on top, as a priority queue keeps it, in kept room.
    using Entry = std::pair<float, int>;
    std::vector<Entry>& open = _frontier;
    open.clear();
    auto push = [&open](Entry e) {
        open.push_back(e);
        std::push_heap(open.begin(), open.end(), std::greater<>{});
    };
    cost[index(start)] = 0;
    push({guess(start), static_cast<int>(index(start))});
    bool reached = false;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>{});
        auto [f, i] = open.back();
        open.pop_back();
        Cell c{i % _nx, i / _nx};
        if (c.x == goal.x && c.y == goal.y) {
            reached = true;
            break;
        }
        // A cell that gets cheaper is pushed again instead of being moved in the heap, so older
        // entries turn up later with a higher cost and are dropped. The margin allows for rounding
        // in f - guess.
        if (f - guess(c) > cost[static_cast<std::size_t>(i)] + 1e-4f) continue;  // a stale entry
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !Open(c.x + dx, c.y + dy)) continue;
                if (dx != 0 && dy != 0 && (!Open(c.x + dx, c.y) || !Open(c.x, c.y + dy))) continue;
                Cell next{c.x + dx, c.y + dy};
                float g = cost[static_cast<std::size_t>(i)] + (dx != 0 && dy != 0 ? 1.41421356f : 1.0f);
                if (g >= cost[index(next)]) continue;
                cost[index(next)] = g;
                from_[index(next)] = i;
                push({g + guess(next), static_cast<int>(index(next))});
            }
    }
    if (!reached) return false;

    std::vector<eng::Vec2>& cells = _cells;
    cells.clear();
    // Follows the links back from goal to start. The start keeps -1, since no step can beat its
    // cost of 0, and that ends the loop.
    for (int i = static_cast<int>(index(goal)); i >= 0; i = from_[static_cast<std::size_t>(i)])
        cells.push_back(Centre({i % _nx, i / _nx}));
    std::reverse(cells.begin(), cells.end());
    // The last cell's centre gives way to the real target, so the worker ends on the point asked
    // for.
    if (exact) cells.back() = to;
    // Pulled straight: from each corner on to the farthest cell still in open sight.
    eng::Vec2 at = from;
    std::size_t i = 0;
    // From a shut cell every line of sight fails at its first sample, so the way first goes to the
    // centre of the nearest open cell.
    if (!IsOpen(from) && cells.size() > 1) {
        corners.push_back(cells.front());
        at = cells.front();
    }
    while (i + 1 < cells.size()) {
        std::size_t far = i + 1;
        // Tried from the far end, so the first hit is the farthest. If none is in sight, far stays
        // at the next cell, and the loop always moves on.
        for (std::size_t j = cells.size() - 1; j > i + 1; --j)
            if (LineOpen(at, cells[j])) {
                far = j;
                break;
            }
        corners.push_back(cells[far]);
        at = cells[far];
        i = far;
    }
    // Reached when start and goal are the same cell: the way is then that single point.
    if (corners.empty()) corners.push_back(cells.back());
    return true;
}
