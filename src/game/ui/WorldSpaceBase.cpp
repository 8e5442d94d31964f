/*
 * Places a window at an object's position plus its anchor and an extra offset, copies the main
 * camera's rotation onto it, and opens it on request.
 */
#include "ui/WorldSpaceBase.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "ui/WorldSpacePanelOffset.h"

void WorldSpaceBase::FaceCamera() {
    if (eng::Camera* camera = eng::Camera::Main(RunningEngine()))
        transform().SetRotation(camera->gameObject().transform().Rotation());
}

void WorldSpaceBase::Show(eng::GameObject* target) {
    Show(target, eng::Vec3{}, true);
}

void WorldSpaceBase::Show(eng::GameObject* target, eng::Vec3 pos, bool withOpen) {
    t = target;
    const Anchor anchor = WorldSpacePanelOffset::Of(target);
    offset = anchor.Position + pos;
    // Without a target the window stays where it was, though offset still becomes the default
    // anchor plus pos.
    if (target) transform().SetPosition(target->transform().Position() + offset);
    FaceCamera();
    if (withOpen) BaseWindow::Open({});
}
