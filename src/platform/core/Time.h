#pragma once
// The frame clocks. Scaled time follows timeScale; unscaled time is real frame time.
namespace eng {

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    double fixedTime = 0;         // scaled time of the last fixed step
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333f;  // longest scaled frame the fixed steps catch up on
    int targetFrameRate = -1;          // -1: as fast as the display allows
    long frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace eng
