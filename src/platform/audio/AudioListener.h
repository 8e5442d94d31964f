#pragma once
// Where the sound is heard from (usually on the camera). The last one enabled counts.
#include "platform/core/Component.h"

namespace eng {

struct ListenerRegistry;

class AudioListener : public Component {
  public:
    AudioListener() = default;
    ~AudioListener() override;

    // The listener enabled last in the scenes of `engine`.
    static AudioListener* Main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Leave();
    ListenerRegistry* _registry = nullptr;  // the list this listener is enabled in
};

}  // namespace eng
