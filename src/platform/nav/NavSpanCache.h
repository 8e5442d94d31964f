#pragma once
// The walkable spans of the last build, kept so that a build after a few obstacles came, went or moved redoes
// the local steps (rasterising, filtering, compacting, eroding) only around them. Each of those steps decides
// a grid column from the columns a few cells around it, so the spans farther than that from every changed
// obstacle are the last build's. Around each change a window is built again, floors copied from the kept
// floor raster and obstacles rasterised on the same grid, and the window's inside, where its own edges cannot
// reach, replaces the old spans. The global steps (distances, regions, contours, polygons) still see the
// whole yard, so the mesh is exactly the one a whole build gives.
//
// A whole build is needed when the floors, the grid or the settings changed, when the floors are not all
// laid out before the obstacles (rasterising order decides merged spans), or when the change covers much
// of the yard.
#include <Recast.h>
#include <RecastAlloc.h>

#include <array>
#include <cstdint>
#include <vector>

#include "NavGeometry.h"

namespace eng {

// What a build's voxel grid is, and what its local steps depend on.
struct NavGrid {
    int width = 0, height = 0;
    float bmin[3] = {}, bmax[3] = {};
    float cs = 0, ch = 0;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;

    // Whether the two grids lay out the same spans from the same triangles. The top of the grid may differ:
    // it stands above every corner by the agent's height, so it never clips a span, and only the bounds
    // handed on to the mesh follow it.
    bool SameColumns(const NavGrid& o) const {
        return width == o.width && height == o.height && bmin[0] == o.bmin[0] && bmin[1] == o.bmin[1] &&
               bmin[2] == o.bmin[2] && bmax[0] == o.bmax[0] && bmax[2] == o.bmax[2] && cs == o.cs &&
               ch == o.ch && walkableHeight == o.walkableHeight && walkableClimb == o.walkableClimb &&
               walkableRadius == o.walkableRadius;
    }
};

class NavSpanCache {
  public:
    NavSpanCache() = default;
    ~NavSpanCache();
    NavSpanCache(const NavSpanCache&) = delete;
    NavSpanCache& operator=(const NavSpanCache&) = delete;

    // The eroded compact spans of `geometry` (its triangle `areas` given) made from the last build's, for the
    // caller to own; null when a whole build is needed.
    rcCompactHeightfield* Patch(rcContext& ctx, const NavGeometry& geometry, const unsigned char* areas,
                                const NavGrid& grid);

    // The number of floor triangles laid out before every obstacle, or -1 when floors and obstacles mix
    // (then nothing can be patched).
    static int FloorPrefix(const NavGeometry& geometry);
    // A whole build, after rasterising the first `floors` triangles alone: keeps that raster.
    void KeepFloors(const rcHeightfield& floors, const NavGeometry& geometry, const unsigned char* areas,
                    int floorCount, const NavGrid& grid);
    // After any successful build: keeps its eroded spans (taking them over) for the next patch.
    void KeepSpans(rcCompactHeightfield* spans, const NavGeometry& geometry);
    // Nothing kept is valid any more (a failed build, floors that cannot be kept).
    void Forget();

  private:
    // An obstacle triangle by the bits of its corners: any change of them counts.
    struct Triangle {
        std::uint64_t hash;
        std::array<std::uint32_t, 9> bits;
        bool operator<(const Triangle& o) const { return hash != o.hash ? hash < o.hash : bits < o.bits; }
        bool operator==(const Triangle& o) const { return hash == o.hash && bits == o.bits; }
    };

    bool FloorsMatch(const NavGeometry& geometry, const unsigned char* areas, int floorCount) const;
    void ListObstacles(const NavGeometry& geometry, int floorCount, std::vector<Triangle>& out) const;
    // Marks the window (1) and its inside (2) around a changed triangle; false for corners off any grid.
    bool MarkAround(const Triangle& triangle);
    bool CopyFloors(rcHeightfield& hf) const;
    rcCompactHeightfield* Splice(const rcCompactHeightfield& window) const;

    NavGrid _grid;
    bool _hasFloors = false;
    // The floor triangles' corners and areas, and their raster: spans per column, packed
    // (smin | smax << 13 | area << 26), column c's from _floorStart[c].
    std::vector<float> _floorCorners;
    std::vector<unsigned char> _floorAreas;
    std::vector<std::uint32_t> _floorStart;
    std::vector<std::uint32_t> _floorSpans;

    rcCompactHeightfield* _spans = nullptr;  // the last build's, eroded
    std::vector<Triangle> _obstacles;        // the last build's obstacle triangles, sorted
    std::vector<Triangle> _next;             // this build's, sorted

    // Patch scratch.
    std::vector<std::uint8_t> _mask;  // per column: 0 untouched, 1 in a window, 2 inside one
    int _x0 = 0, _z0 = 0, _x1 = -1, _z1 = -1;
    std::vector<int> _windowTris;
    std::vector<unsigned char> _windowAreas;
    bool _lastPatched = false;  // the build under way is a patch (its obstacles are listed already)
};

}  // namespace eng
