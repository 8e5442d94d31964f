#include "Social.h"

#include "platform/core/Log.h"

namespace eng {

namespace {
Social*& Installed() {
    static Social* social = nullptr;
    return social;
}
}  // namespace

Social& Social::Current() {
    static LocalSocial local;
    Social* installed = Installed();
    return installed ? *installed : local;
}

void Social::SetCurrent(Social* social) {
    Installed() = social;
}

void LocalSocial::Initialize() {
    initialized = true;
    Log::Info("social: initialised");
}

void LocalSocial::ActivateApp() {
    ++activations;
}

}  // namespace eng
