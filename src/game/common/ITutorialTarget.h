#pragma once
// What the world and the price pads read of the tutorial's mark on an object: the step it belongs to, and
// whether it is shown only once that step starts.
class ITutorialTarget {
  public:
    virtual ~ITutorialTarget() = default;
    virtual int TutorialStep() const = 0;
    virtual bool ShownAtItsStep() const = 0;
};
