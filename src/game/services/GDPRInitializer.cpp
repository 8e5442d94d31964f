/*
 * Holds back the loading bar and the ad start-up until a consent key is stored. Start goes
 * directly to Proceed when the key exists; otherwise consent comes from the button or the
 * session's accept flag, and InToGDPR stores the key before it proceeds.
 */
#include "services/GDPRInitializer.h"

#include <memory>

#include "common/GameSession.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"
#include "services/LoadingCS.h"

void GDPRInitializer::SetAcceptOnStart(eng::Engine& engine, bool accept) {
    GameSession::Of(engine).acceptConsentOnStart = accept;
}

bool GDPRInitializer::AcceptOnStart(eng::Engine& engine) {
    return GameSession::Of(engine).acceptConsentOnStart;
}

void GDPRInitializer::Start() {
    if (eng::GameStores::Of(RunningEngine()).preferences().HasKey(kConsentKey)) {
        Proceed();
        return;
    }
    // Reached only while no consent is stored, so later starts do not report a first open.
    AnalyticsEvents::FirstOpen(RunningEngine());
    if (AcceptOnStart(RunningEngine())) {
        InToGDPR();
        return;
    }
    if (!button) return;
    _accepted = button->onClick.Add([this] { InToGDPR(); });
}

void GDPRInitializer::InToGDPR() {
    eng::GameStores::Of(RunningEngine()).preferences().SetInt(kConsentKey, 1);
    Proceed();
}

void GDPRInitializer::Proceed() {
    // A second click would otherwise start the loading routine and the ads again.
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
