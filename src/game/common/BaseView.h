#pragma once
// Base of every game component with a life cycle. Owners call these; the engine never does.
#include "platform/core/Component.h"

class BaseView : public eng::Component {
  public:
    // Once, by the owner.
    virtual void Init() {}
    // When a pooled object is handed back.
    virtual void Reset() {}
    // When the object goes away (scene unload); overrides leave events of shared records here.
    virtual void OnDestroy() {}

    // The engine's destroy hook forwards to the game's own.
    void OnEngineDestroy() override { OnDestroy(); }
};
