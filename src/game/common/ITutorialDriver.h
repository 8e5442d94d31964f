#pragma once
// What the floors below the tutorial need of it: a way to start the scene's tutorial once nothing else
// (the offline reward) holds the screen.
class ITutorialDriver {
  public:
    virtual ~ITutorialDriver() = default;
    virtual void StartTutorial() = 0;
};
