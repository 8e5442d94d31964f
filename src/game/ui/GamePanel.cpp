/*
 * Sets up the currency counters found around the panel, then opens the panel itself.
 */
#include "ui/GamePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "ui/CurrencyCounter.h"

void GamePanel::Describe(eng::TypeBuilder<GamePanel>& b) {
    b.Inherit<BaseWindow>();
}

void GamePanel::Init() {
    _counters.clear();
    eng::GameObject* parent = gameObject().Parent();
    (parent ? *parent : gameObject()).GetComponentsInChildren(_counters, false);
    for (CurrencyCounter* counter : _counters) counter->Init();
    BaseWindow::Init();
    // BaseWindow::Init leaves the state Closed, so opening has to come after it.
    Open({});
}
