#pragma once
// The popup of one map on the map screen: its name, level progress in percent and offline money, and a main
// button that travels to the map (another unlocked one), just closes (the map being played) or does nothing
// more (a locked one). The screen adds its permanent actions to Callback; each opening adds at most one.
#include <string>

#include "common/Interfaces.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

namespace eng {
class Image;
class Text;
class GameObject;
}  // namespace eng
class ProgressConfig;

class MapWindowPopup : public BaseWindow, public IScreenSpaceClaimer {
  public:
    eng::Event<MapWindowPopup> Callback;
    BaseButton* nextLevelButton = nullptr;
    BaseButton* closeWButton = nullptr;
    ProgressConfig* config = nullptr;
    eng::Image* progress = nullptr;
    eng::Text* currentProgress = nullptr;
    eng::Text* currentMoney = nullptr;
    eng::Text* mapName = nullptr;
    eng::GameObject* statsPanel = nullptr;
    eng::GameObject* lockedPanel = nullptr;
    // Shown instead of lockedPanel for the mill that has no scene yet.
    eng::GameObject* lockedPanel2 = nullptr;
    // The map whose locked popup shows lockedPanel2.
    int comingSoonMapId = 2;

    MapWindowPopup() = default;

    static void Describe(eng::TypeBuilder<MapWindowPopup>& b);

    void Init() override;
    // One boxed int: the map id. Empty: opens without content.
    void Open(const WindowArgs& list) override;
    void Close() override;
    void ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) override;

    int MapId() const { return _id; }
    // "Lumber 1" for map id 0.
    static std::string MapName(int id) { return "Lumber " + std::to_string(id + 1); }
    // The whole percent of `fill` followed by " / 100".
    static std::string PercentText(float fill);
    static std::string MoneyText(int money) { return std::to_string(money) + "/400"; }

  private:
    void Travel();
    void CloseFromButton();

    int _id = -1;
    ScreenSpace* _screen = nullptr;
    eng::Connection _travel, _close;
};
