#pragma once
// A window that floats in the scene: placed at an object plus that object's anchor, turned the way the main
// camera looks. It does not follow the object afterwards; its owner moves it when needed.
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "ui/BaseWindow.h"

namespace eng {
class GameObject;
}

class WorldSpaceBase : public BaseWindow {
  public:
    static void Describe(eng::TypeBuilder<WorldSpaceBase>& b) { b.Inherit<BaseWindow>(); }

    virtual void Show(eng::GameObject* target);
    // With an extra offset `pos`; opens only when `withOpen`.
    virtual void Show(eng::GameObject* target, eng::Vec3 pos, bool withOpen);

    eng::GameObject* Target() const { return t; }
    eng::Vec3 Offset() const { return offset; }

  protected:
    // Faces the way the main camera looks.
    void FaceCamera();

    eng::GameObject* t = nullptr;
    eng::Vec3 offset;
};
