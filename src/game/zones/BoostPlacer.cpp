/*
 * Shows and hides a boost's pad and turns a worker standing still on it into an open boost window.
 * The trigger listener only drives the colour; the window is opened from WorkerStay. While the
 * window is up, _opened and the session's inputBlocked are both set, and the window's close
 * callback releases them together.
 */
#include "zones/BoostPlacer.h"

#include <string>

#include "common/GameSession.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ui/ScreenSpace.h"
#include "world/CollisionListener.h"
#include "world/IWorker.h"
#include "zones/Boost.h"
#include "zones/BoostWindow.h"

void BoostPlacer::Describe(eng::TypeBuilder<BoostPlacer>& b) {
    b.Field("_listener", &BoostPlacer::_listener)
        .Field("sprite", &BoostPlacer::sprite)
        .Field("visualizer", &BoostPlacer::visualizer)
        .Field("moneyText", &BoostPlacer::moneyText);
}

void BoostPlacer::ClaimScreenSpaceCanvas(ScreenSpace* screenSpace) {
    _screenSpace = screenSpace;
}

void BoostPlacer::SetupBoostZone(Boost* boost) {
    _boost = boost;
    // Dropping the old connections first keeps a repeated setup from painting twice per step.
    _trigger.clear();
    if (_listener) {
        _trigger.push_back(_listener->OnEnter.Add([this](eng::Collider*) { Paint(true); }));
        _trigger.push_back(_listener->OnExit.Add([this](eng::Collider*) { Paint(false); }));
    }
    gameObject().SetActive(false);
}

void BoostPlacer::Paint(bool occupied) {
    if (sprite) sprite->color = occupied ? eng::Color{0, 1, 0, 1} : eng::Color{1, 1, 1, 1};
}

void BoostPlacer::EnableBoostZone() {
    if (moneyText && _boost) moneyText->SetText(std::to_string(_boost->BoostMoney));
    Paint(false);
    // Shrunk to nothing before the pad is activated, so the model does not show at full size ahead
    // of its 0.6 second pop.
    if (visualizer) visualizer->transform().SetLocalScale(eng::Vec3::Zero());
    gameObject().SetActive(true);
    if (visualizer) eng::tween::Scale(*visualizer, 1.0f, kPopTime);
}

void BoostPlacer::Hide() {
    gameObject().SetActive(false);
}

void BoostPlacer::WorkerStay(IWorker& worker) {
    if (worker.IsStill()) OpenBoostWindow();
}

void BoostPlacer::OpenBoostWindow() {
    // A worker who keeps standing still asks again, and _opened turns those repeats away.
    if (_opened || !_boost || !_screenSpace) return;
    // Without a window to answer, holding the worker would hold him for good.
    bool served = false;
    for (BoostWindow* window : _screenSpace->GetWindows<BoostWindow>())
        if (window->boostType == _boost->BoostType) served = true;
    if (!served) return;
    _boost->WindowOpened(true);
    // Flag and input block are set before the window opens, so a close callback arriving during
    // that call still clears both.
    _opened = true;
    GameSession::Of(*this).inputBlocked = true;
    _screenSpace->OpenBoostWindow<BoostWindow>(_boost, [this] { OnClose(); });
}

void BoostPlacer::OnClose() {
    if (_boost) _boost->WindowOpened(false);
    GameSession::Of(*this).inputBlocked = false;
    _opened = false;
}
