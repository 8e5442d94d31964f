/*
 * Gathers the panels below this object and offers the first not in the Opened state, without
 * reserving it for the caller.
 */
#include "ui/WorldSpace.h"

#include "platform/core/GameObject.h"
#include "ui/TaskPanel.h"

void WorldSpace::Init() {
    taskPanels.clear();
    gameObject().GetComponentsInChildren(taskPanels, true);
    for (TaskPanel* panel : taskPanels) panel->Init();
}

TaskPanel* WorldSpace::GetAvailableTaskPanel() const {
    for (TaskPanel* panel : taskPanels)
        if (panel->State() != BaseWindow::WindowState::Opened) return panel;
    return nullptr;
}
