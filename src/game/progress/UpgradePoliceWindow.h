#pragma once
// The upgrade window by category: one body of cards per kind, of which an opening shows the one asked for.
// Reachable through the screen registry's OpenUpgradeWindow; the game itself opens it nowhere.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "progress/UpgradeWindowConfig.h"
#include "ui/BaseWindow.h"

class UpgradeItemUI;

class UpgradePoliceWindow : public BaseWindow {
  public:
    std::vector<UpgradeWindowConfig> _windowConfigs;

    static void Describe(eng::TypeBuilder<UpgradePoliceWindow>& b);

    void Init() override;
    // One boxed UpgradeWindowType: shows that category's body; nothing for a kind without one.
    void Open(const WindowArgs& list) override;
    void Close() override;
    // The active cards under the body of that kind (none when there is no such body).
    std::vector<UpgradeItemUI*> GetWindowConfig(UpgradeWindowType type) const;

  private:
    void Redraw();

    std::vector<UpgradeItemUI*> _upgradeItemUis;
    std::vector<eng::Connection> _redraws;
};
