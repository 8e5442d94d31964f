#include "progress/UIVisualItem.h"

#include "platform/core/GameObject.h"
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

void UIVisualItem::Reset() {
    for (UIVisualConfig* config : _viewConfigs)
        if (config->Visual) config->Visual->SetActive(false);
}

UITargetType UIVisualItem::CurrentType() const {
    return _itemConfig ? _itemConfig->TargetType : UITargetType::none;
}
