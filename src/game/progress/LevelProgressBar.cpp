/*
 * Adds a counting label, a level number and a star to the plain progress bar. AddProgress runs the
 * label's count beside the base class's fill, with _last carrying the end of one count over as the
 * start of the next. StartSetup writes the same parts at once, without animation.
 */
#include "progress/LevelProgressBar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LevelProgressBar::Describe(eng::TypeBuilder<LevelProgressBar>& b) {
    b.Inherit<ProgressBarView>()
        .Field("progressText", &LevelProgressBar::progressText)
        .Field("levelText", &LevelProgressBar::levelText)
        .Field("burst", &LevelProgressBar::burst)
        .Field("star", &LevelProgressBar::star);
}

void LevelProgressBar::AddProgress(int need, int all, float fill, eng::TweenCallback onFilled) {
    // Stored before the tween starts, because ShowCount reads the threshold from here on each
    // step.
    _all = all;
    // The start value is taken before _last changes below: from 30 to a threshold of 50 the label
    // still counts 30 to 50, though _last is already 0 for the next level.
    eng::tween::Value(eng::TweenEngine::Of(*this), static_cast<float>(_last), static_cast<float>(need),
                      kCountTime, [this](float v) { ShowCount(static_cast<int>(std::lround(v))); })
        .SetEase(eng::Ease::Linear)
        .SetLink(gameObject());
    // The next count-up starts from the last count unless the bar was filled (a new level starts at 0).
    _last = fill >= 1 ? 0 : need;
    ProgressBarView::AddProgress(need, all, fill, std::move(onFilled));
}

void LevelProgressBar::StartSetup(int need, int all, float fill, int level) {
    if (levelText) levelText->SetText(std::to_string(level));
    // A threshold of 0 means there is no next level to count towards.
    if (all == 0) {
        SetMaxProgress();
        return;
    }
    SetFill(fill);
    if (progressText) progressText->SetText(Format(need, all));
}

void LevelProgressBar::SetLevel(int level) {
    if (levelText) levelText->SetText(std::to_string(level));
    if (!star) return;
    // Local copies let the completion callback work without going through this object.
    eng::GameObject* starObject = star;
    eng::ParticleSystem* effect = burst;
    eng::tween::Scale(*starObject, kStarScale, kStarGrowTime)
        .SetEase(eng::Ease::OutSine)
        .OnComplete([starObject, effect] {
            if (effect) effect->Play();
            eng::tween::Scale(*starObject, 1.0f, kStarBackTime).SetEase(eng::Ease::InBack);
        });
}

void LevelProgressBar::SetMaxProgress() {
    SetFill(1);
    if (progressText) progressText->SetText("MAX");
}

void LevelProgressBar::ShowCount(int count) {
    if (progressText) progressText->SetText(Format(count, _all));
}
