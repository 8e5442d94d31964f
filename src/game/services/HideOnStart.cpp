#include "services/HideOnStart.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace {
// A pointer went down in this frame. The routine ends at the first one, so that one is the first touch
// (or the mouse button), whatever id the device gave it.
bool PrimaryPressed(const eng::InputState& input) {
    for (const auto& e : input.PointerEvents())
        if (e.phase == eng::PointerPhase::Down) return true;
    return false;
}
}  // namespace

void HideOnStart::Start() {
    StartRoutine(WaitForTap());
}

eng::Routine HideOnStart::WaitForTap() {
    while (!PrimaryPressed(RunningEngine().input())) co_await eng::NextFrame();
    for (eng::Image* image : _images) {
        if (!image) continue;
        eng::tween::Alpha(
            eng::TweenEngine::Of(*this), [image] { return image->color; },
            [image](eng::Color c) { image->color = c; }, 0.0f, kFadeSeconds)
            .SetLink(image->gameObject());
    }
}

void HideOnStart::Describe(eng::TypeBuilder<HideOnStart>& b) {
    b.Field("_images", &HideOnStart::_images);
}
