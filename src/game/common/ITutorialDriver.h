#pragma once
// What the floors below the tutorial need of it: the step it resumes at, settled before the pads are set up
// (they hide what the tutorial shows later), and a way to start it once nothing else (the offline reward)
// holds the screen.
class ITutorialDriver {
  public:
    virtual ~ITutorialDriver() = default;
    virtual void ResumeStep() = 0;
    virtual void StartTutorial() = 0;
};
