#pragma once
// The scene's registry of points by role, in hierarchy order.
#include <vector>

#include "world/PointView.h"

class PointsSystem : public eng::Component {
  public:
    // Every point under `root`, inactive ones included, except those of type None.
    void Initialize(eng::GameObject* root);
    PointView* GetPoint(PointType type) const;
    std::vector<PointView*> GetAllPoints(PointType type) const;
    // The same into `out`, whose room is kept (searches made all day long).
    void GetAllPoints(PointType type, std::vector<PointView*>& out) const;
    const std::vector<PointView*>& Points() const { return _points; }

  private:
    std::vector<PointView*> _points;
};
