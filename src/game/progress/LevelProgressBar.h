#pragma once
// The level bar at the top of the game screen: the level number by a star, the points counted up as
// "count / threshold", and "MAX" at the map's last level.
#include <string>

#include "progress/ProgressBarView.h"

namespace eng {
class Text;
class ParticleSystem;
}  // namespace eng

class LevelProgressBar : public ProgressBarView {
  public:
    eng::Text* progressText = nullptr;
    eng::Text* levelText = nullptr;
    // Played on the bar when the level number changes (optional).
    eng::ParticleSystem* burst = nullptr;
    eng::GameObject* star = nullptr;

    static constexpr float kCountTime = 0.55f;
    static constexpr float kStarGrowTime = 0.66f;
    static constexpr float kStarBackTime = 1.3f;
    static constexpr float kStarScale = 1.5f;

    LevelProgressBar() = default;

    static void Describe(eng::TypeBuilder<LevelProgressBar>& b);

    // Counts the label up from the last count shown to `need` and fills the bar.
    void AddProgress(int need, int all, float fill, eng::TweenCallback onFilled) override;
    void StartSetup(int need, int all, float fill, int level) override;
    void SetLevel(int level) override;
    void SetMaxProgress() override;

    static std::string Format(int count, int all) {
        return std::to_string(count) + " / " + std::to_string(all);
    }
    int LastShown() const { return _last; }

  private:
    void ShowCount(int count);

    int _all = 0;
    int _last = 0;
};
