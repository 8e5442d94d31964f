#include "tutorial/TutorialTypes.h"

#include "platform/core/TypeRegistry.h"
#include "tutorial/TutorialMain.h"
#include "tutorial/TutorialTarget.h"

void RegisterTutorialTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.AddComponent<TutorialTarget>("TutorialTarget");
    r.AddComponent<TutorialMain>("TutorialMain");
}
