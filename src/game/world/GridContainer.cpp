/*
 * Registers the grid's fields on top of the base container's, with their ranges. The upper bound
 * for layers is also its default, so a designer can only lower it from 49.
 */
#include "world/GridContainer.h"

void GridContainer::Describe(eng::TypeBuilder<GridContainer>& b) {
    b.Inherit<Container>()
        .Field("itemsType", &GridContainer::itemsType)
        .Field("Row", &GridContainer::Row)
        .Range(-20, 20)
        .Field("Column", &GridContainer::Column)
        .Range(-20, 20)
        .Field("distColumn", &GridContainer::distColumn)
        .Range(0, 100)
        .Field("distRow", &GridContainer::distRow)
        .Range(0, 100)
        .Field("distUp", &GridContainer::distUp)
        .Range(0, 100)
        .Field("custom", &GridContainer::custom)
        .Field("layers", &GridContainer::layers)
        .Range(1, kLayers);
}
