#pragma once
// One card of the map screen. Its look says whether its map is the one being played, unlocked (with the
// offline money waiting there), the next one to unlock, or hidden (further away); tapping it opens the map
// popup for its map.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseUIView.h"

namespace eng {
class Text;
class Image;
class GameObject;
}  // namespace eng
class BaseButton;
class ScreenSpace;

class MapItem : public BaseUIView {
  public:
    enum class State { Current, Unlocked, Next, Hidden };

    int mapId = 0;
    eng::Text* infoText = nullptr;
    eng::Image* shadow = nullptr;
    eng::Color activeColor = eng::Color::White();
    eng::Color unlockColor = eng::Color::White();
    eng::Color nextColor = eng::Color::White();
    eng::GameObject* visual = nullptr;
    eng::GameObject* arrow = nullptr;
    BaseButton* button = nullptr;

    static constexpr float kPopTime = 0.33f;
    static constexpr float kPopFrom = 0.3f;
    static constexpr float kBaseDelay = 0.23f;
    static constexpr float kStepDelay = 0.1f;
    static constexpr float kRefreshInterval = 1.0f;

    MapItem() = default;

    static void Describe(eng::TypeBuilder<MapItem>& b);

    void Init(ScreenSpace* screenSpace);
    void Open(float delay);
    void Close(float delay);
    // Sets the look from the saved state.
    void SetupView();
    // An unlocked card of another map counts its offline money up live (checked once a second).
    void Update(float dt) override;

    State CurrentState() const { return _state; }
    static std::string UnlockedText(int money) {
        return money <= 0 ? "Unlocked" : "S " + std::to_string(money);
    }

  private:
    void OpenPopup();
    void ShowUnlocked();

    ScreenSpace* _screenSpace = nullptr;
    State _state = State::Hidden;
    int _shownMoney = -1;
    float _sinceRefresh = 0;
};
