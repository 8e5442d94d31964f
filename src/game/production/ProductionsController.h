#pragma once
// The scene's machines: initialises every production below it (and through each its containers and
// scenario) and answers the characters' questions about them, such as which open register is nearest.
#include <vector>

#include "bootstrap/Enums.h"
#include "bootstrap/Interfaces.h"
#include "platform/core/Component.h"

class BaseProduction;

class ProductionsController : public eng::Component, public IComponentInitializer {
  public:
    // Every production below, inactive ones included, in hierarchy order: collected, then initialised.
    void Initialize() override;

    // The opened production of that type nearest to `target` (the earlier one on a tie), or none.
    BaseProduction* GetClosestProduction(ProductionType type, const eng::GameObject* target) const;
    std::vector<BaseProduction*> OpenedProductions(ProductionType type) const;
    // Opened or not.
    std::vector<BaseProduction*> GetAllProductions(ProductionType type) const;
    // The first of that type, opened or not, or none.
    BaseProduction* GetProduction(ProductionType type) const;

    const std::vector<BaseProduction*>& Productions() const { return _productions; }

  private:
    std::vector<BaseProduction*> _productions;
};
