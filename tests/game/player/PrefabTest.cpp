/*
 * Checks the worker loaded from the content folder instead of the one built in code: that his
 * parts are connected, that he walks, and that he picks up logs with both arms raised. SetUp opens
 * the content, instantiates the prefab into the base's scene and stores its components in the
 * base's members, so Bootstrap, Run and MoveWorker work on him unchanged. The upgrade levels are
 * set to 0 so the expected numbers follow from the starting values.
 */
#include <string>

#include "PlayerFixture.h"
#include "economy/EconomyTypes.h"
#include "platform/content/Content.h"
#include "platform/ui/UiTypes.h"
#include "presentation/PresentationTypes.h"
#include "world/ProductionContainer.h"
#include "zones/ZonesTypes.h"

namespace {

// The worker as content lays him out, dropped into the test scene and handed his services.
class PrefabTest : public PlayerFixture {
  protected:
    void SetUp() override {
        // Must come before the base SetUp, which reads the flag; otherwise the scene would also
        // hold the hand-built worker.
        buildWorker = false;
        PlayerFixture::SetUp();
        // The base registers only the types its own scene needs; these join them before the prefab
        // is loaded.
        eng::RegisterUiTypes();
        RegisterEconomyTypes();
        RegisterZonesTypes();
        RegisterPresentationTypes();
        content.Open(std::string(MILL_SOURCE_DIR) + "/content");
        // Stands in for the group MakeWorker would have made, since Bootstrap calls
        // characters->Initialize.
        eng::GameObject* group = scene->CreateObject("Characters");
        characters = group->AddComponent<CharactersInitializer>();
        eng::GameObject* prefab = content.Prefab("prefabs/Player.json");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers unchecked.
        ASSERT_NE(prefab, nullptr);
        worker = scene->Instantiate(*prefab, group);
        worker->SetActive(true);
        character = worker->GetComponent<Character>();
        interaction = worker->GetComponent<InteractionBehaviour>();
        hands = worker->GetComponent<CharacterHandsController>();
        steps = worker->GetComponent<CharacterInitializer>();
        rig = worker->GetComponent<eng::RigWeights>();
        ASSERT_TRUE(character && interaction && hands && steps && rig);
        auto* walk = content.Load<Upgradable>("assets/upgrades/WalkSpeed.json");
        ASSERT_NE(walk, nullptr);
        // Makes the expected speed 4.5 and the stack 4 places, whatever level the files carry.
        walk->Level = 0;
        content.Load<Upgradable>("assets/upgrades/BackStack.json")->Level = 0;
    }
    // The content's assets die with this fixture, before the base's engine: the scene goes first.
    void TearDown() override {
        // The scene pointer is stale after this, and the base TearDown does not use it.
        engine.SetActiveScene(std::make_unique<eng::Scene>("empty", 1));
        PlayerFixture::TearDown();
    }
    eng::Content content;
};

}  // namespace

TEST_F(PrefabTest, TheAuthoredWorkerIsWiredForPlay) {
    Bootstrap();
    EXPECT_EQ(worker->Layer(), GameLayers::PLAYER_LAYER);
    auto* volume = worker->GetComponent<eng::CapsuleCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_FLOAT_EQ(character->maxSpeed, 4.5f);
    EXPECT_EQ(steps->Steps().size(), 2u);
    ASSERT_NE(interaction->GetPlayerContainer(), nullptr);
    EXPECT_EQ(interaction->GetPlayerContainer()->FreePointCount(), 4);
    EXPECT_EQ(interaction->character, character);
    // The true argument takes in inactive objects, which is needed because the counter is expected
    // to be hidden.
    auto* counterShow = worker->GetComponentInChildren<MoneyPickShow>(true);
    ASSERT_NE(counterShow, nullptr);
    EXPECT_FALSE(counterShow->gameObject().ActiveSelf());
    EXPECT_NE(interaction->moneyPickPoint, nullptr);

    // Walking plays the walk; standing still brings the idle back.
    auto* animator = worker->GetComponentInChildren<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    Stick(0, 1);
    Run(0.5f);
    // Half a second at 4.5 units per second is 2.25 units; the margin leaves room for getting up
    // to speed.
    EXPECT_NEAR(worker->transform().Position().z, 0.5f * 4.5f, 0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Walk"));
    ReleaseStick();
    Run(0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
}

TEST_F(PrefabTest, TheAuthoredWorkerPicksUpAndRaisesBothArms) {
    auto* pile = Place<ProductionContainer>("Logs", ContainerType::Production_Logs, {0, 0, 6}, 10);
    pile->itemsType = ItemType::Log;
    pile->custom = true;
    Bootstrap();
    // Init follows Bootstrap, which hands out the pools, and precedes Fill.
    pile->Init();
    Fill(pile, ItemType::Log, 6);
    MoveWorker({0, 0, 6});
    Run(1.5f);
    // Six logs lie in the pile but the stack holds 4 at level 0, so the load stops there.
    EXPECT_EQ(interaction->GetPlayerContainer()->GetItemsCount(), 4);
    EXPECT_EQ(hands->State(), HandsState::HandsUp);
    for (const char* layer : {"LeftArm", "LeftArmTurn", "RightArm", "RightArmTurn"})
        EXPECT_FLOAT_EQ(rig->Weight(layer), 1) << layer;
    // The carried logs trail the anchor on his back.
    const eng::Vec3 anchor = worker->Find("Back")->transform().Position();
    const eng::Vec3 bottom = interaction->GetPlayerContainer()->containerPoints[0]->transform().Position();
    // The lowest place settles level with the anchor in z and 0.25 above it, within 0.05 because
    // it follows him.
    EXPECT_NEAR(bottom.z, anchor.z, 0.05f);
    EXPECT_NEAR(bottom.y, anchor.y + 0.25f, 0.05f);
}
