#pragma once
// A registry of the order panels under one world canvas, for designers who lay panels out by hand instead
// of pooling them.
#include <vector>

#include "common/BaseView.h"
#include "platform/core/TypeRegistry.h"

class TaskPanel;

class WorldSpace : public BaseView {
  public:
    static void Describe(eng::TypeBuilder<WorldSpace>&) {}

    // Gathers and initialises every panel under it, inactive ones included.
    void Init() override;
    // The first panel not open, or null.
    TaskPanel* GetAvailableTaskPanel() const;

  private:
    std::vector<TaskPanel*> taskPanels;
};
