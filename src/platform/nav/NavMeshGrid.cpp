// The walkable mesh as a grid of cells, for builds without the polygon mesh library (the browser build: the
// library's source is not available to it). It keeps the same contract as the polygon mesh: floors are
// walkable, obstacles block, the agent radius is kept clear of both and of the floor's edges, and ways are
// the straightened cell paths of an A* search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "NavMesh.h"
#include "NavPath.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

constexpr float kNoFloor = -std::numeric_limits<float>::infinity();
// Grids larger than this many cells are built coarser, so building and searching stay cheap.
constexpr long kMaxCells = 2'000'000;

struct V2 {
    float x, z;
};

float Cross2(V2 o, V2 a, V2 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Whether the plane projection of a triangle (possibly a segment: upright walls) touches a square.
bool TriangleTouchesSquare(const V2 (&t)[3], V2 lo, V2 hi) {
    float minX = std::min({t[0].x, t[1].x, t[2].x}), maxX = std::max({t[0].x, t[1].x, t[2].x});
    float minZ = std::min({t[0].z, t[1].z, t[2].z}), maxZ = std::max({t[0].z, t[1].z, t[2].z});
    if (maxX < lo.x || minX > hi.x || maxZ < lo.z || minZ > hi.z) return false;
    const V2 sq[4] = {{lo.x, lo.z}, {hi.x, lo.z}, {hi.x, hi.z}, {lo.x, hi.z}};
    // Separating axes: the normals of the triangle's edges.
    for (int e = 0; e < 3; ++e) {
        V2 a = t[e], b = t[(e + 1) % 3];
        float nx = -(b.z - a.z), nz = b.x - a.x;
        if (std::fabs(nx) + std::fabs(nz) < 1e-9f) continue;
        float tMin = std::numeric_limits<float>::max(), tMax = -tMin;
        for (const V2& p : t) {
            float d = p.x * nx + p.z * nz;
            tMin = std::min(tMin, d);
            tMax = std::max(tMax, d);
        }
        float sMin = std::numeric_limits<float>::max(), sMax = -sMin;
        for (const V2& p : sq) {
            float d = p.x * nx + p.z * nz;
            sMin = std::min(sMin, d);
            sMax = std::max(sMax, d);
        }
        if (sMax < tMin || sMin > tMax) return false;
    }
    return true;
}

}  // namespace

struct NavMesh::Impl {
    bool built = false;
    float cs = 0.1f;
    int w = 0, h = 0;
    float ox = 0, oz = 0;            // plane position of the grid's lower corner
    std::vector<float> floorY;       // height of the floor in each cell, kNoFloor where there is none
    std::vector<std::uint8_t> walk;  // 1: the agent may stand in the cell
    int walkable = 0;
    // Search scratch, sized with the grid.
    mutable std::vector<float> cost;
    mutable std::vector<int> parent;
    mutable std::vector<std::uint32_t> seen;
    mutable std::vector<std::pair<float, int>> open;
    mutable std::vector<int> cells;
    mutable std::uint32_t search = 0;
    std::vector<float> dist;  // build scratch: each cell's distance to the nearest closed one

    int Index(int x, int z) const { return z * w + x; }
    Vec3 Center(int c) const {
        int x = c % w, z = c / w;
        return {ox + (static_cast<float>(x) + 0.5f) * cs, floorY[static_cast<size_t>(c)],
                oz + (static_cast<float>(z) + 0.5f) * cs};
    }
    bool Walk(int x, int z) const {
        return x >= 0 && z >= 0 && x < w && z < h && walk[static_cast<size_t>(Index(x, z))];
    }
    int CellX(float x) const { return static_cast<int>(std::floor((x - ox) / cs)); }
    int CellZ(float z) const { return static_cast<int>(std::floor((z - oz) / cs)); }

    // The walkable cell nearest to `p` within `radius` in the plane and `height` above or below, and the
    // nearest point of it.
    bool Nearest(Vec3 p, float radius, float height, int& cell, Vec3& onMesh) const;
    // Whether the straight line from a to b stays on walkable cells that step no higher than `climb`.
    bool Clear(Vec3 a, Vec3 b, float climb) const;
    // A* from one cell to another over 8 neighbours (no cutting corners). Fills `cells` from start to the
    // goal, or to the explored cell nearest the goal when it cannot be reached; true when it was reached.
    bool Search(int from, int to, float climb) const;
};

bool NavMesh::Impl::Nearest(Vec3 p, float radius, float height, int& cell, Vec3& onMesh) const {
    float fx = std::floor((p.x - ox) / cs), fz = std::floor((p.z - oz) / cs);
    // Rings of cells around p, from the first that touches the grid to the last within the radius.
    float outside =
        std::max({0.0f, -fx, fx - static_cast<float>(w - 1), -fz, fz - static_cast<float>(h - 1)});
    float lastRing = std::min(radius / cs + 1, outside + static_cast<float>(std::max(w, h)));
    if (outside > lastRing) return false;
    int cx = static_cast<int>(fx), cz = static_cast<int>(fz);
    float best = std::numeric_limits<float>::max();
    int bestCell = -1;
    Vec3 bestPoint;
    for (int ring = static_cast<int>(outside); ring <= static_cast<int>(lastRing); ++ring) {
        // Cells of this ring are at least (ring - 1) cells away: nothing nearer can follow.
        if (static_cast<float>(ring - 1) * cs > best) break;
        for (int dz = -ring; dz <= ring; ++dz) {
            bool edgeRow = dz == -ring || dz == ring;
            int step = edgeRow ? 1 : 2 * ring;
            for (int dx = -ring; dx <= ring; dx += step) {
                int x = cx + dx, z = cz + dz;
                if (!Walk(x, z)) continue;
                int c = Index(x, z);
                float y = floorY[static_cast<size_t>(c)];
                if (std::fabs(y - p.y) > height) continue;
                float lx = ox + static_cast<float>(x) * cs, lz = oz + static_cast<float>(z) * cs;
                // Just inside the cell, so the point is found in this cell again.
                const float e = cs * 1e-3f;
                Vec3 q{std::clamp(p.x, lx + e, lx + cs - e), y, std::clamp(p.z, lz + e, lz + cs - e)};
                float d = PlaneDistance(p, q);
                if (d < best) {
                    best = d;
                    bestCell = c;
                    bestPoint = q;
                }
            }
        }
    }
    if (bestCell < 0 || best > radius) return false;
    cell = bestCell;
    onMesh = bestPoint;
    return true;
}

bool NavMesh::Impl::Clear(Vec3 a, Vec3 b, float climb) const {
    // Every cell the segment passes through, in order (grid traversal).
    float fx = (a.x - ox) / cs, fz = (a.z - oz) / cs;
    float tx = (b.x - ox) / cs, tz = (b.z - oz) / cs;
    int x = static_cast<int>(std::floor(fx)), z = static_cast<int>(std::floor(fz));
    int ex = static_cast<int>(std::floor(tx)), ez = static_cast<int>(std::floor(tz));
    float dx = tx - fx, dz = tz - fz;
    int sx = dx > 0 ? 1 : -1, sz = dz > 0 ? 1 : -1;
    float inf = std::numeric_limits<float>::max();
    float stepX = dx != 0 ? std::fabs(1.0f / dx) : inf, stepZ = dz != 0 ? std::fabs(1.0f / dz) : inf;
    float nextX =
        dx != 0 ? (sx > 0 ? (static_cast<float>(x) + 1 - fx) : (fx - static_cast<float>(x))) * stepX : inf;
    float nextZ =
        dz != 0 ? (sz > 0 ? (static_cast<float>(z) + 1 - fz) : (fz - static_cast<float>(z))) * stepZ : inf;
    if (!Walk(x, z)) return false;
    float lastY = floorY[static_cast<size_t>(Index(x, z))];
    for (int guard = 0; (x != ex || z != ez) && guard < w + h + 4; ++guard) {
        if (nextX < nextZ) {
            x += sx;
            nextX += stepX;
        } else if (nextZ < nextX) {
            z += sz;
            nextZ += stepZ;
        } else {
            // Through a cell corner: both side cells must be open, as no corner is cut.
            if (!Walk(x + sx, z) || !Walk(x, z + sz)) return false;
            x += sx;
            z += sz;
            nextX += stepX;
            nextZ += stepZ;
        }
        if (!Walk(x, z)) return false;
        float y = floorY[static_cast<size_t>(Index(x, z))];
        if (std::fabs(y - lastY) > climb) return false;
        lastY = y;
    }
    return true;
}

bool NavMesh::Impl::Search(int from, int to, float climb) const {
    if (++search == 0) {
        std::fill(seen.begin(), seen.end(), 0u);
        search = 1;
    }
    auto heuristic = [this, to](int c) {
        int dx = std::abs(c % w - to % w), dz = std::abs(c / w - to / w);
        return static_cast<float>(std::max(dx, dz)) + 0.41421356f * static_cast<float>(std::min(dx, dz));
    };
    auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first > b.first;
    };
    open.clear();
    seen[static_cast<size_t>(from)] = search;
    cost[static_cast<size_t>(from)] = 0;
    parent[static_cast<size_t>(from)] = -1;
    open.push_back({heuristic(from), from});
    int nearest = from;
    float nearestH = heuristic(from);
    bool reached = false;
    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), later);
        auto [f, c] = open.back();
        open.pop_back();
        float g = cost[static_cast<size_t>(c)];
        if (f - heuristic(c) > g + 1e-4f) continue;  // a stale entry: a cheaper way was found since
        float hc = heuristic(c);
        if (hc < nearestH) {
            nearestH = hc;
            nearest = c;
        }
        if (c == to) {
            reached = true;
            break;
        }
        int x = c % w, z = c / w;
        float y = floorY[static_cast<size_t>(c)];
        for (int k = 0; k < 8; ++k) {
            int nx = x + kDx[k], nz = z + kDz[k];
            if (!Walk(nx, nz)) continue;
            if (k >= 4 && (!Walk(nx, z) || !Walk(x, nz))) continue;
            int n = Index(nx, nz);
            if (std::fabs(floorY[static_cast<size_t>(n)] - y) > climb) continue;
            float ng = g + (k >= 4 ? 1.41421356f : 1.0f);
            auto ni = static_cast<size_t>(n);
            if (seen[ni] == search && cost[ni] <= ng) continue;
            seen[ni] = search;
            cost[ni] = ng;
            parent[ni] = c;
            open.push_back({ng + heuristic(n), n});
            std::push_heap(open.begin(), open.end(), later);
        }
    }
    cells.clear();
    for (int c = reached ? to : nearest; c >= 0; c = parent[static_cast<size_t>(c)]) cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    return reached;
}

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    Impl& m = *_impl;
    m.built = false;
    m.walkable = 0;
    m.w = m.h = 0;
    m.floorY.clear();
    m.walk.clear();
}

bool NavMesh::IsBuilt() const {
    return _impl->built;
}

int NavMesh::PolygonCount() const {
    return _impl->walkable;  // one square per walkable cell
}

std::uint64_t NavMesh::Fingerprint() const {
    const Impl& m = *_impl;
    if (!m.built) return 0;
    // FNV-1a over the grid's placement, its open cells and their heights.
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    const float placement[3] = {m.cs, m.ox, m.oz};
    const int size[2] = {m.w, m.h};
    add(placement, sizeof placement);
    add(size, sizeof size);
    add(m.walk.data(), m.walk.size() * sizeof m.walk[0]);
    add(m.floorY.data(), m.floorY.size() * sizeof m.floorY[0]);
    return h;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavSettings& settings) {
    Clear();
    _settings = settings;
    if (geometry.FloorTriangleCount() == 0) return false;
    Impl& m = *_impl;
    const int ntris = geometry.TriangleCount();
    auto vert = [&geometry](int i) {
        const float* v = &geometry.verts[static_cast<size_t>(i) * 3];
        return Vec3{v[0], v[1], v[2]};
    };

    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
    for (int t = 0; t < ntris; ++t) {
        if (!geometry.walkable[static_cast<size_t>(t)]) continue;
        for (int k = 0; k < 3; ++k) {
            Vec3 v = vert(geometry.tris[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)]);
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minZ = std::min(minZ, v.z);
            maxZ = std::max(maxZ, v.z);
        }
    }
    m.cs = std::max(settings.cellSize, 0.01f);
    while ((static_cast<long>((maxX - minX) / m.cs) + 5) * (static_cast<long>((maxZ - minZ) / m.cs) + 5) >
           kMaxCells)
        m.cs *= 1.5f;
    m.ox = minX - 2 * m.cs;
    m.oz = minZ - 2 * m.cs;
    m.w = static_cast<int>(std::ceil((maxX - m.ox) / m.cs)) + 2;
    m.h = static_cast<int>(std::ceil((maxZ - m.oz) / m.cs)) + 2;
    const auto cells = static_cast<size_t>(m.w) * static_cast<size_t>(m.h);
    m.floorY.assign(cells, kNoFloor);
    m.walk.assign(cells, 0);

    auto cellRange = [&m](float lo, float hi, float origin, int count, int& a, int& b) {
        a = std::max(0, static_cast<int>(std::floor((lo - origin) / m.cs)));
        b = std::min(count - 1, static_cast<int>(std::floor((hi - origin) / m.cs)));
    };
    const float minUp = std::cos(settings.agentMaxSlope * kDeg2Rad);

    // Floors: the cells whose centre lies on a floor that is not too steep, at the floor's height there.
    for (int t = 0; t < ntris; ++t) {
        if (!geometry.walkable[static_cast<size_t>(t)]) continue;
        const int* tri = &geometry.tris[static_cast<size_t>(t) * 3];
        Vec3 a = vert(tri[0]), b = vert(tri[1]), c = vert(tri[2]);
        Vec3 n = Cross(b - a, c - a);
        float len = n.Length();
        if (len <= 0 || std::fabs(n.y) / len <= minUp) continue;
        V2 pa{a.x, a.z}, pb{b.x, b.z}, pc{c.x, c.z};
        float area = Cross2(pa, pb, pc);
        if (std::fabs(area) < 1e-12f) continue;
        int x0, x1, z0, z1;
        cellRange(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), m.ox, m.w, x0, x1);
        cellRange(std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z}), m.oz, m.h, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                V2 p{m.ox + (static_cast<float>(x) + 0.5f) * m.cs,
                     m.oz + (static_cast<float>(z) + 0.5f) * m.cs};
                float u = Cross2(pb, pc, p) / area, v = Cross2(pc, pa, p) / area, wgt = 1 - u - v;
                if (u < -1e-5f || v < -1e-5f || wgt < -1e-5f) continue;
                float y = u * a.y + v * b.y + wgt * c.y;
                float& cellY = m.floorY[static_cast<size_t>(m.Index(x, z))];
                cellY = std::max(cellY, y);
            }
        }
    }
    for (size_t i = 0; i < cells; ++i) m.walk[i] = m.floorY[i] != kNoFloor ? 1 : 0;

    // Obstacles: any part of one between the climbable step and the agent's height blocks the cell.
    for (int t = 0; t < ntris; ++t) {
        if (geometry.walkable[static_cast<size_t>(t)]) continue;
        const int* tri = &geometry.tris[static_cast<size_t>(t) * 3];
        Vec3 a = vert(tri[0]), b = vert(tri[1]), c = vert(tri[2]);
        const V2 proj[3] = {{a.x, a.z}, {b.x, b.z}, {c.x, c.z}};
        float yLo = std::min({a.y, b.y, c.y}), yHi = std::max({a.y, b.y, c.y});
        int x0, x1, z0, z1;
        cellRange(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}), m.ox, m.w, x0, x1);
        cellRange(std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z}), m.oz, m.h, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                auto i = static_cast<size_t>(m.Index(x, z));
                if (!m.walk[i]) continue;
                float y = m.floorY[i];
                if (yHi <= y + settings.agentMaxClimb || yLo >= y + settings.agentHeight) continue;
                V2 lo{m.ox + static_cast<float>(x) * m.cs, m.oz + static_cast<float>(z) * m.cs};
                V2 hi{lo.x + m.cs, lo.z + m.cs};
                if (TriangleTouchesSquare(proj, lo, hi)) m.walk[i] = 0;
            }
        }
    }

    // Keep the agent radius clear: the distance of each cell to the nearest closed cell (two chamfer passes),
    // and only cells whose square stays that far from it remain.
    const float big = static_cast<float>(m.w + m.h) * 2;
    std::vector<float>& dist = m.dist;
    dist.resize(cells);
    for (size_t i = 0; i < cells; ++i) dist[i] = m.walk[i] ? big : 0;
    auto relax = [&](int x, int z, int dx, int dz, float step) {
        int nx = x + dx, nz = z + dz;
        float other =
            (nx < 0 || nz < 0 || nx >= m.w || nz >= m.h) ? 0 : dist[static_cast<size_t>(m.Index(nx, nz))];
        float& d = dist[static_cast<size_t>(m.Index(x, z))];
        d = std::min(d, other + step);
    };
    for (int z = 0; z < m.h; ++z)
        for (int x = 0; x < m.w; ++x) {
            relax(x, z, -1, 0, 1);
            relax(x, z, 0, -1, 1);
            relax(x, z, -1, -1, 1.41421356f);
            relax(x, z, 1, -1, 1.41421356f);
        }
    for (int z = m.h - 1; z >= 0; --z)
        for (int x = m.w - 1; x >= 0; --x) {
            relax(x, z, 1, 0, 1);
            relax(x, z, 0, 1, 1);
            relax(x, z, 1, 1, 1.41421356f);
            relax(x, z, -1, 1, 1.41421356f);
        }
    // A closed cell's centre lies half a cell inside it: a free cell whose centre is d cells away keeps
    // (d - 0.5) cells of room to it.
    const float keep = settings.agentRadius / m.cs + 0.5f - 1e-3f;
    m.walkable = 0;
    for (size_t i = 0; i < cells; ++i) {
        m.walk[i] = m.walk[i] && dist[i] >= keep ? 1 : 0;
        m.walkable += m.walk[i];
    }
    if (m.walkable == 0) {
        Clear();
        return false;
    }
    m.cost.assign(cells, 0);
    m.parent.assign(cells, -1);
    m.seen.assign(cells, 0);
    m.open.clear();
    m.open.reserve(1024);
    m.cells.reserve(256);
    m.search = 0;
    m.built = true;
    return true;
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3& out) const {
    if (!IsBuilt()) return false;
    int cell = -1;
    Vec3 found;
    if (!_impl->Nearest(p, maxDistance, std::max(maxDistance, _settings.searchExtents.y), cell, found))
        return false;
    out = found;
    return true;
}

NavPathStatus NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, Vec3& end) const {
    corners.clear();
    end = to;
    if (!IsBuilt()) return NavPathStatus::Invalid;
    const Impl& m = *_impl;
    const float reach = std::max(_settings.searchExtents.x, _settings.searchExtents.z);
    const float height = _settings.searchExtents.y;
    const float climb = _settings.agentMaxClimb + _settings.cellHeight;

    int startCell = -1, goalCell = -1;
    Vec3 start, goal;
    if (!m.Nearest(from, reach, height, startCell, start)) return NavPathStatus::Invalid;
    // Far from the mesh: head for the mesh's nearest spot anyway rather than stand still.
    if (!m.Nearest(to, reach, height, goalCell, goal) &&
        !m.Nearest(to, std::numeric_limits<float>::max() / 4, std::numeric_limits<float>::max(), goalCell,
                   goal))
        return NavPathStatus::Invalid;

    bool reached = m.Search(startCell, goalCell, climb);
    Vec3 last = goal;
    if (!reached) {
        // The nearest point of the last cell reached.
        Vec3 c = m.Center(m.cells.back());
        float half = m.cs * 0.5f - 1e-4f;
        last = {std::clamp(goal.x, c.x - half, c.x + half), c.y, std::clamp(goal.z, c.z - half, c.z + half)};
    }

    // Straighten the cell path: from each corner, on to the farthest point of the path still in plain sight.
    const size_t n = m.cells.size();
    auto point = [&](size_t k) { return k + 1 == n ? last : m.Center(m.cells[k]); };
    corners.push_back(start);
    Vec3 at = start;
    for (size_t k = 0; k + 1 < n;) {
        size_t next = k + 1;
        while (next + 1 < n && m.Clear(at, point(next + 1), climb)) ++next;
        at = point(next);
        corners.push_back(at);
        k = next;
    }
    if (n == 1) corners.push_back(last);

    return FinishPath(corners, reached, to, _settings, end);
}

}  // namespace eng
