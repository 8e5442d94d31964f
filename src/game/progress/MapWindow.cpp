/*
 * Staggers the window's child animations around the base open and close. Init collects them, Open
 * spaces them out after the base opening, and Close lets the last one finish before the base
 * closes.
 */
#include "progress/MapWindow.h"

#include "platform/core/GameObject.h"
#include "ui/BaseUIAnimation.h"
#include "ui/MapOpenButton.h"

void MapWindow::Describe(eng::TypeBuilder<MapWindow>& b) {
    b.Inherit<BaseWindow>().Field("mapOpenButtons", &MapWindow::mapOpenButtons);
}

void MapWindow::Init() {
    _animations.clear();
    gameObject().GetComponentsInChildren(_animations, false);
    BaseWindow::Init();
}

void MapWindow::Open(const WindowArgs& list) {
    BaseWindow::Open(list);
    if (_animations.empty()) return;
    // Part i waits i * 0.23 seconds, so the third starts at 0.46. The last animation is left out.
    for (std::size_t i = 0; i + 1 < _animations.size(); ++i) {
        BaseUIAnimation* animation = _animations[i];
        animation->SetDelay(static_cast<float>(i) * kOpenStep);
        animation->gameObject().SetActive(false);
        animation->PlayOpenAnimation(nullptr, nullptr);
    }
}

void MapWindow::Close() {
    if (_animations.empty()) {
        BaseWindow::Close();
        return;
    }
    const std::size_t n = _animations.size();
    for (std::size_t i = 0; i + 2 < n; ++i) {
        _animations[i]->SetDelay(static_cast<float>(i) * kCloseStep);
        _animations[i]->PlayCloseAnimation(nullptr, nullptr);
    }
    BaseUIAnimation* last = _animations.back();
    // Later than the delays above: with five parts those end at 0.2 seconds and this one starts at
    // 0.5.
    last->SetDelay(static_cast<float>(n) * kCloseStep);
    last->PlayCloseAnimation(nullptr, [this] { BaseWindow::Close(); });
}
