/*
 * Wires the panel's button to close the window and then run the stored action.
 */
#include "ui/ClaimPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BaseButton.h"

void ClaimPanel::Describe(eng::TypeBuilder<ClaimPanel>& b) {
    b.Inherit<BaseWindow>()
        .Field("_rewardText", &ClaimPanel::_rewardText)
        .Field("_descriptionText", &ClaimPanel::_descriptionText)
        .Field("_rewardImage", &ClaimPanel::_rewardImage)
        .Field("point", &ClaimPanel::point);
}

void ClaimPanel::Init() {
    button = gameObject().GetComponentInChildren<BaseButton>(true);
    if (button)
        button->SetCallback([this] {
            Close();
            // Taken out and emptied before it runs, so an action may set a new callback without
            // losing it, and a second click finds nothing to run.
            auto action = std::move(_callback);
            _callback = nullptr;
            if (action) action();
        });
    BaseWindow::Init();
}
