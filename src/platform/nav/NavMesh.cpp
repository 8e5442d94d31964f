/*
 * Builds a walkable mesh from triangles with Recast and answers position and path queries on it
 * with Detour. Build marks the triangles by slope, turns them into eroded spans, patched from the
 * previous build where possible, and then into regions, contours, polygons and a single Detour
 * tile. The mesh is published only at the end, so the queries need just the built flag. Impl owns
 * the library objects, the kept spans and the memory they come from; the queries share its scratch
 * buffers.
 */
#include "NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "NavMemory.h"
#include "NavPath.h"
#include "NavSpanCache.h"
#include "RecastHandles.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

using recast::CompactDeleter;
using recast::ContourDeleter;
using recast::DetailDeleter;
using recast::HeightfieldDeleter;
using recast::PolyMeshDeleter;

// A way through more polygons is cut here by Detour; its last polygon is then not the goal's, so
// FindPath treats it as not reached.
constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 128;
constexpr unsigned short kWalkFlag = 1;

// Forwards the builder's errors to the engine log; progress messages and timers are not wanted.
class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            Log::Error("Navigation build: " + std::string(msg, static_cast<size_t>(len)));
    }
};

// FNV-1a.
std::uint64_t HashBytes(const unsigned char* p, std::size_t n) {
    // The product wraps modulo 2^64, which is well defined for unsigned numbers and part of the
    // hash.
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The local steps over the whole grid: rasterise, filter, compact, erode. Floors laid out before every
// obstacle are rasterised on their own first (the same as in one go: triangles are laid down in order) and
// kept, so that the next build can patch.
bool BuildSpans(rcContext& ctx, const NavGeometry& geometry, const unsigned char* areas, const NavGrid& grid,
                NavSpanCache& cache, std::unique_ptr<rcCompactHeightfield, CompactDeleter>& out) {
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, grid.width, grid.height, grid.bmin, grid.bmax, grid.cs, grid.ch))
        return false;
    const float* verts = geometry.verts.data();
    const int nverts = static_cast<int>(geometry.verts.size() / 3);
    const int* tris = geometry.tris.data();
    const int ntris = geometry.TriangleCount();
    const int floors = NavSpanCache::FloorPrefix(geometry);
    // A negative count means the floors do not all come first; there is then no floor-only state
    // to keep, and the old one is forgotten.
    if (floors >= 0) {
        if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas, floors, *solid, grid.walkableClimb))
            return false;
        // Must happen before the obstacles go into the same heightfield and before the filters
        // change it.
        cache.KeepFloors(*solid, geometry, areas, floors, grid);
        // Indices advance by three per triangle and areas by one: after 10 floors the obstacles
        // start at tris + 30 and areas + 10.
        if (ntris > floors &&
            !rcRasterizeTriangles(&ctx, verts, nverts, tris + static_cast<std::size_t>(floors) * 3,
                                  areas + floors, ntris - floors, *solid, grid.walkableClimb))
            return false;
    } else {
        cache.Forget();
        if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas, ntris, *solid, grid.walkableClimb))
            return false;
    }
    // This filter can make low obstacles walkable again, so it runs first; the next two then
    // remove ledges and spots without headroom from the result.
    rcFilterLowHangingWalkableObstacles(&ctx, grid.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, grid.walkableHeight, grid.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, grid.walkableHeight, *solid);

    out.reset(rcAllocCompactHeightfield());
    if (!out || !rcBuildCompactHeightfield(&ctx, grid.walkableHeight, grid.walkableClimb, *solid, *out))
        return false;
    // The compact field holds all that is needed now; freeing the solid one here gives its blocks
    // back before erosion allocates.
    solid.reset();
    // Pulls the walkable area back from its borders by the agent's radius, so later steps can
    // treat the agent as a point.
    return rcErodeWalkableArea(&ctx, grid.walkableRadius, *out);
}

}  // namespace

struct NavMesh::Impl {
    // First, so it goes last: everything below that the library allocated comes back to it.
    NavMemory memory;
    dtNavMesh* mesh = nullptr;
    // Kept from build to build: its search nodes are sized once.
    dtNavMeshQuery* query = nullptr;
    bool built = false;
    // The last build's walkable spans, for patching the next build around what changed.
    NavSpanCache spans;
    dtQueryFilter filter;
    int polygons = 0;
    // Build scratch, kept at its largest.
    std::vector<unsigned char> areas;
    // Query scratch, sized once.
    dtPolyRef polys[kMaxPolys];
    // Three floats per corner. FindPath writes these buffers although it is const, so two searches
    // on one mesh must not overlap.
    float straight[kMaxCorners * 3];

    Impl() {
        // Queries see only polygons that carry this flag; Build sets it on the walkable ones.
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    // The mesh and the query are freed here, the spans after this body and the memory last, as
    // members are destroyed in reverse order.
    ~Impl() {
        Release();
        dtFreeNavMeshQuery(query);
    }
    // The query still points at the freed mesh afterwards. The cleared flag keeps the query
    // methods away from it until Build has initialised it again.
    void Release() {
        dtFreeNavMesh(mesh);
        mesh = nullptr;
        built = false;
        polygons = 0;
    }
};

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    _impl->Release();
}

bool NavMesh::IsBuilt() const {
    return _impl->built;
}

int NavMesh::PolygonCount() const {
    return _impl->polygons;
}

std::uint64_t NavMesh::Fingerprint() const {
    if (!IsBuilt()) return 0;
    // The single tile's data holds every vertex, polygon, link, detail triangle and tree node.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(_impl->mesh)->getTile(0);
    if (!tile || !tile->data) return 0;
    return HashBytes(tile->data, static_cast<std::size_t>(tile->dataSize));
}

bool NavMesh::Build(const NavGeometry& geometry, const NavSettings& settings) {
    // Opened before the first library allocation and closed on every return, so the buffers of
    // this build come from the mesh's own memory.
    NavMemory::Use use(_impl->memory);
    // The old mesh goes first: a build that fails leaves no mesh, not the previous one.
    Clear();
    _settings = settings;
    // Also guarantees vertices for the bounds below, which start from the first one.
    if (geometry.FloorTriangleCount() == 0) return false;

    BuildContext ctx;
    const int nverts = static_cast<int>(geometry.verts.size() / 3);
    const int ntris = geometry.TriangleCount();
    const float cs = settings.cellSize, ch = settings.cellHeight;
    // Rounded against the agent: with cells 0.2 high, a height of 1.9 needs 10 cells and a climb
    // of 0.5 allows only 2. The radius is rounded up in the same way.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));

    float bmin[3], bmax[3];
    rcCalcBounds(geometry.verts.data(), nverts, bmin, bmax);
    // Room around the edges so the outermost floor cells are inside the grid, and headroom above.
    for (int i : {0, 2}) {
        // With a cell size of 0.25, a floor from 0 to 10 gets bounds from -0.5 to 10.5, which
        // makes 44 cells.
        bmin[i] -= cs * 2;
        bmax[i] += cs * 2;
    }
    bmin[1] -= ch * 2;
    bmax[1] += settings.agentHeight;
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);

    // Floors walkable (unless too steep), obstacles blocking.
    std::vector<unsigned char>& areas = _impl->areas;
    // Everything starts as blocking, so obstacles and the triangles skipped below need no further
    // marking.
    areas.assign(static_cast<size_t>(ntris), RC_NULL_AREA);
    for (int t = 0; t < ntris; ++t) {
        if (!geometry.walkable[static_cast<size_t>(t)]) continue;
        const int* tri = &geometry.tris[static_cast<size_t>(t) * 3];
        float norm[3];
        const float* v0 = &geometry.verts[static_cast<size_t>(tri[0]) * 3];
        const float* v1 = &geometry.verts[static_cast<size_t>(tri[1]) * 3];
        const float* v2 = &geometry.verts[static_cast<size_t>(tri[2]) * 3];
        float e0[3] = {v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]};
        float e1[3] = {v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]};
        // Cross product of the two edges. It depends on the winding: a floor wound the other way
        // would point down and fail the slope test.
        norm[0] = e0[1] * e1[2] - e0[2] * e1[1];
        norm[1] = e0[2] * e1[0] - e0[0] * e1[2];
        norm[2] = e0[0] * e1[1] - e0[1] * e1[0];
        float len = std::sqrt(norm[0] * norm[0] + norm[1] * norm[1] + norm[2] * norm[2]);
        // A triangle without area has no normal to test; it stays unwalkable, and the division
        // below is spared a zero.
        if (len <= 0) continue;
        // The y part of the unit normal is the cosine of the slope. With a limit of 45 degrees
        // (0.707), a slope of 30 passes with 0.866 and one of 60 fails with 0.5.
        if (norm[1] / len > std::cos(settings.agentMaxSlope * kDeg2Rad))
            areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
    }

    // Patch and BuildSpans get the same grid, so both ways of making the spans work with equal
    // numbers.
    NavGrid grid;
    grid.width = width;
    grid.height = height;
    rcVcopy(grid.bmin, bmin);
    rcVcopy(grid.bmax, bmax);
    grid.cs = cs;
    grid.ch = ch;
    grid.walkableHeight = walkableHeight;
    grid.walkableClimb = walkableClimb;
    grid.walkableRadius = walkableRadius;

    // The eroded walkable spans: patched from the last build's when only obstacles changed, else built whole.
    NavSpanCache& cache = _impl->spans;
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(cache.Patch(ctx, geometry, areas.data(), grid));
    // A null result from Patch is not an error, it only means the full build has to run.
    if (!chf && !BuildSpans(ctx, geometry, areas.data(), grid, cache, chf)) {
        cache.Forget();
        return false;
    }
    // Whatever fails from here leaves the kept spans behind: the next build starts whole.
    auto fail = [&cache] {
        cache.Forget();
        return false;
    };
    // The region step reads this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail();
    // No border. Isolated regions below 64 cells are dropped, and those below 400 are merged into
    // neighbours where possible. At a cell size of 0.25, 64 cells cover 4 square units.
    if (!rcBuildRegions(&ctx, *chf, 0, 8 * 8, 20 * 20)) return fail();

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    // The library wants this length in cells: 12 units at a cell size of 0.25 are 48.
    const int maxEdgeLen = static_cast<int>(12.0f / cs);
    if (!cset || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeLen, *cset, RC_CONTOUR_TESS_WALL_EDGES))
        return fail();
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    // Detour accepts no more vertices per polygon than this constant, so the polygons are limited
    // to it from the start.
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh)) return fail();
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // Samples heights every six cells and allows an error of one cell height, so that the surface
    // follows slopes inside large polygons.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cs * 6.0f, ch, *dmesh)) return fail();
    // The later steps leave the spans' heights, links and areas as erosion left them: kept for the next
    // build.
    cache.KeepSpans(chf.release(), geometry);
    // The heightfield was released to the cache just above, so chf is null from here on.
    cset.reset();
    // Unlike the failures above, this keeps the spans: they are complete, there is just nothing to
    // walk on.
    if (pmesh->npolys == 0) return false;

    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, not in the cell counts used for the spans.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cs;
    params.ch = ch;
    // The tree lets nearest-polygon searches skip most of the tile instead of testing each
    // polygon.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    dtNavMesh* mesh = dtAllocNavMesh();
    // With this flag the tile data belongs to the mesh once init succeeds, and dtFreeNavMesh frees
    // both.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (mesh)
            dtFreeNavMesh(mesh);
        else
            dtFree(data);
        return false;
    }
    if (!_impl->query) _impl->query = dtAllocNavMeshQuery();
    // Needed after every build, since the query holds a pointer to its mesh. The node pool of 2048
    // is reused when it is already large enough.
    if (!_impl->query || dtStatusFailed(_impl->query->init(mesh, 2048))) {
        dtFreeNavMesh(mesh);
        return false;
    }
    // Set only after every step has succeeded, so a built mesh always has a query initialised for
    // it.
    _impl->mesh = mesh;
    _impl->built = true;
    _impl->polygons = pmesh->npolys;
    return true;
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3& out) const {
    if (!IsBuilt()) return false;
    const float center[3] = {p.x, p.y, p.z};
    // The height range is never below the configured one, so a small maxDistance still finds the
    // floor under a point somewhat above it.
    const float extents[3] = {maxDistance, std::max(maxDistance, _settings.searchExtents.y), maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when nothing lies in the box, hence the second
    // test.
    if (dtStatusFailed(_impl->query->findNearestPoly(center, extents, &_impl->filter, &ref, nearest)) || !ref)
        return false;
    Vec3 found{nearest[0], nearest[1], nearest[2]};
    // The search area is a box, whose corners reach too far: with a maxDistance of 1, an offset of
    // 0.9 on both axes is 1.27 away and is refused. The caller's point is then left unchanged.
    if (PlaneDistance(found, p) > maxDistance) return false;
    out = found;
    return true;
}

NavPathStatus NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, Vec3& end) const {
    corners.clear();
    // Set in advance, so that every invalid result below returns the asked point.
    end = to;
    if (!IsBuilt()) return NavPathStatus::Invalid;
    const dtNavMeshQuery& q = *_impl->query;
    const dtQueryFilter* filter = &_impl->filter;
    const float ext[3] = {_settings.searchExtents.x, _settings.searchExtents.y, _settings.searchExtents.z};

    const float start[3] = {from.x, from.y, from.z};
    dtPolyRef startRef = 0;
    float startOnMesh[3];
    // The start gets no wider search, unlike the goal: a body away from the mesh has no way.
    if (dtStatusFailed(q.findNearestPoly(start, ext, filter, &startRef, startOnMesh)) || !startRef)
        return NavPathStatus::Invalid;

    const float goal[3] = {to.x, to.y, to.z};
    dtPolyRef endRef = 0;
    float endOnMesh[3];
    if (dtStatusFailed(q.findNearestPoly(goal, ext, filter, &endRef, endOnMesh)) || !endRef) {
        // Far from the mesh: head for the mesh's nearest spot anyway rather than stand still.
        const float wide[3] = {1e4f, 1e4f, 1e4f};
        if (dtStatusFailed(q.findNearestPoly(goal, wide, filter, &endRef, endOnMesh)) || !endRef)
            return NavPathStatus::Invalid;
    }

    int npolys = 0;
    dtStatus status =
        q.findPath(startRef, endRef, startOnMesh, endOnMesh, filter, _impl->polys, &npolys, kMaxPolys);
    if (dtStatusFailed(status) || npolys == 0) return NavPathStatus::Invalid;
    // When the goal cannot be reached, Detour returns the way to the polygon it found closest to
    // it, so the last polygon tells the two cases apart.
    bool reached = _impl->polys[npolys - 1] == endRef;
    float last[3] = {endOnMesh[0], endOnMesh[1], endOnMesh[2]};
    // The goal lies outside the last polygon then, so the way ends at that polygon's point nearest
    // to it.
    if (!reached) q.closestPointOnPoly(_impl->polys[npolys - 1], endOnMesh, last, nullptr);

    int ncorners = 0;
    // Pulls the polygon chain tight into corner points, with the start and the end among them.
    if (dtStatusFailed(q.findStraightPath(startOnMesh, last, _impl->polys, npolys, _impl->straight, nullptr,
                                          nullptr, &ncorners, kMaxCorners)) ||
        ncorners == 0)
        return NavPathStatus::Invalid;
    for (int i = 0; i < ncorners; ++i)
        corners.push_back({_impl->straight[i * 3], _impl->straight[i * 3 + 1], _impl->straight[i * 3 + 2]});

    return FinishPath(corners, reached, to, _settings, end);
}

}  // namespace eng
