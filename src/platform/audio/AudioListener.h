#pragma once
// Where the sound is heard from (usually on the camera). The last one enabled counts.
#include "platform/core/Component.h"

namespace eng {

class AudioListener : public Component {
  public:
    AudioListener() = default;
    ~AudioListener() override;

    static AudioListener* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
