/*
 * Animates one press cycle as a timed routine: the sheet's run, the stamp's stroke, then its
 * return. StartScenario launches ProcessRoutine with the current cycleTime, and the waits inside
 * it keep the three phases in order. The pressed sheet outlives the routine and is hidden by
 * CycleDone.
 */
#include "production/PaperScenario.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "world/PointView.h"

void PaperScenario::Describe(eng::TypeBuilder<PaperScenario>& b) {
    b.Inherit<BaseScenario>()
        .Field("startPoint", &PaperScenario::startPoint)
        .Field("endPoint", &PaperScenario::endPoint)
        .Field("rotators", &PaperScenario::rotators)
        .Field("cloudFx", &PaperScenario::cloudFx)
        .Field("stamp", &PaperScenario::stamp)
        .Field("paper", &PaperScenario::paper)
        .Field("newPaper", &PaperScenario::newPaper);
}

void PaperScenario::Init() {
    BaseView::Init();
    // The resting place to which every stroke returns the stamp.
    if (stamp) _startStampPoint = stamp->transform().LocalPosition();
    if (paper) paper->SetActive(false);
    if (newPaper) newPaper->SetActive(false);
}

void PaperScenario::StartScenario() {
    BaseScenario::StartScenario();
    StartRoutine(ProcessRoutine(cycleTime));
}

eng::Routine PaperScenario::ProcessRoutine(float cycle) {
    namespace tw = eng::tween;
    // The phases together take 0.973 of the cycle, so the routine ends just inside it. For 10 s: a
    // run of 7, a stroke of 0.7 * 3 = 2.1 and a return of 0.3 * 2.1 = 0.63, 9.73 in all.
    const float run = kRunShare * cycle;
    for (eng::GameObject* roller : rotators)
        if (roller)
            tw::LocalRotate(*roller, eng::Vec3{0, 0, kRollerTurn}, run, eng::RotateMode::LocalAxisAdd)
                .SetEase(eng::Ease::Linear);
    if (cloudFx) cloudFx->Play();
    if (paper) {
        paper->SetActive(true);
        if (startPoint) paper->transform().SetPosition(startPoint->transform().Position());
        if (endPoint)
            _sheet = tw::Move(*paper, endPoint->transform().Position(), run).SetEase(eng::Ease::Linear);
    }
    co_await eng::Wait(run);

    if (cloudFx) cloudFx->Stop();
    const float stroke = kStrokeShare * (cycle - run);
    if (stamp) _press = tw::LocalMoveY(*stamp, kPressHeight, stroke).SetEase(eng::Ease::OutBounce);
    co_await eng::Wait(stroke);

    // The sheets are swapped after the stroke and before the return, while the stamp is still
    // down.
    if (paper) paper->SetActive(false);
    if (newPaper) newPaper->SetActive(true);
    if (stamp)
        _press = tw::LocalMove(*stamp, _startStampPoint, kReturnShare * stroke).SetEase(eng::Ease::InSine);
    co_await eng::Wait(kReturnShare * stroke);
}

void PaperScenario::CycleDone() {
    if (newPaper) newPaper->SetActive(false);
    BaseScenario::CycleDone();
}
