#pragma once
// The map screen: a small overview of every mill seen through the map camera, one card per map. Closed
// (its object inactive) from scene start until the map button is used.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class GameObject;
}
class CameraController;
class ScreenSpace;
class MapItem;

class MapController : public eng::Component {
  public:
    CameraController* cameraController = nullptr;
    ScreenSpace* screenSpace = nullptr;
    // The overview's root, scaled in and out.
    eng::GameObject* map = nullptr;

    static constexpr float kPortraitMapSize = 4.5f;
    static constexpr float kScaleTime = 0.66f;
    static constexpr float kScaleFrom = 0.3f;

    MapController() = default;

    static void Describe(eng::TypeBuilder<MapController>& b);

    // Fits the map camera to the screen.
    void Awake() override;
    // After the scene's bootstrap: the cards, the map buttons, then the screen closes.
    void Start() override;
    void OpenMap();
    void CloseMap();

    const std::vector<MapItem*>& Items() const { return _items; }

  private:
    std::vector<MapItem*> _items;
};
