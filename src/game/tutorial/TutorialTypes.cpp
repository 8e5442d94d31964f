/*
 * Registers the tutorial's two record types and four component types with the shared type
 * registry; the string given beside each type is the name it is registered under, independent of
 * the C++ name.
 */
#include "tutorial/TutorialTypes.h"

#include "platform/core/TypeRegistry.h"
#include "tutorial/ArrowRotater.h"
#include "tutorial/CustomEvent.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialConfig.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialTarget.h"

void RegisterTutorialTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddRecord<CustomEvent>("CustomEvent");
    r.AddRecord<TutorialConfig>("TutorialConfig");
    r.AddComponent<TutorialTarget>("TutorialTarget");
    r.AddComponent<TutorialMain>("TutorialMain");
    r.AddComponent<TutorialArrow>("TutorialArrow");
    r.AddComponent<ArrowRotater>("ArrowRotater");
}
