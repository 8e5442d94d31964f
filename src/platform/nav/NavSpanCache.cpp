/*
 * Makes a build's eroded voxel spans out of the last build's by redoing only the columns near
 * obstacle triangles that differ. A whole build hands in its floor raster through KeepFloors and
 * its finished spans through KeepSpans. Patch compares the sorted obstacle lists, marks windows in
 * `_mask`, rebuilds them and lets Splice join old and new columns. Patch must come first in a
 * build, since it sets the `_lastPatched` that KeepSpans reads; KeepSpans or Forget ends the
 * build.
 */
#include "NavSpanCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "RecastHandles.h"

namespace eng {

namespace {

using recast::CompactDeleter;
using recast::HeightfieldDeleter;

// A kept floor span packs its two heights and its area into one word.
static_assert(2 * RC_SPAN_HEIGHT_BITS + 6 <= 32);
constexpr std::uint32_t kHeightMask = (1u << RC_SPAN_HEIGHT_BITS) - 1;

// A change wider than this share of the grid is built whole: the window steps would cost as much.
constexpr int kMostWindowPercent = 50;
// More changed triangles than this are built whole as well (marking windows costs per triangle).
constexpr std::size_t kMostChangedTriangles = 2048;

std::uint64_t HashBits(const std::array<std::uint32_t, 9>& bits) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The column of a plane coordinate, clamped to a cell beyond the grid on either side.
int CellOf(float world, float origin, float ics, int count) {
    // Clamped while still a float, as converting one out of int's range is undefined. With 100
    // cells, a coordinate at cell 250 gives 100 and one below the origin gives -1.
    const float cell = std::floor((world - origin) * ics);
    return static_cast<int>(std::clamp(cell, -1.0f, static_cast<float>(count)));
}

void Corners(const NavGeometry& geometry, int t, float* out) {
    const int* tri = &geometry.tris[static_cast<std::size_t>(t) * 3];
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) out[k * 3 + a] = geometry.verts[static_cast<std::size_t>(tri[k]) * 3 + a];
}

}  // namespace

NavSpanCache::~NavSpanCache() {
    Forget();
}

void NavSpanCache::Forget() {
    rcFreeCompactHeightfield(_spans);
    _spans = nullptr;
    _hasFloors = false;
    _obstacles.clear();
}

// Counts the leading walkable triangles, then makes sure none follows: walkable flags 1, 1, 0 give
// 2, while 1, 0, 1 give -1. Without floors it is 0.
int NavSpanCache::FloorPrefix(const NavGeometry& geometry) {
    const int n = geometry.TriangleCount();
    int floors = 0;
    while (floors < n && geometry.walkable[static_cast<std::size_t>(floors)]) ++floors;
    for (int t = floors; t < n; ++t)
        if (geometry.walkable[static_cast<std::size_t>(t)]) return -1;
    return floors;
}

// `floors` must be the raster before any filter ran, because Patch adds obstacles to it and
// filters the result itself.
void NavSpanCache::KeepFloors(const rcHeightfield& floors, const NavGeometry& geometry,
                              const unsigned char* areas, int floorCount, const NavGrid& grid) {
    // From here `_grid` and the floor data belong to the new build while `_spans` is still the old
    // one's, so KeepSpans or Forget must run before the next Patch.
    _grid = grid;
    _floorCorners.resize(static_cast<std::size_t>(floorCount) * 9);
    for (int t = 0; t < floorCount; ++t)
        Corners(geometry, t, &_floorCorners[static_cast<std::size_t>(t) * 9]);
    _floorAreas.assign(areas, areas + floorCount);
    const std::size_t columns = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
    // One entry more than there are columns, so column c's spans end at `_floorStart[c + 1]` even
    // for the last. Columns with 2, 0 and 1 spans give 0, 2, 2, 3.
    _floorStart.resize(columns + 1);
    _floorSpans.clear();
    for (std::size_t c = 0; c < columns; ++c) {
        _floorStart[c] = static_cast<std::uint32_t>(_floorSpans.size());
        // The list runs bottom to top and is kept in that order. Heights 3 to 5 with area 1 pack
        // to 3 + 5 * 8192 + 67108864 = 67149827.
        for (const rcSpan* s = floors.spans[c]; s; s = s->next)
            _floorSpans.push_back(s->smin | (s->smax << RC_SPAN_HEIGHT_BITS) | (s->area << 26));
    }
    _floorStart[columns] = static_cast<std::uint32_t>(_floorSpans.size());
    _hasFloors = true;
    // The patches' column marks, sized here with the rest so that the first patch in play asks for nothing.
    _mask.reserve(columns);
}

// May free `spans` at once, so the caller must not rely on the pointer afterwards. It must not be
// the object already held, which is freed first.
void NavSpanCache::KeepSpans(rcCompactHeightfield* spans, const NavGeometry& geometry) {
    rcFreeCompactHeightfield(_spans);
    _spans = nullptr;
    if (!_hasFloors) {
        rcFreeCompactHeightfield(spans);  // nothing to patch them with
        return;
    }
    _spans = spans;
    // The obstacles this build saw, unless Patch listed them already.
    if (!_lastPatched) ListObstacles(geometry, static_cast<int>(_floorAreas.size()), _next);
    std::swap(_obstacles, _next);
}

bool NavSpanCache::FloorsMatch(const NavGeometry& geometry, const unsigned char* areas,
                               int floorCount) const {
    if (static_cast<std::size_t>(floorCount) != _floorAreas.size()) return false;
    if (!std::equal(_floorAreas.begin(), _floorAreas.end(), areas)) return false;
    float corners[9];
    for (int t = 0; t < floorCount; ++t) {
        Corners(geometry, t, corners);
        // Bytes are compared, not values: 0.0 and -0.0 differ, which costs a whole build but never
        // lets a changed corner through.
        if (std::memcmp(corners, &_floorCorners[static_cast<std::size_t>(t) * 9], sizeof corners) != 0)
            return false;
    }
    return true;
}

void NavSpanCache::ListObstacles(const NavGeometry& geometry, int floorCount,
                                 std::vector<Triangle>& out) const {
    out.clear();
    for (int t = floorCount; t < geometry.TriangleCount(); ++t) {
        Triangle tri;
        float v[9];
        Corners(geometry, t, v);
        std::memcpy(tri.bits.data(), v, sizeof v);
        tri.hash = HashBits(tri.bits);
        out.push_back(tri);
    }
    // Patch walks two of these lists side by side, which needs both in the same order. Duplicates
    // stay in, so losing one copy of a doubled triangle still shows.
    std::sort(out.begin(), out.end());
}

bool NavSpanCache::MarkAround(const Triangle& t) {
    float v[9];
    std::memcpy(v, t.bits.data(), sizeof v);
    float lo[3] = {v[0], v[1], v[2]}, hi[3] = {v[0], v[1], v[2]};
    for (int k = 1; k < 3; ++k)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[k * 3 + a]);
            hi[a] = std::max(hi[a], v[k * 3 + a]);
        }
    // A NaN or infinite corner has no cell, so Patch gives up and leaves the work to a whole
    // build.
    for (float f : v)
        if (!std::isfinite(f)) return false;
    // Columns the triangle may rasterise into, with a cell to spare for rounding.
    const float ics = 1.0f / _grid.cs;
    const int fx0 = CellOf(lo[0], _grid.bmin[0], ics, _grid.width) - 1;
    const int fx1 = CellOf(hi[0], _grid.bmin[0], ics, _grid.width) + 1;
    const int fz0 = CellOf(lo[2], _grid.bmin[2], ics, _grid.height) - 1;
    const int fz1 = CellOf(hi[2], _grid.bmin[2], ics, _grid.height) + 1;
    // Rasterising, the ledge filter, the span links and erosion's boundary each look one column further;
    // erosion's distance reaches walkableRadius - 1 more. The rest is to spare.
    const int reach = _grid.walkableRadius + 6;
    // Clips the box to the grid and raises marks, never lowers them: a window's 1 must not wipe
    // out the 2 an earlier triangle set. The bounds grow to hold all windows.
    auto mark = [this](int x0, int z0, int x1, int z1, std::uint8_t value) {
        x0 = std::max(x0, 0);
        z0 = std::max(z0, 0);
        x1 = std::min(x1, _grid.width - 1);
        z1 = std::min(z1, _grid.height - 1);
        for (int z = z0; z <= z1; ++z) {
            std::uint8_t* row = &_mask[static_cast<std::size_t>(z) * static_cast<std::size_t>(_grid.width)];
            for (int x = x0; x <= x1; ++x) row[x] = std::max(row[x], value);
        }
        _x0 = std::min(_x0, x0);
        _z0 = std::min(_z0, z0);
        _x1 = std::max(_x1, x1);
        _z1 = std::max(_z1, z1);
    };
    // The window's cut edge can spoil only its outer reach, so the inside comes out right, and
    // beyond the inside the change has no effect. With walkableRadius 3, reach is 9: cells 50 to
    // 52 give the inside 41 to 61 and the window 32 to 70.
    mark(fx0 - 2 * reach, fz0 - 2 * reach, fx1 + 2 * reach, fz1 + 2 * reach, 1);
    mark(fx0 - reach, fz0 - reach, fx1 + reach, fz1 + reach, 2);
    return true;
}

// `hf` must be new, with empty columns. On false, the pools made so far are already in its list
// and go with it.
bool NavSpanCache::CopyFloors(rcHeightfield& hf) const {
    rcSpanPool* pool = nullptr;
    int used = RC_SPANS_PER_POOL;
    for (int z = _z0; z <= _z1; ++z) {
        for (int x = _x0; x <= _x1; ++x) {
            const std::size_t c = static_cast<std::size_t>(z) * static_cast<std::size_t>(_grid.width) +
                                  static_cast<std::size_t>(x);
            if (!_mask[c]) continue;
            // Points at the place to hang the next span, first the column's head and then the last
            // span's `next`, which keeps the bottom-to-top order.
            rcSpan** link = &hf.spans[c];
            for (std::uint32_t i = _floorStart[c]; i < _floorStart[c + 1]; ++i) {
                if (used == RC_SPANS_PER_POOL) {
                    // Pools join the heightfield's own list, which frees them with it.
                    pool = static_cast<rcSpanPool*>(rcAlloc(sizeof(rcSpanPool), RC_ALLOC_PERM));
                    if (!pool) return false;
                    pool->next = hf.pools;
                    hf.pools = pool;
                    used = 0;
                }
                rcSpan* s = &pool->items[used++];
                const std::uint32_t packed = _floorSpans[i];
                s->smin = packed & kHeightMask;
                s->smax = (packed >> RC_SPAN_HEIGHT_BITS) & kHeightMask;
                s->area = packed >> 26;
                s->next = nullptr;
                *link = s;
                link = &s->next;
            }
        }
    }
    return true;
}

// Takes columns marked 2 from `window` and the others from the kept spans, counting first so that
// each array is allocated once. Both fields must have the same width and height.
rcCompactHeightfield* NavSpanCache::Splice(const rcCompactHeightfield& window) const {
    const rcCompactHeightfield& base = *_spans;
    const std::size_t columns =
        static_cast<std::size_t>(_grid.width) * static_cast<std::size_t>(_grid.height);
    std::size_t count = 0;
    for (std::size_t c = 0; c < columns; ++c) count += (_mask[c] == 2 ? window : base).cells[c].count;

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> out(rcAllocCompactHeightfield());
    if (!out) return nullptr;
    out->width = base.width;
    out->height = base.height;
    out->spanCount = static_cast<int>(count);
    out->walkableHeight = base.walkableHeight;
    out->walkableClimb = base.walkableClimb;
    out->borderSize = base.borderSize;
    // The bounds of this build's grid, which may stand higher than the last one's.
    std::memcpy(out->bmin, window.bmin, sizeof out->bmin);
    std::memcpy(out->bmax, window.bmax, sizeof out->bmax);
    out->cs = base.cs;
    out->ch = base.ch;
    out->cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * columns, RC_ALLOC_PERM));
    out->spans = static_cast<rcCompactSpan*>(
        rcAlloc(sizeof(rcCompactSpan) * std::max<std::size_t>(count, 1), RC_ALLOC_PERM));
    out->areas = static_cast<unsigned char*>(rcAlloc(std::max<std::size_t>(count, 1), RC_ALLOC_PERM));
    if (!out->cells || !out->spans || !out->areas) return nullptr;

    unsigned int next = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        const rcCompactHeightfield& from = _mask[c] == 2 ? window : base;
        const rcCompactCell& cell = from.cells[c];
        out->cells[c].index = next;
        out->cells[c].count = cell.count;
        const unsigned int first = cell.index, end = first + cell.count;
        for (unsigned int i = first; i < end; ++i, ++next) {
            // The links to neighbours count from the neighbouring column's first span, not from
            // the field's, so they hold though the index changes. Where the source switches, old
            // and new have the same spans on both sides, as the change does not reach that far.
            rcCompactSpan s = from.spans[i];
            s.reg = 0;  // regions are found again over the whole field
            out->spans[next] = s;
            out->areas[next] = from.areas[i];
        }
    }
    return out.release();
}

// On null only scratch data has changed and `_lastPatched` is false, so KeepSpans lists the
// obstacles itself after the whole build.
rcCompactHeightfield* NavSpanCache::Patch(rcContext& ctx, const NavGeometry& geometry,
                                          const unsigned char* areas, const NavGrid& grid) {
    _lastPatched = false;
    if (!_spans || !_hasFloors || !grid.SameColumns(_grid)) return nullptr;
    const int floorCount = FloorPrefix(geometry);
    if (floorCount < 0 || !FloorsMatch(geometry, areas, floorCount)) return nullptr;

    // The obstacle triangles that came or went (a moved one both).
    ListObstacles(geometry, floorCount, _next);
    const std::size_t columns = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
    _mask.assign(columns, 0);
    // Inverted bounds: the first mark sets them, and with no mark the loops over them do not run.
    _x0 = grid.width;
    _z0 = grid.height;
    _x1 = _z1 = -1;
    std::size_t changed = 0;
    auto o = _obstacles.begin(), n = _next.begin();
    // Walks both sorted lists together; an entry in one only is a change. Old A, B, D against new
    // A, C, D passes over A and D and marks around B and C.
    while (o != _obstacles.end() || n != _next.end()) {
        const Triangle* differs = nullptr;  // in one list only
        if (n == _next.end() || (o != _obstacles.end() && *o < *n))
            differs = &*o++;
        else if (o == _obstacles.end() || *n < *o)
            differs = &*n++;
        if (!differs) {
            ++o;
            ++n;
            continue;
        }
        if (++changed > kMostChangedTriangles || !MarkAround(*differs)) return nullptr;
    }
    // Counted from the mask, so a column shared by overlapping windows counts once. Of 20000
    // columns, 10000 still pass and 10001 do not.
    std::size_t windowColumns = 0;
    for (int z = _z0; z <= _z1; ++z)
        for (int x = _x0; x <= _x1; ++x)
            windowColumns += _mask[static_cast<std::size_t>(z) * static_cast<std::size_t>(grid.width) +
                                   static_cast<std::size_t>(x)] != 0;
    if (windowColumns * 100 > columns * kMostWindowPercent) return nullptr;

    if (changed > 0) {
        // The windows: floors from the kept raster, then every obstacle reaching them, in the geometry's
        // order, on the very grid of a whole build (same corner, same cells), so each column comes out the
        // same.
        std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
        if (!hf ||
            !rcCreateHeightfield(&ctx, *hf, grid.width, grid.height, grid.bmin, grid.bmax, grid.cs, grid.ch))
            return nullptr;
        if (!CopyFloors(*hf)) return nullptr;
        // The box round all windows plus a cell each way. Columns 10 to 20 at cell size 0.1 and
        // origin 0 give 0.9 to 2.2. The middle value, height, goes unused.
        const float lo[3] = {grid.bmin[0] + static_cast<float>(_x0 - 1) * grid.cs, 0,
                             grid.bmin[2] + static_cast<float>(_z0 - 1) * grid.cs};
        const float hi[3] = {grid.bmin[0] + static_cast<float>(_x1 + 2) * grid.cs, 0,
                             grid.bmin[2] + static_cast<float>(_z1 + 2) * grid.cs};
        _windowTris.clear();
        _windowAreas.clear();
        // Triangles between two windows pass too; what they leave in unmarked columns is ignored
        // by Splice.
        for (int t = floorCount; t < geometry.TriangleCount(); ++t) {
            float v[9];
            Corners(geometry, t, v);
            const float minX = std::min({v[0], v[3], v[6]}), maxX = std::max({v[0], v[3], v[6]});
            const float minZ = std::min({v[2], v[5], v[8]}), maxZ = std::max({v[2], v[5], v[8]});
            if (maxX < lo[0] || minX > hi[0] || maxZ < lo[2] || minZ > hi[2]) continue;
            const int* tri = &geometry.tris[static_cast<std::size_t>(t) * 3];
            _windowTris.insert(_windowTris.end(), tri, tri + 3);
            _windowAreas.push_back(areas[t]);
        }
        if (!_windowAreas.empty() &&
            !rcRasterizeTriangles(&ctx, geometry.verts.data(), static_cast<int>(geometry.verts.size() / 3),
                                  _windowTris.data(), _windowAreas.data(),
                                  static_cast<int>(_windowAreas.size()), *hf, grid.walkableClimb))
            return nullptr;
        // This filter can make spans walkable that the next two must clear, so it has to run
        // before them.
        rcFilterLowHangingWalkableObstacles(&ctx, grid.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, grid.walkableHeight, grid.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, grid.walkableHeight, *hf);
        std::unique_ptr<rcCompactHeightfield, CompactDeleter> window(rcAllocCompactHeightfield());
        if (!window ||
            !rcBuildCompactHeightfield(&ctx, grid.walkableHeight, grid.walkableClimb, *hf, *window))
            return nullptr;
        hf.reset();
        // Erosion also eats inward from the window's cut edges, but only into columns marked 1,
        // which Splice does not take.
        if (!rcErodeWalkableArea(&ctx, grid.walkableRadius, *window)) return nullptr;
        rcCompactHeightfield* spliced = Splice(*window);
        if (!spliced) return nullptr;
        _grid = grid;
        _lastPatched = true;
        return spliced;
    }
    // Nothing changed: the same spans again (the mask is all clear).
    rcCompactHeightfield* copy = Splice(*_spans);
    // The result is a copy even here, because KeepSpans frees the held spans before it stores the
    // new ones.
    _lastPatched = copy != nullptr;
    return copy;
}

}  // namespace eng
