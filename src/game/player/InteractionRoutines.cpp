// The timed parts of the worker's side of an exchange: the money counter, and the haptic and sound rhythm
// that accompanies an exchange while it lasts.
#include "platform/core/GameObject.h"
#include "player/InteractionBehaviour.h"
#include "player/MoneyPickShow.h"
#include "player/VibrationManager.h"
#include "presentation/SoundSystem.h"
#include "world/Container.h"

// Resets the count, then checks every 0.1 s until stayed drops. The counter is told to hide once
// when the pile runs empty and is shown again if coins return; _count carries on through such a
// gap without a reset.
eng::Routine InteractionBehaviour::MoneyAdd(const Container* pile) {
    _count = 0;
    if (moneyPick) moneyPick->ShowText();
    bool markedEmpty = false;
    while (true) {
        co_await eng::Wait(kCounterInterval);
        if (!stayed) {
            if (moneyPick) moneyPick->DeactivateInSec();
            co_return;
        }
        const bool empty = pile->IsEmpty();
        if (empty && !markedEmpty) {
            markedEmpty = true;
            if (moneyPick) moneyPick->DeactivateInSec();
        } else if (!empty && markedEmpty) {
            if (moneyPick) moneyPick->ShowText();
            markedEmpty = false;
        }
    }
}

// Gives up to n pulses, 0.1 s apart. If the exchange is over by the time a pulse is given, three
// closing pulses follow and the routine ends; if all n run out first, there are no closing pulses.
eng::Routine InteractionBehaviour::VibrationRoutine(int n) {
    for (int i = 0; i < n; ++i) {
        VibrationManager::Vibrate(RunningEngine());
        if (!_comesToInteract) {
            for (int k = 0; k < kClosingPulses; ++k) {
                co_await eng::Wait(kPulseInterval);
                VibrationManager::Vibrate(RunningEngine());
            }
            co_return;
        }
        co_await eng::Wait(kPulseInterval);
    }
}

eng::Routine InteractionBehaviour::Fill(int n) {
    auto pulse = [this](int index) {
        VibrationManager::Vibrate(RunningEngine());
        if (_soundSystem)
            _soundSystem->PlayInPitch(GameSoundType::MoneyDraw, static_cast<float>(index), &gameObject());
    };
    for (int i = 0; i < n; ++i) {
        pulse(i);
        if (!_comesToInteract) {
            // The pitch falls again over the closing pulses.
            for (int k = 1; k <= kClosingPulses; ++k) {
                co_await eng::Wait(kPulseInterval);
                // When the exchange ends at i = 5, the pitch values passed are 5, then 4, 3 and 2.
                pulse(i - k);
            }
            co_return;
        }
        co_await eng::Wait(kPulseInterval);
    }
}
