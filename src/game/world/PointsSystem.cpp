/*
 * Gathers the points under a root once and answers searches by scanning that list. Initialize must
 * run before any search, and again when the points change, since the list holds plain pointers.
 */
#include "world/PointsSystem.h"

#include <algorithm>

void PointsSystem::Initialize(eng::GameObject* root) {
    _points.clear();
    if (root) root->GetComponentsInChildren(_points, true);
    std::erase_if(_points, [](PointView* p) { return p->Type() == PointType::None; });
}

PointView* PointsSystem::GetPoint(PointType type) const {
    for (PointView* p : _points)
        if (p->Type() == type) return p;
    return nullptr;
}

std::vector<PointView*> PointsSystem::GetAllPoints(PointType type) const {
    std::vector<PointView*> out;
    GetAllPoints(type, out);
    return out;
}

void PointsSystem::GetAllPoints(PointType type, std::vector<PointView*>& out) const {
    // Emptied first, so results of an earlier search never mix in.
    out.clear();
    for (PointView* p : _points)
        if (p->Type() == type) out.push_back(p);
}
