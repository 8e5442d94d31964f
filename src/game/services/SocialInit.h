#pragma once
// Starts the social-network service when its object is created, or reports an app activation to it when
// it is already running.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class SocialInit : public eng::Component {
  public:
    void Awake() override;
    static void Describe(eng::TypeBuilder<SocialInit>&) {}
};
