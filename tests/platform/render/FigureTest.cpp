// Characters built from a look: their parts, where they stand, how the pose rig moves them, and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Figure.h"
#include "platform/render/FigureLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PoseRig.h"
#include "platform/render/RenderTypes.h"

using namespace eng;

namespace {

// Fields other than name and length keep their defaults; the tests need states for the animator to
// be in, not clips.
AnimatorState State(const char* name, float length) {
    AnimatorState st;
    st.name = name;
    st.length = length;
    return st;
}

// Each test builds its characters through this fixture and then looks at object paths, world
// positions or shape counts. The animators all point at the one controller here.
class FigureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterRenderTypes();  // copies are made through the registry
        RegisterAnimTypes();
        engine.SetActiveScene(std::make_unique<Scene>("figures", 1));
        controller.states = {State("Idle", 2), State("Walk", 0.8f)};
        controller.defaultState = "Idle";
        // The name is the link between three places: this parameter, the rig's carryParameter and
        // the tests' SetBool calls. If one of them is spelled differently, the arms stay down.
        AnimatorParameter carry;
        carry.name = "Carry";
        carry.type = AnimatorParameterType::Bool;
        controller.parameters = {carry};
    }
    // A character root with an animator, a pose rig that raises both arms on "Carry", and a figure.
    GameObject* Character(const char* name, Vec3 at, FigureLook* look) {
        // The look is handed on as a pointer, not copied, so the figure refers to the caller's own
        // object.
        GameObject* o = engine.ActiveScene()->CreateObject(name);
        o->SetActive(false);  // set up first, as content is, then woken
        o->transform().SetPosition(at);
        o->AddComponent<Animator>()->SetController(&controller);
        auto* rig = o->AddComponent<PoseRig>();
        rig->carryParameter = "Carry";
        auto* figure = o->AddComponent<Figure>();
        figure->look = look;
        // Waking is what builds the parts: the tests search for them right after this call,
        // without running a frame. The look and the rig's settings therefore have to be in place
        // before it.
        o->SetActive(true);
        return o;
    }
    // Every shape under the object (a part may carry several).
    static int Renderers(const GameObject& o) {
        // Walks the tree depth first. Inactive objects are counted too, since nothing here asks
        // whether an object is active.
        int n = 0;
        for (auto& c : o.Components()) n += dynamic_cast<MeshRenderer*>(c.get()) ? 1 : 0;
        for (auto& child : o.Children()) n += Renderers(*child);
        return n;
    }

    Engine engine;
    AnimatorController controller;
};

TEST_F(FigureTest, HasEveryPartWiredToTheRigWithItsFeetOnTheGround) {
    FigureLook look;
    look.hat = FigureHat::HardHat;
    look.tool = FigureTool::Axe;
    GameObject* c = Character("Lumberjack", {3, 0, -2}, &look);
    // Paths start below the character's root. Head and arms hang under the torso and so follow it,
    // while the legs are children of the root.
    for (const char* part : {"Torso", "Torso/Head", "Torso/LeftArm/LeftHand", "Torso/RightArm/RightHand",
                             "LeftLeg/LeftFoot", "RightLeg/RightFoot"})
        EXPECT_NE(c->Find(part), nullptr) << part;
    auto* rig = c->GetComponent<PoseRig>();
    EXPECT_EQ(rig->body, c->Find("Torso"));
    EXPECT_EQ(rig->head, c->Find("Torso/Head"));
    EXPECT_EQ(rig->leftArm, c->Find("Torso/LeftArm"));
    EXPECT_EQ(rig->rightLeg, c->Find("RightLeg"));
    for (const char* foot : {"LeftLeg/LeftFoot", "RightLeg/RightFoot"}) {
        Vec3 p = c->Find(foot)->transform().Position();
        // The root stands at y = 0, so the world height of a foot is also its height above the
        // character's own ground.
        EXPECT_NEAR(p.y, 0, 0.05f) << foot << " stands on the ground";
    }
    Vec3 head = c->Find("Torso/Head")->transform().Position();
    EXPECT_GT(head.y, 1.3f);
    EXPECT_LT(head.y, 1.8f);
    // A hat and a tool are more shapes than a bare figure has.
    FigureLook bare;
    // Hair is left out so that its shapes cannot make up for the missing hat and tool in the
    // comparison.
    bare.hairStyle = FigureHair::Bald;
    EXPECT_GT(Renderers(*c), Renderers(*Character("Bare", {}, &bare)));
    // Building again adds nothing.
    int before = Renderers(*c);
    // Waking has already built the figure. Equal counts show that a second call neither doubles
    // parts nor drops any.
    c->GetComponent<Figure>()->Build();
    EXPECT_EQ(Renderers(*c), before);
}

TEST_F(FigureTest, CarryingRaisesTheArmsWithoutStretchingThem) {
    FigureLook look;
    GameObject* c = Character("Customer", {}, &look);
    auto* animator = c->GetComponent<Animator>();
    GameObject* shoulder = c->Find("Torso/LeftArm");
    GameObject* hand = c->Find("Torso/LeftArm/LeftHand");
    // One frame runs first, so the resting values are measured on an arm the rig has already
    // posed.
    engine.Frame(1.0f / 60);
    float reach = Distance(shoulder->transform().Position(), hand->transform().Position());
    float hanging = hand->transform().Position().y;

    animator->SetBool("Carry", true);
    // Thirty steps of 1/60 s give the raise half a second to finish; just the end pose is checked.
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    Vec3 raised = hand->transform().Position() - shoulder->transform().Position();
    EXPECT_NEAR(raised.Length(), reach, 1e-4f) << "the arm keeps its length";
    // The root is not turned, so +z is its front. A z of at least 0.9 of the reach keeps the arm
    // within about 26 degrees of straight ahead.
    EXPECT_GT(raised.z, reach * 0.9f) << "held out in front";
    EXPECT_GT(hand->transform().Position().y, hanging + 0.3f);
    // The hand keeps its shape too: no scale creeps in anywhere down the arm.
    Vec3 s = hand->transform().LossyScale();
    EXPECT_NEAR(s.x, 1, 1e-4f);
    EXPECT_NEAR(s.y, 1, 1e-4f);

    animator->SetBool("Carry", false);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    // The tolerance of 0.05 is far below the 0.3 the hand had to rise, so an arm that stays up
    // cannot pass.
    EXPECT_NEAR(hand->transform().Position().y, hanging, 0.05f) << "and lowered again (to its breath)";
}

TEST_F(FigureTest, WearFollowsItsPartAndCopiesComeBuilt) {
    FigureLook look;
    GameObject* c = engine.ActiveScene()->CreateObject("Helper");
    c->SetActive(false);
    GameObject* helmet = engine.ActiveScene()->CreateObject("Helmet", c);
    helmet->transform().SetLocalPosition({0, 1.8f, 0});
    c->AddComponent<PoseRig>();
    auto* figure = c->AddComponent<Figure>();
    figure->look = &look;
    // The helmet starts as a child of the root and is listed as head wear before waking, because
    // the build is what moves it under the head.
    figure->headWear = {helmet};
    EXPECT_FALSE(figure->Built()) << "not before it wakes";
    c->SetActive(true);
    ASSERT_TRUE(figure->Built());
    EXPECT_EQ(helmet->Parent(), c->Find("Torso/Head"));
    // The parent changed but the world position did not, so the local position must have been
    // worked out anew against the head.
    EXPECT_NEAR(helmet->transform().Position().y, 1.8f, 1e-4f) << "where the scene put it";

    GameObject* copy = engine.ActiveScene()->Instantiate(*c, nullptr);
    ASSERT_NE(copy, nullptr);
    // The source is already built when it is copied. Equal counts mean the copy did not build a
    // second set of parts on top of the copied ones.
    EXPECT_EQ(Renderers(*copy), Renderers(*c));
    auto* copyRig = copy->GetComponent<PoseRig>();
    ASSERT_NE(copyRig, nullptr);
    EXPECT_EQ(copyRig->head, copy->Find("Torso/Head")) << "the copy's rig moves the copy's parts";
    EXPECT_NE(copyRig->head, c->Find("Torso/Head"));
}

}  // namespace
