/*
 * Shows one category of upgrade cards at a time. Init prepares the cards under the window,
 * inactive ones included, and listens for their purchases, so a buy on one card redraws them all.
 * Open hides the bodies and then activates the one for the requested type, and Close hides them
 * again.
 */
#include "progress/UpgradePoliceWindow.h"

#include "platform/core/GameObject.h"
#include "progress/UpgradeItemUI.h"

void UpgradePoliceWindow::Describe(eng::TypeBuilder<UpgradePoliceWindow>& b) {
    b.Inherit<BaseWindow>().Field("_windowConfigs", &UpgradePoliceWindow::_windowConfigs);
}

void UpgradePoliceWindow::Init() {
    _upgradeItemUis.clear();
    gameObject().GetComponentsInChildren(_upgradeItemUis, true);
    _redraws.clear();
    for (UpgradeItemUI* card : _upgradeItemUis) {
        card->Init();
        _redraws.push_back(card->SuccessfulBuy.Add([this] { Redraw(); }));
    }
    BaseWindow::Init();
}

void UpgradePoliceWindow::Redraw() {
    for (UpgradeItemUI* card : _upgradeItemUis) card->Redraw();
}

void UpgradePoliceWindow::Open(const WindowArgs& list) {
    for (UpgradeWindowConfig& config : _windowConfigs)
        if (config.Body) config.Body->SetActive(false);
    if (list.empty()) return;
    // The pointer form of any_cast gives null for an argument of another type instead of throwing,
    // so the window is then not opened, though the bodies are already hidden.
    const auto* type = std::any_cast<UpgradeWindowType>(&list.front());
    if (!type) return;
    for (UpgradeWindowConfig& config : _windowConfigs) {
        if (config.UpgradeWindowType != *type) continue;
        if (config.Body) config.Body->SetActive(true);
        // Redrawn before the base opening, since levels may have changed while the window was
        // shut.
        Redraw();
        BaseWindow::Open(list);
        return;
    }
}

void UpgradePoliceWindow::Close() {
    for (UpgradeWindowConfig& config : _windowConfigs)
        if (config.Body) config.Body->SetActive(false);
    BaseWindow::Close();
}

std::vector<UpgradeItemUI*> UpgradePoliceWindow::GetWindowConfig(UpgradeWindowType type) const {
    std::vector<UpgradeItemUI*> cards;
    // Like Open, uses the first entry of the kind. Inactive cards are left out, so the result
    // depends on what is active at the time of the call.
    for (const UpgradeWindowConfig& config : _windowConfigs) {
        if (config.UpgradeWindowType != type) continue;
        if (config.Body) config.Body->GetComponentsInChildren(cards, false);
        break;
    }
    return cards;
}
