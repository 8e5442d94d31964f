// The customer and helper prefabs: what the maps copy into their pools and helper controllers.
#include <gtest/gtest.h>

#include "CrowdFixture.h"
#include "ai/CustomerBehaviour.h"
#include "ai/HelperBehaviour.h"
#include "ai/HelperController.h"
#include "ai/SpawnArguments.h"
#include "platform/nav/NavAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "world/AIContainer.h"
#include "world/HelperContainer.h"

namespace {

// Loads the real customer and helper prefabs and checks that copies of them work in a scene, where
// the helper tests use a hand-built template. Both tests check the prefab's body first, load the
// records it refers to, and only then initialise a copy, since its capacity and speed come from
// those records. The customer is driven directly through its spawn call, while the helper is hired
// by a controller and carries a real load.
class PrefabsTest : public CrowdFixture {
  protected:
    // The shared records the prefab names, loaded for map 0 as the bootstrap does.
    void Load(Upgradable* record) {
        ASSERT_NE(record, nullptr);
        record->Init(engine, 0);
    }
    // The null check on the collider ends this function early, so isTrigger is never read through
    // a null pointer. The calling test still carries on after such a failure.
    static void ExpectAiBody(const eng::GameObject& root) {
        EXPECT_EQ(root.Layer(), 9);
        auto* body = root.GetComponent<eng::CapsuleCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isTrigger);
        EXPECT_NE(root.GetComponent<eng::NavAgent>(), nullptr);
    }
};

TEST_F(PrefabsTest, ACustomerFromThePrefabWearsOneModelOfItsKindAndCarriesTwentyItems) {
    eng::GameObject* prefab = Content().Prefab("prefabs/Customer.json");
    ExpectAiBody(*prefab);
    eng::GameObject* copy = scene->Instantiate(*prefab, root);
    copy->SetActive(true);
    auto* customer = copy->GetComponent<CustomerBehaviour>();
    ASSERT_NE(customer, nullptr);
    // The record is loaded before Init(), so that the container is set up from a ready value.
    Load(customer->gameObject().GetComponentInChildren<AIContainer>(true)->containerUpgradable);
    customer->Init();
    ASSERT_NE(customer->OwnContainer(), nullptr);
    EXPECT_EQ(customer->OwnContainer()->GetAvailablePoints().size(), 20u);
    EXPECT_NE(customer->Agent(), nullptr);

    // Looks at the children afresh on every call, so each spawn is judged by what is shown at that
    // moment.
    auto shown = [&] {
        std::vector<std::string> names;
        for (auto& model : copy->Find("Models")->Children())
            if (model->ActiveSelf()) names.push_back(model->Name());
        return names;
    };
    // The same customer is spawned three times, as a pooled one would be. The last ordinary round
    // proves that the gold model comes off again.
    for (bool special : {false, true, false}) {
        SCOPED_TRACE(special);
        SpawnArguments args;
        args.special = special;
        customer->InitializeOnSpawn(&args);
        std::vector<std::string> models = shown();
        ASSERT_EQ(models.size(), 1u);
        // Gold is shown exactly when the customer is special; which ordinary model appears
        // otherwise is left open.
        EXPECT_EQ(models[0] == "Gold", special);
    }
    // The marker stays until the customer reaches the till, whatever it wears after.
    EXPECT_TRUE(copy->Find("VipMarker")->ActiveSelf());
    EXPECT_FALSE(copy->Find("FullSign")->ActiveSelf());
}

TEST_F(PrefabsTest, AHelperFromThePrefabWalksAtItsRecordsSpeedAndCarriesItsRecordsLoad) {
    eng::GameObject* prefab = Content().Prefab("prefabs/Helper.json");
    ExpectAiBody(*prefab);
    auto* pattern = prefab->GetComponent<HelperBehaviour>();
    ASSERT_NE(pattern, nullptr);
    Load(pattern->speedUpgradable);
    Load(prefab->GetComponentInChildren<HelperContainer>(true)->containerUpgradable);
    ASSERT_EQ(pattern->controlConfigs.size(), 3u);

    auto* controller = scene->CreateObject("Helpers", root)->AddComponent<HelperController>();
    controller->helperPrefab = pattern;
    // Level 1 of 3: three copies are made and one is hired.
    controller->helpersCount = Record("Helpers", UpgradeType::HelpersCount, 0, 0, 1, 3);
    auto* source = Stack<ProductionContainer>("Saw", ContainerType::Production_Saw, 20, {0, 0, -4});
    source->itemsType = ItemType::Board;
    Point("Claim", PointType::ClaimPoint, {0, 0, -3});
    auto* zone = Stack<DrawContainer>("Shelf", ContainerType::Draw_Boards, 20, {0, 0, 4});
    zone->itemsType = ItemType::Board;
    Point("Drop", PointType::DrawPoint, {0, 0, 3});
    // The same order as in the helper tests: controller, bootstrap, containers, and the goods
    // last.
    controller->Initialize(points, root);
    Bootstrap();
    source->Init();
    zone->Init();
    Fill(source, ItemType::Board, 10);
    Run(1.05f);

    ASSERT_EQ(controller->Helpers().size(), 3u);
    HelperBehaviour* h = controller->Helpers()[0];
    EXPECT_EQ(h->GetState(), HelperState::Working);
    EXPECT_FLOAT_EQ(h->Agent()->Speed(), 2.5f);
    EXPECT_EQ(h->GetCapacity(), 3);
    // The copy's own pieces, not the prefab's.
    ASSERT_NE(h->fx, nullptr);
    EXPECT_TRUE(h->fx->gameObject().IsDescendantOf(h->gameObject()));
    ASSERT_NE(h->workerTablet, nullptr);
    EXPECT_TRUE(h->workerTablet->IsDescendantOf(h->gameObject()));
    // One full load of 3 out of the 10 boards. The points are 6 units apart, about 2.4 seconds at
    // 2.5 a second, so 15 seconds leaves ample time.
    EXPECT_TRUE(RunUntil([&] { return zone->GetItemsCount() == 3; }, 15));
}

}  // namespace
