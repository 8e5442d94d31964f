/*
 * Adds the service components to the shared type registry, each under a string equal to its class
 * name.
 */
#include "services/ServicesTypes.h"

#include "platform/core/TypeRegistry.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"
#include "services/CustomButton.h"
#include "services/EventsAnalytics.h"
#include "services/GDPRInitializer.h"
#include "services/HideOnStart.h"
#include "services/LoadingCS.h"
#include "services/SocialInit.h"

void RegisterServicesTypes() {
    eng::TypeRegistry& r = eng::TypeRegistry::Instance();
    // The strings are independent of the C++ names: renaming a class leaves its registered name
    // unchanged until the string is edited too.
    r.AddComponent<LoadingCS>("LoadingCS");
    r.AddComponent<AdsManager>("AdsManager");
    r.AddComponent<AnalyticsEvents>("AnalyticsEvents");
    r.AddComponent<EventsAnalytics>("EventsAnalytics");
    r.AddComponent<GDPRInitializer>("GDPRInitializer");
    r.AddComponent<SocialInit>("SocialInit");
    r.AddComponent<HideOnStart>("HideOnStart");
    r.AddComponent<CustomButton>("CustomButton");
}
