#pragma once
// Lights an indicator while some listed stat record can still be upgraded and the soft balance covers its
// price. It keeps the indicator's designed visibility until the first balance change or upgrade.
#include <vector>

#include "economy/CurrencyChecker.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class Upgradable;

class VisualCheckerForUpgrade : public CurrencyChecker {
  public:
    // The indicator object, shown or hidden.
    eng::GameObject* icon = nullptr;
    std::vector<Upgradable*> upgradables;

    static void Describe(eng::TypeBuilder<VisualCheckerForUpgrade>& b) {
        b.Field("icon", &VisualCheckerForUpgrade::icon)
            .Field("upgradables", &VisualCheckerForUpgrade::upgradables);
    }

    // Listens to the upgrades of every listed record.
    void Init() override;
    void OnCurrencyUpdate(int soft, int hard) override;
    void CheckUpgrade();
    // The indicator's state as last decided (also when no icon object is set).
    bool IsShown() const { return _shown; }

  private:
    void Show(bool shown);
    bool _shown = false;
    std::vector<eng::Connection> _recordChanges;
};
