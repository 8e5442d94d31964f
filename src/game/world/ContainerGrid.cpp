// The grid layout of piles, drop zones and money piles: copies of a template point, a whole layer before the
// next one above it.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "world/Container.h"
#include "world/PointView.h"

// Replaces the points by copies of the first one. Ranges include their start and exclude their
// end: rows -3 to 4 give 7, columns -1 to 1 give 2, so 14 places a layer.
void Container::LayoutGrid(eng::Vec2 row, eng::Vec2 column, float columnSpacing, float upSpacing,
                           float rowSpacing, int layers) {
    if (containerPoints.empty() || !containerPoints.front()) return;
    PointView* pattern = containerPoints.front();
    std::vector<PointView*> points;
    // Counted with the same float loops that place the copies, so the reserve matches them even
    // for fractional extents.
    int perLayer = 0;
    for (float r = row.x; r < row.y; r += 1)
        for (float k = column.x; k < column.y; k += 1) ++perLayer;
    points.reserve(static_cast<std::size_t>(perLayer * (layers > 0 ? layers : 0)));
    eng::Scene* scene = gameObject().GetScene();
    // Layers start at 1, which puts the lowest one a full `upSpacing` above the container's
    // origin. The nesting fixes the order of the points: layer, then row, then column.
    for (int i = 1; i <= layers; ++i)
        for (float r = row.x; r < row.y; r += 1)
            for (float k = column.x; k < column.y; k += 1) {
                eng::GameObject* copy = scene->Instantiate(pattern->gameObject(), &gameObject());
                copy->transform().SetLocalPosition(
                    eng::Vec3(k * columnSpacing, static_cast<float>(i) * upSpacing, r * rowSpacing));
                if (auto* p = copy->GetComponent<PointView>()) points.push_back(p);
            }
    // The template goes last, because each copy is made from it, and it does not become a place of
    // the grid.
    pattern->gameObject().Destroy();
    containerPoints = std::move(points);
}
