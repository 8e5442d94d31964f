#pragma once
// The sign a container shows over itself while it is full, as the container sees it (the interface draws it).
namespace eng {
class GameObject;
}

class ICapacitySign {
  public:
    virtual ~ICapacitySign() = default;
    // Aims the sign at `target` and hides it.
    virtual void SetTarget(eng::GameObject* target) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // What the sign reads: "current/max".
    virtual void ShowCount(int /*current*/, int /*max*/) {}
};
