/*
 * Decides whether an indicator is lit by searching a list of stat records for one that can be
 * bought now. Balance changes and record upgrades both end in CheckUpgrade, which goes through the
 * whole list again. Show then stores the answer and passes it to the icon.
 */
#include "economy/VisualCheckerForUpgrade.h"

#include "economy/CurrencySystem.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"

void VisualCheckerForUpgrade::Init() {
    if (icon) _shown = icon->ActiveSelf();
    _recordChanges.clear();
    for (Upgradable* record : upgradables)
        if (record)
            _recordChanges.push_back(record->OnUpgrade.Add(this, &VisualCheckerForUpgrade::CheckUpgrade));
}

void VisualCheckerForUpgrade::OnCurrencyUpdate(int /*soft*/, int /*hard*/) {
    CheckUpgrade();
}

void VisualCheckerForUpgrade::CheckUpgrade() {
    // With no currency system the balance counts as 0, so only a record priced at 0 or less can
    // light the indicator.
    int soft = CurrencySystem ? CurrencySystem->GetCurrency(CurrencyType::Soft) : 0;
    for (Upgradable* record : upgradables) {
        if (record && record->CanUpgrade() && soft >= record->Price()) {
            Show(true);
            return;
        }
    }
    Show(false);
}

void VisualCheckerForUpgrade::Show(bool shown) {
    _shown = shown;
    if (icon) icon->SetActive(shown);
}
