// Swapping controllers, copies of animated objects, loading controllers and animators from content files,
// and the rig weights of the arms.
#include <filesystem>
#include <fstream>

#include "AnimatorFixture.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/RigWeights.h"
#include "platform/content/Content.h"
#include "platform/content/ContentError.h"
#include "platform/core/Log.h"

using anim_test::AnimatorTest;
using eng::StableHash;
namespace fs = std::filesystem;

TEST_F(AnimatorTest, SwappingControllersKeepsMatchingParametersAndState) {
    // The jetpack set-up: the same walk and parameters, no Hit, a Fly state of its own.
    auto jetpack = anim_test::WorkerController();
    jetpack->states.erase(jetpack->states.begin() + 2);
    jetpack->states.push_back({.name = "Fly", .length = 1});
    jetpack->defaultState = "Fly";
    jetpack->parameters[2].type = eng::AnimatorParameterType::Float;  // "Carry" is a float there

    animator->SetFloat("Speed", 1);
    animator->SetBool("Carry", false);
    animator->SetInteger("Level", 5);
    animator->Play("Walk", 0);
    animator->Advance(0.3f);

    animator->SetController(jetpack.get());
    EXPECT_EQ(animator->Controller(), jetpack.get());
    EXPECT_EQ(State(), "Walk");  // exists in both: it goes on where it was
    EXPECT_NEAR(Time(), 0.3f, 1e-5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 1);
    EXPECT_EQ(animator->GetInteger("Level"), 5);
    EXPECT_EQ(animator->GetFloat("Carry"), 0);  // another kind: starts from its default

    {
        eng::LogCapture log;
        animator->Play("Hit");  // not in this controller
        EXPECT_EQ(State(), "Walk");
        EXPECT_TRUE(log.Contains("no state 'Hit', keeps 'Walk'"));
    }

    // Back to the normal set-up while flying: Fly is unknown there, so its default state starts.
    animator->Play("Fly", 0.5f);
    animator->runtimeAnimatorController = controller.get();  // plain assignment takes effect too
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Time(), 0);
    EXPECT_TRUE(animator->GetBool("Carry"));  // the float did not carry over into the bool
    EXPECT_EQ(animator->GetFloat("Speed"), 1);
}

TEST_F(AnimatorTest, EditedControllerIsPickedUpWithoutLosingTheState) {
    animator->SetFloat("Speed", 1);
    animator->Play("Walk", 0);
    animator->Advance(0.25f);
    controller->states.insert(controller->states.begin(), {.name = "Sit", .length = 3});
    // Indices moved; the animator finds its state again by name.
    EXPECT_EQ(State(), "Walk");
    EXPECT_NEAR(Time(), 0.25f, 1e-5f);
    animator->Play("Sit", 0);
    EXPECT_EQ(State(), "Sit");
}

TEST_F(AnimatorTest, ACopiedObjectStartsItsAnimatorAfresh) {
    eng::RegisterAnimTypes();
    eng::LogCapture log;  // the test's own event log is not a registered type and is not copied
    animator->SetFloat("Speed", 2);
    animator->speed = 1.5f;
    animator->Play("Hit", 0.7f);
    eng::GameObject* copy = engine.ActiveScene()->Instantiate(*object);
    auto* a = copy->GetComponent<eng::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Controller(), controller.get());
    EXPECT_EQ(a->speed, 1.5f);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_EQ(a->GetFloat("Speed"), 0);
}

TEST(RigWeightsTest, WeightsAreClampedAndUnknownLayersIgnored) {
    eng::Engine engine;
    engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
    auto* rig = engine.ActiveScene()->CreateObject("Worker")->AddComponent<eng::RigWeights>();
    int left = rig->AddLayer("LeftArm");
    int right = rig->AddLayer("RightArm", 2);
    EXPECT_EQ(rig->Weight(right), 1);
    rig->SetWeight("LeftArm", 0.25f);
    EXPECT_EQ(rig->Weight(left), 0.25f);
    rig->SetWeight(left, -3);
    EXPECT_EQ(rig->Weight("LeftArm"), 0);
    rig->SetWeight("Tail", 1);
    rig->SetWeight(7, 1);
    EXPECT_EQ(rig->Weight("Tail"), 0);
    EXPECT_EQ(rig->Weight(-1), 0);
    rig->SetAllWeights(0.5f);
    EXPECT_EQ(rig->Weight(left) + rig->Weight(right), 1.0f);
    EXPECT_EQ(rig->LayerIndex("RightArm"), right);
}

namespace {
// A content folder of its own with one controller asset and a scene that uses it.
class AnimContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::RegisterAnimTypes();
        dir = fs::temp_directory_path() /
              ("mill-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Write("project.json", R"({"scenes": ["scenes/A.json"], "layers": {"Default": 0}})");
        Write("scenes/A.json", R"({"name": "A", "objects": []})");
        Write("assets/anim/Worker.json", R"({
            "type": "AnimatorController", "defaultState": "Idle",
            "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Hit", "type": "Trigger"},
                           {"name": "Carry", "type": "Bool", "defaultBool": true}],
            "states": [{"name": "Walk", "length": 0.8, "speedParameter": "Speed"},
                       {"name": "Idle", "length": 2},
                       {"name": "Hit", "length": 1.2, "loop": false,
                        "events": [{"time": 0.45, "function": "Punch"}]}],
            "transitions": [{"to": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}], "duration": 0.1},
                            {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
};
}  // namespace

TEST_F(AnimContentTest, ControllerAndAnimatorLoadFromContent) {
    eng::Content content;
    content.Open(dir.string());
    auto* c = content.Load<eng::AnimatorController>("assets/anim/Worker.json");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->states.size(), 3u);
    EXPECT_FALSE(c->states[2].loop);
    EXPECT_EQ(c->states[2].events[0].function, "Punch");
    EXPECT_EQ(c->parameters[1].type, eng::AnimatorParameterType::Trigger);
    EXPECT_EQ(c->transitions[0].conditions[0].mode, eng::AnimatorConditionMode::If);
    EXPECT_EQ(c->StateIndex(StableHash("Idle")), 1);

    eng::Engine engine;
    auto scene = content.BuildSceneText(R"({"name": "S", "objects": [
        {"name": "Worker", "components": [
            {"type": "Animator", "runtimeAnimatorController": "assets/anim/Worker.json", "speed": 2},
            {"type": "RigWeights", "layers": [{"name": "LeftArm", "target": "Hand"}, {"name": "RightArm"}]}],
         "children": [{"name": "Hand", "id": "Hand"}]}]})",
                                        "test", 1);
    engine.SetActiveScene(std::move(scene));
    eng::GameObject* worker = engine.ActiveScene()->FindByPath("Worker");
    auto* a = worker->GetComponent<eng::Animator>();
    EXPECT_EQ(a->Controller(), c);
    EXPECT_EQ(a->speed, 2);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_TRUE(a->GetBool("Carry"));
    auto* rig = worker->GetComponent<eng::RigWeights>();
    ASSERT_EQ(rig->LayerCount(), 2);
    EXPECT_EQ(rig->layers[0].target, worker->Find("Hand"));

    a->SetTrigger("Hit");
    engine.Frame(0.1f);
    EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Hit"));
    EXPECT_NEAR(a->GetCurrentStateInfo().length, 1.2f, 1e-6f);
}

TEST_F(AnimContentTest, AnUnknownConditionModeNamesTheFieldAndTheChoices) {
    Write(
        "assets/anim/Bad.json",
        R"({"type": "AnimatorController", "transitions": [{"to": "X", "conditions": [{"mode": "Bigger"}]}]})");
    eng::Content content;
    content.Open(dir.string());
    try {
        content.LoadAsset("assets/anim/Bad.json");
        FAIL() << "loaded";
    } catch (const eng::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("assets/anim/Bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find("mode"), std::string::npos) << m;
        EXPECT_NE(m.find("Greater"), std::string::npos) << m;
    }
}
