#pragma once
// The privacy-consent screen of the loading scene. Shown until the player gives consent once; after that
// every start goes straight to the loading bar and the ad network.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class AdsManager;
class LoadingCS;
namespace eng {
class Button;
class Engine;
}  // namespace eng

class GDPRInitializer : public eng::Component {
  public:
    LoadingCS* loading = nullptr;
    AdsManager* ads = nullptr;
    eng::Button* button = nullptr;

    static constexpr const char* kConsentKey = "GDRP";

    static void Describe(eng::TypeBuilder<GDPRInitializer>& b);
    GDPRInitializer() = default;

    void Start() override;

    // For runs with nobody at the screen (headless runs without an input timeline): the screen is shown as
    // on any first start, and accepted at once in the player's stead. Off unless the app turns it on for its
    // engine.
    static void SetAcceptOnStart(eng::Engine& engine, bool accept);
    static bool AcceptOnStart(eng::Engine& engine);
    // Consent given (the button).
    void InToGDPR();

  private:
    void Proceed();
    bool _done = false;
    eng::Connection _accepted;
};
