/*
 * Drives one pooled icon: Init gathers the looks among its children, SetupItemView switches on the
 * one for a kind, and Move tweens the icon to a target and then runs the caller's callback.
 * SetupItemView hides nothing itself, so an icon that changes kind needs a Reset in between.
 */
#include "progress/UIVisualItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"
#include "progress/UIVisualConfig.h"

void UIVisualItem::Init() {
    _viewConfigs.clear();
    gameObject().GetComponentsInChildren(_viewConfigs, true);
}

void UIVisualItem::SetupItemView(UITargetType itemType) {
    for (UIVisualConfig* config : _viewConfigs)
        if (config->TargetType == itemType) {
            if (config->Visual) config->Visual->SetActive(true);
            _itemConfig = config;
            return;
        }
}

// Leaves _itemConfig as it was, so CurrentType goes on reporting the last kind after the looks are
// hidden.
void UIVisualItem::Reset() {
    for (UIVisualConfig* config : _viewConfigs)
        if (config->Visual) config->Visual->SetActive(false);
}

UITargetType UIVisualItem::CurrentType() const {
    return _itemConfig ? _itemConfig->TargetType : UITargetType::none;
}

void UIVisualItem::SetPosition(eng::Vec2 screenPosition) {
    gameObject().transform().SetPosition({screenPosition.x, screenPosition.y, 0});
}

void UIVisualItem::Move(eng::GameObject* target, std::function<void()> callback) {
    // With nowhere to fly, the callback still runs, at once, so that a caller who returns the icon
    // to its pool there does not lose it.
    if (!target) {
        if (callback) callback();
        return;
    }
    eng::tween::Move(gameObject(), target->transform().Position(), kMoveTime)
        .SetEase(eng::Ease::InSine)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void UIVisualItem::SetRotation(float rotation) {
    gameObject().transform().SetLocalRotation(eng::Quat::Euler({0, 0, rotation}));
}
