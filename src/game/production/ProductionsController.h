#pragma once
// The scene's machines: initialises every production below it (and through each its containers and
// scenario), then the zone openers (which open and start the machines of areas already bought), and answers
// the characters' questions about them, such as which open register is nearest.
#include <vector>

#include "common/Enums.h"
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class BaseProduction;
class BaseView;

class ProductionsController : public eng::Component, public IComponentInitializer {
  public:
    // The area openers of the scene (price pads), set up in this order once every production is
    // (designer-set).
    std::vector<BaseView*> openers;

    static void Describe(eng::TypeBuilder<ProductionsController>& b);

    // The bark-stripping areas are numbered first, before anything reads its saved state; then every
    // production below, inactive ones included, in hierarchy order, is collected and initialised; then the
    // openers.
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
