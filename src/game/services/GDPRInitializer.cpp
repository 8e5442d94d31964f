#include "services/GDPRInitializer.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"
#include "services/LoadingCS.h"

bool GDPRInitializer::_acceptOnStart = false;

void GDPRInitializer::Start() {
    if (eng::GameStores::Get().preferences().HasKey(kConsentKey)) {
        Proceed();
        return;
    }
    AnalyticsEvents::FirstOpen();
    if (_acceptOnStart) {
        InToGDPR();
        return;
    }
    if (!button) return;
    _accepted = button->onClick.Add([this] { InToGDPR(); });
}

void GDPRInitializer::InToGDPR() {
    eng::GameStores::Get().preferences().SetInt(kConsentKey, 1);
    Proceed();
}

void GDPRInitializer::Proceed() {
    if (_done) return;
    _done = true;
    gameObject().SetActive(false);
    if (loading) loading->Starting();
    if (ads) ads->Initialize();
}

void GDPRInitializer::Describe(eng::TypeBuilder<GDPRInitializer>& b) {
    b.Field("loading", &GDPRInitializer::loading)
        .Field("ads", &GDPRInitializer::ads)
        .Field("button", &GDPRInitializer::button);
}
