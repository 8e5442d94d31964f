#include "ui/WinPanel.h"

#include "platform/core/GameObject.h"
#include "ui/BaseButton.h"

void WinPanel::Init() {
    button = gameObject().GetComponentInChildren<BaseButton>(true);
    if (button)
        button->SetCallback([this] {
            auto action = std::move(_callback);
            _callback = nullptr;
            if (action) action();
            Close();
        });
    // Hidden from the start: with no animations yet the closing is immediate.
    Close();
    BaseWindow::Init();
}
