// The level-up window: one free pick raises exactly that stat, the video upgrades every other card one after
// another and closes the window, and the closing hands the level bar back.
#include <memory>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "economy/Upgradable.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/LevelProgressBar.h"
#include "progress/LevelUpWindow.h"
#include "progress/ProgressWindow.h"
#include "progress/UpgradeItemUI.h"
#include "services/AdsManager.h"
#include "ui/BaseButton.h"
#include "ui/CloseWindowButton.h"
#include "ui/ScaleGuiAnim.h"
#include "ui/ScreenSpace.h"

namespace {

// One row for each upgrade record. The name and type return in the save key, as in
// 0WalkSpeedPlayerSpeed, and a card shows MAX once its record reaches maxLevel.
struct Stat {
    const char* name;
    UpgradeType type;
    int maxLevel;
};

// Builds the window by hand, with records and cards filled in the same order so that one index
// means the same stat in both. The records belong to the fixture and the cards work on them
// through pointers. A test opens the window, picks a card by clicking its buy button, and lets
// time run for the animations before it looks at what is shown.
class LevelUpWindowTest : public RewardsFixture {
  protected:
    // Capacity (two levels left), speed (one) and helpers: a window of three cards over the level bar.
    void Build(bool adReady = true) {
        if (adReady) AdReady();
        StartScene(0);
        const Stat stats[] = {{"BackStack", UpgradeType::PlayerCapacity, 2},
                              {"WalkSpeed", UpgradeType::PlayerSpeed, 1},
                              {"Helpers", UpgradeType::HelpersCount, 3}};
        for (const Stat& s : stats) {
            auto record = std::make_unique<Upgradable>();
            record->SetName(s.name);
            record->UpgradeType = s.type;
            record->UpgradeMaxLevel = s.maxLevel;
            record->bonusSprite = "Plus";
            // The 0 is the map, and it leads the save keys that the tests read back.
            record->Init(engine, 0);
            records.push_back(std::move(record));
        }
        eng::GameObject* progressObject = Node("ProgressWindow");
        progressObject->AddComponent<ProgressWindow>();
        bar = Node("LevelBar", progressObject)->AddComponent<LevelProgressBar>();
        // Counts how often the bar is handed back, which lets the tests tell one closing from two.
        held += bar->OnAddLevel.Add([this](ProgressBarView*) { ++levelsAdded; });

        eng::GameObject* windowObject = Node("LevelUpWindow");
        window = windowObject->AddComponent<LevelUpWindow>();
        eng::GameObject* body = Node("Window", windowObject);
        window->levelText = Node("Level", body)->AddComponent<eng::Text>();
        window->nameText = Node("Name", body)->AddComponent<eng::Text>();
        window->back = Node("Back", body)->AddComponent<eng::Image>();
        window->middle = Node("Middle", body);
        std::vector<Upgradable*> all;
        for (auto& r : records) all.push_back(r.get());
        for (std::size_t i = 0; i < records.size(); ++i) {
            eng::GameObject* cardObject = Node("Card" + std::to_string(i), window->middle);
            auto* card = cardObject->AddComponent<UpgradeItemUI>();
            eng::GameObject* visual = Node("Body", cardObject);
            eng::Text* level = Node("Level", visual)->AddComponent<eng::Text>();
            eng::Text* name = Node("Name", visual)->AddComponent<eng::Text>();
            eng::Image* bonus = Node("Bonus", visual)->AddComponent<eng::Image>();
            // A card gets the whole list and its own type, not its own record, so the type is what
            // ties the two together and each stat here has a different one.
            card->Configure(records[i]->UpgradeType, MakeButton("Buy", visual), name, level, visual, bonus,
                            all);
            cards.push_back(card);
        }
        window->plus = Node("Plus", window->middle);
        window->plus->SetActive(false);
        window->videoButton = MakeButton("TakeAll", body);
        // The offer after the pick: the take-all button, then the close button.
        offer = window->videoButton->gameObject().AddComponent<ScaleGuiAnim>();
        offer->needDeactivate = true;
        eng::GameObject* closeObject = Node("Close", body);
        closeObject->AddComponent<eng::Image>();
        closeObject->AddComponent<eng::Button>();
        closeButton = closeObject->AddComponent<CloseWindowButton>();
        auto* closeAnim = closeObject->AddComponent<ScaleGuiAnim>();
        closeAnim->needDeactivate = true;
        // Both buttons start hidden, so finding them active later proves that the window brought
        // them in.
        window->videoButton->gameObject().SetActive(false);
        closeObject->SetActive(false);
        StartScreen();
    }
    int LevelOf(int i) const { return records[static_cast<std::size_t>(i)]->Level; }
    // A missing key gives -1, which keeps a stat that was never saved apart from one saved at
    // level 0.
    int Saved(const std::string& key) {
        auto& prefs = eng::GameStores::Of(engine).preferences();
        return prefs.HasKey(key) ? prefs.GetInt(key) : -1;
    }
    void Pick(int i) { cards[static_cast<std::size_t>(i)]->BuyButton()->SimulateClick(); }
    bool Shown() const { return window->gameObject().ActiveSelf(); }

    std::vector<std::unique_ptr<Upgradable>> records;
    std::vector<UpgradeItemUI*> cards;
    LevelUpWindow* window = nullptr;
    LevelProgressBar* bar = nullptr;
    ScaleGuiAnim* offer = nullptr;
    CloseWindowButton* closeButton = nullptr;
    int levelsAdded = 0;
};

TEST_F(LevelUpWindowTest, APickRaisesThatStatOnceSavesItAndRedrawsEveryCard) {
    Build();
    window->Open({2});
    Run(0.5f);
    EXPECT_EQ(window->levelText->text, "2");
    EXPECT_EQ(window->nameText->text, "upgrades");
    // The text is one ahead of the record: level 0 reads as Level 1.
    EXPECT_EQ(cards[1]->LevelText()->text, "Level 1");

    // No frame runs between the click and the checks below, so raising, saving and redrawing must
    // all happen within the click itself.
    Pick(1);
    EXPECT_EQ(LevelOf(1), 1);
    // Map 0, the record's name WalkSpeed and its type PlayerSpeed, joined without separators.
    EXPECT_EQ(Saved("0WalkSpeedPlayerSpeed"), 1);
    EXPECT_EQ(LevelOf(0), 0);
    EXPECT_EQ(LevelOf(2), 0);
    EXPECT_EQ(cards[1]->LevelText()->text, "MAX") << "the last level shows MAX";
    EXPECT_EQ(window->nameText->text, "Take all for Free");
    EXPECT_EQ(window->LastPicked(), cards[1]);
    for (UpgradeItemUI* card : cards) EXPECT_FALSE(card->BuyButton()->EngineButton()->interactable);
    // This stat still has levels left, so only the pick already spent can stop it.
    Pick(0);
    EXPECT_EQ(LevelOf(0), 0) << "one free pick per opening";
    Run(0.5f);
    EXPECT_TRUE(window->plus->ActiveSelf());
    EXPECT_TRUE(window->videoButton->gameObject().ActiveSelf()) << "the take-all offer follows the pick";
    EXPECT_FALSE(closeButton->gameObject().ActiveSelf()) << "closing is offered two seconds later";
    Run(2.0f);
    EXPECT_TRUE(closeButton->gameObject().ActiveSelf());
}

TEST_F(LevelUpWindowTest, TheVideoUpgradesEveryOtherCardInTurnThenCloses) {
    Build();
    window->Open({3});
    Run(0.5f);
    Pick(0);
    Run(0.5f);
    window->videoButton->SimulateClick();
    EXPECT_EQ(ads.showCalls, 1);
    EXPECT_EQ(adsManager->PlacementName().value_or(""), AdsManager::kLevelUpBuyAll);
    WatchAd();
    EXPECT_TRUE(window->TakingAll());
    // Counted from the end of WatchAd, the first upgrade falls between 0.45 s and 0.55 s and the
    // second between 0.55 s and 0.75 s. The cards go in order, skipping the one picked.
    Run(0.45f);
    EXPECT_EQ(LevelOf(1) + LevelOf(2), 0) << "half a second before the first";
    Run(0.1f);
    EXPECT_EQ(LevelOf(1), 1);
    EXPECT_EQ(LevelOf(2), 0);
    Run(0.2f);
    EXPECT_EQ(LevelOf(2), 1);
    EXPECT_EQ(LevelOf(0), 1) << "the picked card is not upgraded again";
    EXPECT_EQ(Saved("0HelpersHelpersCount"), 1);
    // Both upgrades are done, but the bar is handed back only when the window closes.
    EXPECT_EQ(levelsAdded, 0);
    Run(1.5f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(levelsAdded, 1) << "the closing hands the bar back once";
}

TEST_F(LevelUpWindowTest, ClosingTwiceRunsOnceAndTheNextOpeningShowsEveryCard) {
    Build();
    window->Open({2});
    Run(0.5f);
    Pick(2);
    // Covers the half second until the take-all offer and the two more until the close button,
    // which has to be showing before it is clicked.
    Run(2.5f);
    closeButton->SimulateClick();
    // The second request comes before any frame has run, while the first closing is still under
    // way; the bar must still hear of it once.
    window->Close();
    Run(1.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(levelsAdded, 1);
    // The size is asserted first because back() on an empty list would be undefined.
    ASSERT_EQ(window->Cards().size(), 3u);
    EXPECT_EQ(window->Cards().back(), cards[2]) << "the picked card comes back last";
    EXPECT_FALSE(window->plus->ActiveSelf());

    window->Open({3});
    Run(0.6f);
    // Goes through the window's own list, whose order can change with a pick, and checks the body
    // as well as the card, since either one left hidden would leave a gap.
    for (UpgradeItemUI* card : window->Cards()) {
        EXPECT_TRUE(card->gameObject().ActiveSelf());
        EXPECT_TRUE(card->Visual()->ActiveSelf());
    }
    EXPECT_EQ(window->nameText->text, "upgrades");
}

TEST_F(LevelUpWindowTest, WithoutAReadyAdOrNetworkTheVideoButtonStaysOff) {
    // The round without an ad has to come first: AdReady is called inside the loop, and
    // Build(false) does not take the ad away again.
    for (bool adReady : {false, true}) {
        SCOPED_TRACE(adReady);
        network.reachable = adReady;
        Build(adReady);
        window->Open({2});
        EXPECT_EQ(window->videoButton->EngineButton()->interactable, adReady);
        // Ad and network both arrive after the opening, and in the first round the button must
        // stay off all the same.
        AdReady();
        network.reachable = true;
        Run(0.5f);
        EXPECT_EQ(window->videoButton->EngineButton()->interactable, adReady) << "checked when it opens";
        // Build appends to both vectors, so they are emptied to keep index and stat matched in the
        // next round.
        cards.clear();
        records.clear();
    }
}

TEST_F(LevelUpWindowTest, CardsAreNamedByTheirStatAndShowTheBonusWhereItMeansSomething) {
    Build();
    window->Open({2});
    struct Expect {
        int card;
        const char* name;
        bool bonus;
    };
    // The names follow the type, not the record: BackStack shows as CAPACITY. Every record was
    // given the same bonus sprite, so it is also the type that decides whether the image shows.
    for (const Expect& e :
         {Expect{0, "CAPACITY", false}, Expect{1, "SPEED", false}, Expect{2, "EMPLOY", true}}) {
        const UpgradeItemUI* card = cards[static_cast<std::size_t>(e.card)];
        EXPECT_EQ(card->NameText()->text, e.name);
        EXPECT_EQ(card->BonusImage()->gameObject().ActiveSelf(), e.bonus);
    }
}

TEST_F(LevelUpWindowTest, ARewardArrivingAfterTheWindowShutUpgradesNothing) {
    Build();
    window->Open({2});
    Run(0.5f);
    Pick(0);
    // The ad is started while the window is open, but its reward comes only with WatchAd, after
    // the closing has had a second to finish.
    window->videoButton->SimulateClick();
    window->Close();
    Run(1.0f);
    WatchAd();
    // Well past the 0.75 s in which a running take-all would have raised both cards. Card 0 is
    // left out of the sum because its own pick raised it.
    Run(2.0f);
    EXPECT_EQ(LevelOf(1) + LevelOf(2), 0);
}

}  // namespace
