/*
 * Animates a saw cut beside the base cycle timer. SawRoutine moves the carriage and turns the
 * blade, swaps the log for its halves, resets the carriage, and at the end hides the halves again.
 * It never reports the end of the cycle itself; that stays with the base timer, which is given the
 * same length.
 */
#include "production/BoardScenario.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundSystem.h"

void BoardScenario::Describe(eng::TypeBuilder<BoardScenario>& b) {
    b.Inherit<BaseScenario>()
        .Field("startPoint", &BoardScenario::startPoint)
        .Field("endPoint", &BoardScenario::endPoint)
        .Field("rotator", &BoardScenario::rotator)
        .Field("fx", &BoardScenario::fx)
        .Field("log", &BoardScenario::log)
        .Field("logVisualizer", &BoardScenario::logVisualizer);
}

void BoardScenario::StartScenario() {
    BaseScenario::StartScenario();
    StartRoutine(SawRoutine(cycleTime));
}

eng::Routine BoardScenario::SawRoutine(float cycle) {
    namespace tw = eng::tween;
    if (_soundSystem) _soundSystem->PlaySound(GameSoundType::Saw, &gameObject());
    if (log) log->SetActive(true);
    // A cycle of 10 seconds cuts for 8 and leaves the halves on show for the other 2.
    const float cut = kCutShare * cycle;
    // The angle is added to the blade's present rotation, so each cycle spins it anew, and whole
    // turns leave it as it stood.
    if (rotator)
        tw::LocalRotate(*rotator, eng::Vec3{0, 0, kBladeTurn}, cut, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::InOutSine);
    if (fx) fx->Play();
    if (startPoint && endPoint) {
        _carriageMove =
            tw::Move(*startPoint, endPoint->transform().Position(), cut).SetEase(eng::Ease::Linear);
        _carriageTurn = tw::LocalRotate(*startPoint, endPoint->transform().LocalEulerAngles(), cut)
                            .SetEase(eng::Ease::Linear);
    }
    co_await eng::Wait(cut);

    if (fx) fx->Stop();
    for (eng::GameObject* half : logVisualizer)
        if (half) half->SetActive(true);
    if (log) log->SetActive(false);
    if (startPoint) {
        // The carriage tweens may still owe their last step this frame; they must not undo the reset.
        _carriageMove.Kill();
        _carriageTurn.Kill();
        // The resting place is the local origin, so it is the carriage's parent that decides where
        // the next cut begins.
        startPoint->transform().SetLocalPosition(eng::Vec3{});
        startPoint->transform().SetLocalRotation(eng::Quat::Identity());
    }
    co_await eng::Wait(cycle - cut);

    // The halves have no moving bodies here, so resting them is putting them back in place.
    const eng::Vec3 restAngles[2] = {{180, 90, 0}, {0, 90, 0}};
    for (std::size_t i = 0; i < logVisualizer.size(); ++i) {
        eng::GameObject* half = logVisualizer[i];
        if (!half) continue;
        half->SetActive(false);
        half->transform().SetLocalPosition(eng::Vec3{});
        // Only the first two entries have a resting angle; later ones are hidden and moved back
        // but keep their rotation.
        if (i < 2) half->transform().SetLocalEulerAngles(restAngles[i]);
    }
}
