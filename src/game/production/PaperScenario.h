#pragma once
// The paper press's visual cycle: a sheet runs from the feed to the press under turning rollers, the stamp
// comes down on it with a bounce, and the pressed sheet shows until the cycle ends and the paper joins the
// pile.
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"
#include "production/BaseScenario.h"

namespace eng {
class ParticleSystem;
}

class PaperScenario : public BaseScenario {
  public:
    // Where the sheet enters and where it is pressed.
    PointView* startPoint = nullptr;
    PointView* endPoint = nullptr;
    std::vector<eng::GameObject*> rotators;
    eng::ParticleSystem* cloudFx = nullptr;
    // The press head, the running sheet and the pressed one.
    eng::GameObject* stamp = nullptr;
    eng::GameObject* paper = nullptr;
    eng::GameObject* newPaper = nullptr;

    // Shares of the cycle: the run of the sheet, then the stroke of the stamp.
    static constexpr float kRunShare = 0.7f;
    static constexpr float kStrokeShare = 0.7f;
    static constexpr float kReturnShare = 0.3f;
    // The stamp's local height when it meets the sheet.
    static constexpr float kPressHeight = 0.7f;
    static constexpr float kRollerTurn = 720;

    static void Describe(eng::TypeBuilder<PaperScenario>& b);

    void Init() override;
    void StartScenario() override;
    void CycleDone() override;

  private:
    eng::Routine ProcessRoutine(float cycle);

    eng::Vec3 _startStampPoint{};
    eng::Tween _sheet, _press;
};
