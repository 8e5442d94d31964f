#pragma once
// A container of one item kind whose places are a grid laid out from its first point, unless the designer
// laid them out by hand: drop zones and machines' output piles.
#include "platform/core/Math.h"
#include "world/Container.h"

class GridContainer : public Container {
  public:
    // The kind the container holds.
    ItemType itemsType = ItemType::None;
    // Grid extents (first, end) and spacing.
    eng::Vec2 Row{-3, 4};
    eng::Vec2 Column{-1, 1};
    float distColumn = 0.6f;
    float distRow = 0.3f;
    float distUp = 0.3f;
    // The designer laid the points out: no grid.
    bool custom = false;
    // Layers of the grid: the container holds rows x columns x layers and no more.
    int layers = kLayers;

    static constexpr int kLayers = 49;

    static void Describe(eng::TypeBuilder<GridContainer>& b);

  protected:
    // Replaces the points by the grid the fields describe.
    void LayOutGrid() { LayoutGrid(Row, Column, distColumn, distUp, distRow, layers); }
};
