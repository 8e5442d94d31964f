// The bootstrap hands services over in its fixed order, under Root, inactive objects included.
#include <gtest/gtest.h>

#include "ai/CustomersController.h"
#include "ai/HelperController.h"
#include "ai/RoomQueueSystem.h"
#include "bootstrap/ComponentInitializer.h"
#include "bootstrap/GameTypes.h"
#include "bootstrap/LevelManager.h"
#include "economy/CurrencySystem.h"
#include "economy/SaveSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/stores/GameStores.h"
#include "presentation/SoundSystem.h"
#include "ui/ScreenSpace.h"
#include "world/Container.h"
#include "world/PointsSystem.h"
#include "world/PoolHandler.h"

namespace {
// SetUp points this at the current fixture's log. Components are made by AddComponent, which takes
// no arguments here, so they reach the shared list through this pointer.
std::vector<std::string>* g_log = nullptr;

// Implements every interface the bootstrap hands services through, like the worker's interaction does.
struct Everything : eng::Component,
                    IPoolClaimer,
                    IComponentInitializer,
                    ICurrencyComponent,
                    ISoundPlayer,
                    IScreenSpaceClaimer {
    // Set by the test right after AddComponent and before the first frame; it prefixes every
    // entry, so the log shows which component was served as well as by which step.
    std::string tag;
    // A null service adds "-null" to the entry. Comparing the log with the expected strings
    // therefore checks that a service was really passed, not just that the call came.
    void GetPool(PoolHandler* p) override { g_log->push_back(tag + ":pool" + (p ? "" : "-null")); }
    void Initialize() override { g_log->push_back(tag + ":init"); }
    void SetCurrencySystem(CurrencySystem* c) override {
        g_log->push_back(tag + ":currency" + (c ? "" : "-null"));
    }
    void InitSound(SoundSystem* s) override { g_log->push_back(tag + ":sound" + (s ? "" : "-null")); }
    void ClaimScreenSpaceCanvas(ScreenSpace* s) override {
        g_log->push_back(tag + ":screen" + (s ? "" : "-null"));
    }
};

// Stands under the bootstrap object and not under Root, yet its call is expected between the
// initialise and currency steps.
struct LevelStart : eng::Component, ILevelStartComponents {
    void Initialize() override { g_log->push_back("levelstart"); }
};

// Changes the scene while the bootstrap runs: a new listener under Root, and one taken out of it.
struct Reshaper : eng::Component, IComponentInitializer {
    // Both pointers must be set before the frame that runs the bootstrap, because Initialize
    // dereferences leaving.
    eng::GameObject* root = nullptr;
    eng::GameObject* leaving = nullptr;
    void Initialize() override {
        g_log->push_back("reshape:init");
        // Created in the middle of the initialise step, so "late" has missed the screen and pool
        // steps and is first served by the currency step.
        eng::GameObject* late = gameObject().GetScene()->CreateObject("late", root);
        late->AddComponent<Everything>()->tag = "late";
        // Detaching takes the object out of Root but does not destroy it, so its own Initialize
        // can still be called later in the same step.
        leaving->SetParent(nullptr);
    }
};

class BootstrapOrderTest : public ::testing::Test {
  protected:
    // The types are registered first because Set looks the fields up in the registry. The whole
    // tree is built and wired here, but nothing is served until a test runs a frame, which leaves
    // each test time to add its own listeners under root or to clear a reference.
    void SetUp() override {
        g_log = &log;
        RegisterGameTypes();
        eng::GameStores::Of(engine).OpenInMemory();
        engine.SetActiveScene(std::make_unique<eng::Scene>("map", 1));
        eng::Scene* s = engine.ActiveScene();
        boot = s->CreateObject("bootstrap");
        init = boot->AddComponent<ComponentInitializer>();
        s->CreateObject("levels", boot)->AddComponent<LevelManager>();
        s->CreateObject("save", boot)->AddComponent<SaveSystem>();
        s->CreateObject("progress", boot)->AddComponent<LevelStart>();
        root = s->CreateObject("root");
        init->Root = root;
        Set("_screenSpaceCanvas", s->CreateObject("screen", root)->AddComponent<ScreenSpace>());
        Set("helperController", s->CreateObject("helpers", boot)->AddComponent<HelperController>());
        Set("poolHandler", s->CreateObject("pools", boot)->AddComponent<PoolHandler>());
        Set("pointsSystem", boot->AddComponent<PointsSystem>());
        Set("currencySystem", boot->AddComponent<CurrencySystem>());
        Set("roomQueueSystem", s->CreateObject("queues", boot)->AddComponent<RoomQueueSystem>());
        Set("customersController", s->CreateObject("customers", boot)->AddComponent<CustomersController>());
        Set("_soundSystem", s->CreateObject("sound", boot)->AddComponent<SoundSystem>());
    }
    void TearDown() override { eng::GameStores::Of(engine).Close(); }
    // Designer references are set the way content sets them: through the registered fields.
    template <class T>
    void Set(const char* field, T* value) {
        // An unknown field name fails with that name in the message. A failed ASSERT returns from
        // Set only, so the caller carries on with its next line.
        const eng::TypeInfo* info = eng::TypeRegistry::Instance().Find<ComponentInitializer>();
        ASSERT_NE(info, nullptr);
        const eng::FieldInfo* f = info->FindField(field);
        ASSERT_NE(f, nullptr) << field;
        // A null value is allowed and clears the reference, which is how a test takes a required
        // service away.
        f->setComponent(f->access(init), value);
    }
    eng::Engine engine;
    eng::GameObject* boot = nullptr;
    eng::GameObject* root = nullptr;
    ComponentInitializer* init = nullptr;
    std::vector<std::string> log;
};
}  // namespace

// The log must run step by step and not component by component: both components get the screen
// before either gets the pool. Within a step they follow the hierarchy, a before b.
TEST_F(BootstrapOrderTest, SeveralInterfacesAreServedInStepOrderInactiveIncluded) {
    auto* a = engine.ActiveScene()->CreateObject("a", root)->AddComponent<Everything>();
    a->tag = "a";
    eng::GameObject* hidden = engine.ActiveScene()->CreateObject("hidden", root);
    auto* b = engine.ActiveScene()->CreateObject("b", hidden)->AddComponent<Everything>();
    b->tag = "b";
    // Switching off the parent makes b inactive in the scene, and it must still appear in each
    // step.
    hidden->SetActive(false);
    engine.Frame(0.016f);  // the bootstrap runs before the first frame's ticks

    std::vector<std::string> expected = {"a:screen",   "b:screen", "a:pool",     "b:pool",
                                         "a:init",     "b:init",   "levelstart", "a:currency",
                                         "b:currency", "a:sound",  "b:sound"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(init->Finished());
    std::vector<int> steps;
    // The steps must be exactly 1 to 17 in rising order, with none skipped or repeated.
    for (int i = 1; i <= 17; ++i) steps.push_back(i);
    EXPECT_EQ(init->CompletedSteps(), steps);
}

// Reshaper sits between "a" and "gone" in the hierarchy, so the scene changes while "gone" is
// still waiting for its Initialize call.
TEST_F(BootstrapOrderTest, LaterStepsSeeWhatEarlierStepsMadeOrMoved) {
    eng::Scene* s = engine.ActiveScene();
    s->CreateObject("a", root)->AddComponent<Everything>()->tag = "a";
    auto* reshaper = s->CreateObject("reshaper", root)->AddComponent<Reshaper>();
    eng::GameObject* gone = s->CreateObject("gone", root);
    gone->AddComponent<Everything>()->tag = "gone";
    reshaper->root = root;
    reshaper->leaving = gone;
    engine.Frame(0.016f);

    // The initialisable list is taken before the step runs, so "gone" is still initialised; from then on
    // the steps see "late" and not "gone".
    std::vector<std::string> expected = {"a:screen",   "gone:screen",   "a:pool",    "gone:pool",
                                         "a:init",     "reshape:init",  "gone:init", "levelstart",
                                         "a:currency", "late:currency", "a:sound",   "late:sound"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(init->Finished());
}

TEST_F(BootstrapOrderTest, AMissingRequiredServiceStopsAtItsStep) {
    // The template argument is spelled out because T cannot be deduced from nullptr. This
    // overwrites the reference that SetUp has stored.
    Set<RoomQueueSystem>("roomQueueSystem", nullptr);
    auto* a = engine.ActiveScene()->CreateObject("a", root)->AddComponent<Everything>();
    a->tag = "a";
    eng::LogCapture capture;
    engine.Frame(0.016f);
    EXPECT_TRUE(capture.Contains("step 15 needs roomQueueSystem"));
    // Step 15 reports the missing service and is not counted as completed, so the last entry is 14
    // and Finished stays false.
    EXPECT_EQ(init->CompletedSteps().back(), 14);
    EXPECT_FALSE(init->Finished());
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:sound"), 0);  // nothing after the stop
}
