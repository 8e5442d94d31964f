/*
 * Asks the engine's social service for its state, then either initializes it or activates the app.
 */
#include "services/SocialInit.h"

#include "platform/services/Social.h"

void SocialInit::Awake() {
    eng::Social& social = eng::Social::Of(RunningEngine());
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Initialize();
}
