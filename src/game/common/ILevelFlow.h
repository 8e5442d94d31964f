#pragma once
// The scene's level flow as the level buttons see it.
class ILevelFlow {
  public:
    virtual ~ILevelFlow() = default;
    virtual void RestartLevel() = 0;
    virtual void Reload() = 0;
    virtual void Win() = 0;
};
