#pragma once
// An overlay that fades away at the first tap: its images turn transparent in place.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Image;
}

class HideOnStart : public eng::Component {
  public:
    std::vector<eng::Image*> _images;
    static constexpr float kFadeSeconds = 0.5f;

    static void Describe(eng::TypeBuilder<HideOnStart>& b);
    void Start() override;

  private:
    eng::Routine WaitForTap();
};
