// The idle animation of display points lives apart from the point's state logic.
#include "common/Random.h"
#include "platform/tween/Tweens.h"
#include "world/PointView.h"

void PointView::VisualRotate() {
    eng::GameObject& self = gameObject();
    float delay = Random::Of(*this).Range(0.3f, 3.0f);
    eng::tween::LocalMoveY(self, 0.2f, 1.0f)
        .SetEase(eng::Ease::OutSine)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetDelay(delay);
    eng::tween::LocalRotate(self, {0, 360, 0}, 6.0f, eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::Linear)
        .SetRelative()
        .SetLoops(-1, eng::LoopType::Restart)
        .SetDelay(delay);
}
