/*
 * Opens and closes the map screen by moving its root, its cards, the map camera and the map window
 * together. Start hands the two methods to the screen space as button callbacks and then switches
 * the object off. OpenMap switches it on before anything else, while CloseMap leaves it on until
 * the root has shrunk.
 */
#include "progress/MapController.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraController.h"
#include "progress/MapItem.h"
#include "progress/MapWindow.h"
#include "progress/MapWindowPopup.h"
#include "progress/ProgressWindow.h"
#include "ui/ScreenSpace.h"

void MapController::Describe(eng::TypeBuilder<MapController>& b) {
    b.Field("cameraController", &MapController::cameraController)
        .Field("screenSpace", &MapController::screenSpace)
        .Field("map", &MapController::map);
}

void MapController::Awake() {
    if (cameraController)
        cameraController->SetupMapCameraSize(cameraController->FitToScreen(kPortraitMapSize));
}

void MapController::Start() {
    _items.clear();
    gameObject().GetComponentsInChildren(_items, true);
    // The cards get the screen space here because their popups are looked up through it.
    for (MapItem* item : _items) item->Init(screenSpace);
    if (screenSpace)
        screenSpace->SetMapButtonsCallback<MapWindow, MapWindowPopup, ProgressWindow>([this] { OpenMap(); },
                                                                                      [this] { CloseMap(); });
    gameObject().SetActive(false);
}

void MapController::OpenMap() {
    gameObject().SetActive(true);
    if (map) {
        // Set on each opening, since the last close left the root at scale 0.
        map->transform().SetLocalScale({kScaleFrom, kScaleFrom, kScaleFrom});
        eng::tween::Scale(*map, 1.0f, kScaleTime).SetEase(eng::Ease::OutBack);
    }
    if (cameraController) cameraController->TapMapCamera(true);
    // The index is a step count, not seconds: each card turns it into its own delay.
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->Open(static_cast<float>(i));
    if (MapWindow* window = screenSpace ? screenSpace->GetWindow<MapWindow>() : nullptr) window->Open({});
}

void MapController::CloseMap() {
    if (MapWindow* window = screenSpace ? screenSpace->GetWindow<MapWindow>() : nullptr) window->Close();
    // The shrink may outlast this object, so finish tests the token before touching a member.
    std::weak_ptr<const void> alive = gameObject().LifeToken();
    auto finish = [this, alive] {
        if (alive.expired()) return;
        gameObject().SetActive(false);
        if (cameraController) cameraController->TapMapCamera(false);
    };
    // The camera switches back once the shrink ends, so the map stays in view meanwhile. Without a
    // root there is nothing to wait for and finish runs at once.
    if (map)
        eng::tween::Scale(*map, 0.0f, kScaleTime).SetEase(eng::Ease::InBack).OnComplete(finish);
    else
        finish();
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->Close(static_cast<float>(i));
}
