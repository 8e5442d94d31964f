#pragma once
// How the scene's start-up reaches the tutorial driver without depending on it: the offline reward starts the
// tutorial once its window has been dealt with.
class ITutorialStart {
  public:
    virtual ~ITutorialStart() = default;
    // Starts the tutorial, or resumes it at the saved step; a finished tutorial stays hidden.
    virtual void StartTutorial() = 0;
};
