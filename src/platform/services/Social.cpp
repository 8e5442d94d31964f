/*
 * Initialising sets a flag and logs a line, and each activation adds one to a counter; nothing
 * leaves the process.
 */
#include "Social.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

Social& Social::Of(Engine& engine) {
    return engine.Service<Social, LocalSocial>();
}

void LocalSocial::Initialize() {
    initialized = true;
    Log::Info("social: initialised");
}

void LocalSocial::ActivateApp() {
    ++activations;
}

}  // namespace eng
