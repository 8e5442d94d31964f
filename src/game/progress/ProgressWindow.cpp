/*
 * Rebuilds the list of progress bars from the window's children on each Init, so a repeated Init
 * leaves no duplicates.
 */
#include "progress/ProgressWindow.h"

#include "platform/core/GameObject.h"

void ProgressWindow::Init() {
    BaseWindow::Init();
    _progressBarView.clear();
    gameObject().GetComponentsInChildren(_progressBarView, false);
}
