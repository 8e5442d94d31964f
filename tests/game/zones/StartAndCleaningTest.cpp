/*
 * Tests two things a map sets up at its start: the pile of starting money beside the first pad,
 * and the numbering that keeps copied cleaning areas apart. Each test builds its objects,
 * initialises them through the controller, pays or fills something, then calls StartScene and
 * builds the same objects again to see what was saved. Saved values are found by keys that contain
 * a map or zone number, so the checks turn on which number each object ends up with.
 */
#include <string>

#include "ZonesFixture.h"
#include "world/MoneyContainer.h"
#include "world/ProductionContainer.h"
#include "zones/CleaningZoneController.h"
#include "zones/StartZoneOpener.h"

namespace {

class StartZoneTest : public ZonesFixture {
  protected:
    // The first pad of the map and its pile of starting money beside it, outside any machine.
    void MakeStart() {
        first = MakeArea(1, 100);
        eng::GameObject* pileObject = scene->CreateObject("StartMoney");
        pile = pileObject->AddComponent<MoneyContainer>();
        // A single cell is enough, because the tests count coins through the pile's record and not
        // by cells.
        pile->containerPoints = {scene->CreateObject("Cell", pileObject)->AddComponent<PointView>()};
        pile->GetPool(handler);
        start = scene->CreateObject("Start")->AddComponent<StartZoneOpener>();
        start->zoneOpener = first.opener;
        start->moneyContainer = pile;
    }
    // The end of the scene's set-up: the openers first, the start pad last.
    void Bootstrap() {
        // This restores which openers were bought, so that state is in place by the time the start
        // pad runs its Init.
        controller->Initialize();
        start->Init();
    }
    int Coins() const {
        // A pile with no record for money counts as holding none.
        const NeedItems* coins = pile->Record(ItemType::Money);
        return coins ? coins->Count : 0;
    }

    Area first;
    MoneyContainer* pile = nullptr;
    StartZoneOpener* start = nullptr;
};

class CleaningZoneTest : public ZonesFixture {
  protected:
    // A bark-stripping area as the designer copies it: the opener and the area's piles carry the
    // numbers of the original.
    struct BarkArea {
        // Numbering lists this root, and the opener and the object behind it are moved under it.
        eng::GameObject* root = nullptr;
        Area area;
        ProductionContainer* trash = nullptr;
    };
    BarkArea MakeBarkArea(const std::string& name) {
        BarkArea b;
        b.root = scene->CreateObject(name, &controller->gameObject());
        b.area = MakeArea(4, 300, ProductionType::Cleaning);
        b.area.opener->gameObject().SetParent(b.root);
        b.area.next->SetParent(b.root);
        eng::GameObject* pileObject = scene->CreateObject("Trash", &b.area.production->gameObject());
        b.trash = pileObject->AddComponent<ProductionContainer>();
        b.trash->custom = true;
        b.trash->containerType = ContainerType::Production_Trash;
        // The same number as the zone above. Every copy starts out as 4, so until Numbering takes
        // effect two areas would share their keys.
        b.trash->num = 4;
        b.trash->containerPoints = {scene->CreateObject("P0", pileObject)->AddComponent<PointView>(),
                                    scene->CreateObject("P1", pileObject)->AddComponent<PointView>()};
        b.trash->GetPool(handler);
        b.area.production->productionContainer = b.trash;
        return b;
    }
    CleaningZoneController* Numbering(const BarkArea& a, const BarkArea& b) {
        auto* numbering = scene->CreateObject("Numbering", &controller->gameObject())
                              ->AddComponent<CleaningZoneController>();
        // The three lists are matched by index: a gets number 4 and price 300, b gets 7 and 600.
        // The component sits under the controller's object, and the tests start it only through
        // controller->Initialize().
        numbering->zoneNumbers = {4, 7};
        numbering->zonePrices = {300, 600};
        numbering->zoneOpeners = {a.root, b.root};
        return numbering;
    }
};

}  // namespace

TEST_F(StartZoneTest, TheStartingMoneyIsLaidOutOnTheFirstVisitOnly) {
    MakeStart();
    Bootstrap();
    // The visit is marked during set-up, before any frame has run and before the coins are
    // counted.
    EXPECT_TRUE(preferences().HasKey("firstMoney0"));
    Run(3);
    EXPECT_EQ(Coins(), StartZoneOpener::kStartMoney);
    EXPECT_TRUE(pile->gameObject().ActiveSelf());
    EXPECT_TRUE(Shown(first.opener));

    // Part of it collected, then a restart: what is left reappears and nothing more is laid out.
    pile->DeSpawnAllItems();
    // The pile is emptied and refilled with 50 coins to stand for one partly collected. After the
    // restart the 50 come from the saved pile, while the firstMoney0 key holds back a new layout.
    for (int i = 0; i < 50; ++i) pile->ForceMoveToContainer(itemsPool->GetItem(ItemType::Money));
    ASSERT_EQ(Coins(), 50);
    StartScene();
    MakeStart();
    Bootstrap();
    Run(3);
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(pile->gameObject().ActiveSelf());
}

TEST_F(StartZoneTest, OnceTheFirstPadIsBoughtPadAndPileAreHidden) {
    MakeStart();
    Bootstrap();
    Run(3);
    Pay(first.opener, 100, 10);

    StartScene();
    MakeStart();
    Bootstrap();
    // No frames are run first: pad and pile must already be hidden when set-up ends.
    EXPECT_FALSE(first.opener->gameObject().ActiveSelf());
    EXPECT_FALSE(pile->gameObject().ActiveSelf());
    EXPECT_TRUE(first.next->ActiveSelf());
}

TEST_F(StartZoneTest, EveryMapLaysOutItsOwnStartingMoneyOnce) {
    // Marks map 0 as visited without ever filling its pile. Map 1 looks for its own key,
    // firstMoney1, and still pays out.
    preferences().SetInt("firstMoney0", 1);
    StartScene(1);
    MakeStart();
    Bootstrap();
    Run(3);
    EXPECT_EQ(Coins(), StartZoneOpener::kStartMoney);
    EXPECT_TRUE(preferences().HasKey("firstMoney1"));

    StartScene(0);
    MakeStart();
    Bootstrap();
    Run(3);
    // Back on map 0 the mark blocks the layout and no pile was saved, so there are no coins.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CleaningZoneTest, CopiesOfTheBarkAreaKeepSeparateSavedStates) {
    BarkArea original = MakeBarkArea("Bark");
    BarkArea copy = MakeBarkArea("Bark2");
    Numbering(original, copy);
    controller->Initialize();
    EXPECT_EQ(original.area.opener->openZone.zoneID, 4);
    EXPECT_EQ(copy.area.opener->openZone.zoneID, 7);
    EXPECT_EQ(PriceText(copy.area.opener), "600");
    // The number reaches the pile as well as the opener: the trash was built with 4 and its key
    // now ends in 7.
    EXPECT_EQ(copy.trash->Key, "Production_Trash7");
    EXPECT_EQ(original.trash->Key, "Production_Trash4");

    Pay(copy.area.opener, 200, 10);
    // The store holds what is still owed, 600 - 200 = 400, under the copy's number, and the
    // original's key must stay absent.
    EXPECT_EQ(store().GetInt("0SaveZONE PRICE7"), 400);
    EXPECT_FALSE(store().HasKey("0SaveZONE PRICE4"));
    // Pays the remaining 400, which completes the purchase.
    Pay(copy.area.opener, 400, 10);
    copy.trash->ForceMoveToContainer(itemsPool->GetItem(ItemType::Trash));

    // On the next start the numbers are given before any opener or pile reads its state.
    StartScene();
    // Both areas are built with number 4 again, so the copy finds its state only because Numbering
    // hands it 7 during Initialize.
    original = MakeBarkArea("Bark");
    copy = MakeBarkArea("Bark2");
    Numbering(original, copy);
    controller->Initialize();
    EXPECT_TRUE(copy.area.opener->openZone.bought);
    EXPECT_TRUE(copy.area.production->IsOpened);
    EXPECT_EQ(copy.trash->GetItemsCount(), 1);
    // The original was never paid or filled, so anything other than its full price and an empty
    // pile would mean the copy's state had leaked into it.
    EXPECT_FALSE(original.area.opener->openZone.bought);
    EXPECT_EQ(PriceText(original.area.opener), "300");
    EXPECT_EQ(original.trash->GetItemsCount(), 0);
}
