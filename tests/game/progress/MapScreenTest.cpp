// The map screen: each card's state from the saved maps (current, unlocked with its offline money, next,
// hidden), the popup's name, progress and money, travelling to another map, the locked and coming-soon
// popups, and the screen opened and closed through the map buttons.
#include <memory>

#include "ProgressFixture.h"
#include "economy/GameSave.h"
#include "economy/SaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/MapController.h"
#include "progress/MapItem.h"
#include "progress/MapWindow.h"
#include "progress/MapWindowPopup.h"
#include "progress/ProgressController.h"
#include "progress/ProgressWindow.h"
#include "ui/BaseButton.h"
#include "ui/MapOpenButton.h"
#include "ui/ScreenSpace.h"

namespace {

// Three distinct colours, so a comparison with a card's shadow tells exactly which state painted
// it.
const eng::Color kActive{0, 1, 0, 1}, kUnlock{0, 0, 1, 1}, kNext{1, 1, 0, 1};

// Adds the map screen to the fixture's scene. The cards vector is filled but not emptied, so
// StartAll is meant to run once per test; a second call would leave the first scene's cards at the
// front, where the tests index them.
class MapScreenTest : public ProgressFixture {
  protected:
    // The map screen of the current scene, before the screen's Init: a controller with three cards, the map
    // window with its two buttons and the popup.
    void BuildMapScreen() {
        // Needs the scene, canvas and screen that StartScene creates. The controller is created
        // directly in the scene, while the cards are its children and the window and popup hang
        // under the canvas.
        controllerObject = scene->CreateObject("MapController");
        controller = controllerObject->AddComponent<MapController>();
        controller->screenSpace = screen;
        controller->map = scene->CreateObject("Overview", controllerObject);
        // Three cards against two tables in config: with only map 0 unlocked, this gives one card
        // each for the current, next and hidden states.
        for (int id = 0; id < 3; ++id) {
            eng::GameObject* o = Node("Card" + std::to_string(id), controllerObject);
            auto* card = o->AddComponent<MapItem>();
            card->mapId = id;
            card->infoText = Node("Info", o)->AddComponent<eng::Text>();
            card->shadow = Node("Shadow", o)->AddComponent<eng::Image>();
            card->activeColor = kActive;
            card->unlockColor = kUnlock;
            card->nextColor = kNext;
            card->visual = Node("Body", o);
            card->arrow = Node("Arrow", o);
            // Hidden from the start, so an arrow found active later was switched on by the card's
            // state.
            card->arrow->SetActive(false);
            card->button = MakeButton("Button", o);
            cards.push_back(card);
        }
        eng::GameObject* windowObject = Node("MapWindow");
        mapWindow = windowObject->AddComponent<MapWindow>();
        openButton = MakeButton<MapOpenButton>("Open", windowObject);
        closeButton = MakeButton<MapOpenButton>("Close", windowObject);
        // Only this button gets a type; the open button works with the default one.
        closeButton->type = MapButtonType::Close;
        mapWindow->mapOpenButtons = {openButton, closeButton};

        eng::GameObject* popupObject = Node("MapPopup");
        popup = popupObject->AddComponent<MapWindowPopup>();
        // The popup shares the config object that StartProgress hands to the ProgressController,
        // so a change to currentLevel reaches both.
        popup->config = &config;
        popup->nextLevelButton = MakeButton("Go", popupObject);
        popup->closeWButton = MakeButton("X", popupObject);
        popup->progress = Node("Progress", popupObject)->AddComponent<eng::Image>();
        popup->currentProgress = Node("Percent", popupObject)->AddComponent<eng::Text>();
        popup->currentMoney = Node("Money", popupObject)->AddComponent<eng::Text>();
        popup->mapName = Node("Name", popupObject)->AddComponent<eng::Text>();
        popup->statsPanel = Node("Stats", popupObject);
        popup->lockedPanel = Node("Locked", popupObject);
        popup->lockedPanel2 = Node("ComingSoon", popupObject);

        // Records the index of each scene the engine asks for and returns an empty scene in its
        // place. The fixture's own StartScene sets its scene directly, so loadedScenes holds only
        // loads that the map screen caused.
        engine.SetSceneFactory(
            [this](int index) {
                loadedScenes.push_back(index);
                return std::make_unique<eng::Scene>("next", index);
            },
            3);
    }
    template <class B = BaseButton>
    B* MakeButton(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* o = Node(name, parent);
        o->AddComponent<eng::Image>();
        o->AddComponent<eng::Button>();
        return o->AddComponent<B>();
    }
    // Everything the bootstrap runs, then the first frame (the map controller's start).
    void StartAll(int mapId) {
        StartScene(mapId);
        BuildMapScreen();
        StartProgress(true);
        Run(kDt);
    }
    // Replaces the whole list, so map 0 must be named again for it to stay unlocked.
    void SetUnlocked(std::vector<int> maps) {
        eng::GameStores::Of(engine).save().SetInts("UnlockedMaps", maps);
    }
    // Map `id` was last played this many minutes ago.
    void PlayedAgo(int id, int minutes) {
        eng::FakeClock then;
        then.SetText("2026-12-23 05:34:11");
        then.Advance(-static_cast<std::int64_t>(minutes) * 60);
        eng::GameStores::Of(engine).save().SetString(std::to_string(id) + "OfflineEarnings", then.NowText());
    }
    std::string Info(int card) const { return cards[static_cast<std::size_t>(card)]->infoText->text; }

    eng::GameObject* controllerObject = nullptr;
    MapController* controller = nullptr;
    std::vector<MapItem*> cards;
    MapWindow* mapWindow = nullptr;
    MapOpenButton* openButton = nullptr;
    MapOpenButton* closeButton = nullptr;
    MapWindowPopup* popup = nullptr;
    std::vector<int> loadedScenes;
};

// The percentage is cut off and not rounded: 0.999 gives 99, so 100 shows only for a full share.
// Map names count from 1 while ids count from 0, and zero offline money turns into the word
// "Unlocked".
TEST(MapPopupTextTest, NamesPercentAndMoney) {
    EXPECT_EQ(MapWindowPopup::MapName(0), "Lumber 1");
    EXPECT_EQ(MapWindowPopup::MapName(1), "Lumber 2");
    EXPECT_EQ(MapWindowPopup::PercentText(0.4f), "40 / 100");
    EXPECT_EQ(MapWindowPopup::PercentText(0.999f), "99 / 100");
    EXPECT_EQ(MapWindowPopup::MoneyText(300), "300/400");
    EXPECT_EQ(MapItem::UnlockedText(0), "Unlocked");
    EXPECT_EQ(MapItem::UnlockedText(300), "S 300");
}

// The share is the total at which the previous level ended over the last threshold: level 2 gives
// 10 / 60 and level 3 gives 30 / 60. Levels 0 and 1 have no finished level and give 0; level 9 is
// past the table and stays at 1.
TEST(MapProgressTest, ShareOfTheTableByLevel) {
    ProgressConfig config;
    config.pointsOnLevels = {{{10, 30, 60}, 0}};
    struct Case {
        int level;
        float fill;
    } cases[] = {{1, 0}, {2, 10.0f / 60}, {3, 0.5f}, {4, 1}, {9, 1}, {0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(config.MapProgress(0, c.level), c.fill, 1e-6f) << c.level;
    EXPECT_FLOAT_EQ(config.MapProgress(5, 3), 0) << "no table";
}

// The single frame in StartAll is enough for the controller to start and leave its object and the
// window inactive. The longer runs after each click let the opening and closing animations finish
// before the states are read.
TEST_F(MapScreenTest, StartWiresTheCardsAndClosesTheScreen) {
    StartAll(0);
    EXPECT_EQ(controller->Items().size(), 3u);
    EXPECT_FALSE(controllerObject->ActiveSelf());
    EXPECT_FALSE(mapWindow->gameObject().ActiveSelf());

    openButton->SimulateClick();
    EXPECT_TRUE(controllerObject->ActiveSelf());
    EXPECT_TRUE(mapWindow->IsOpened());
    Run(1.0f);
    EXPECT_FALSE(progressWindow->gameObject().ActiveSelf()) << "the level bar hides behind the map";
    EXPECT_FLOAT_EQ(controller->map->transform().LocalScale().x, 1);

    closeButton->SimulateClick();
    Run(1.5f);
    EXPECT_FALSE(controllerObject->ActiveSelf());
    EXPECT_TRUE(progressWindow->IsOpened());
}

TEST_F(MapScreenTest, CardStatesFromTheUnlockedMaps) {
    // First map only: here, next, hidden.
    StartAll(0);
    controller->OpenMap();
    EXPECT_EQ(cards[0]->CurrentState(), MapItem::State::Current);
    EXPECT_EQ(Info(0), "you're here");
    EXPECT_EQ(cards[0]->shadow->color, kActive);
    EXPECT_EQ(Info(1), "next");
    EXPECT_EQ(cards[1]->shadow->color, kNext);
    EXPECT_EQ(cards[2]->CurrentState(), MapItem::State::Hidden);
    EXPECT_FALSE(cards[2]->gameObject().ActiveSelf());

    // Map 1 unlocked while the card was hidden: the next opening shows map 2 as next again.
    controller->CloseMap();
    Run(1.5f);
    SetUnlocked({0, 1});
    PlayedAgo(1, 30);
    controller->OpenMap();
    EXPECT_EQ(cards[1]->CurrentState(), MapItem::State::Unlocked);
    // Offline money grows by 10 a minute here, so 30 minutes read as 300.
    EXPECT_EQ(Info(1), "S 300");
    EXPECT_EQ(cards[1]->shadow->color, kUnlock);
    EXPECT_TRUE(cards[1]->arrow->ActiveSelf());
    EXPECT_TRUE(cards[2]->gameObject().ActiveSelf());
    EXPECT_EQ(Info(2), "next");

    // The offline money counts up live while the screen is open.
    clock.Advance(60);
    // One more minute makes 31 and so 310. After another hour it would be 910, which the limit of
    // 400 cuts off. Each run lasts slightly over a second to give the open card time to refresh
    // its text.
    Run(1.05f);
    EXPECT_EQ(Info(1), "S 310");
    clock.Advance(3600);
    Run(1.05f);
    EXPECT_EQ(Info(1), "S 400") << "capped";
}

// No "1OfflineEarnings" entry is saved, so there is no time to count from and the card shows the
// word in place of an amount.
TEST_F(MapScreenTest, AnUnlockedMapNeverPlayedReadsUnlocked) {
    SetUnlocked({0, 1});
    StartAll(0);
    controller->OpenMap();
    EXPECT_EQ(Info(1), "Unlocked");
}

// The whole route: a tap on the card opens the popup with that map's figures, and the popup's
// button saves the new current map and has its scene loaded. Scene indexes are the map id plus
// one, so map 1 is saved and loaded as 2.
TEST_F(MapScreenTest, TravellingToAnotherUnlockedMap) {
    SetUnlocked({0, 1});
    eng::GameStores::Of(engine).save().SetInt("1SaveLevel", 3);
    PlayedAgo(1, 30);
    StartAll(0);
    controller->OpenMap();
    cards[1]->button->SimulateClick();
    EXPECT_FALSE(cards[1]->arrow->ActiveSelf()) << "the card's arrow goes with the tap";
    ASSERT_TRUE(popup->IsOpened());
    EXPECT_EQ(popup->mapName->text, "Lumber 2");
    EXPECT_EQ(popup->currentMoney->text, "300/400");
    // Level 3 on map 1: the total at which level 2 ended (23) of the whole table (293).
    EXPECT_NEAR(popup->progress->fillAmount, 23.0f / 293, 1e-5f);
    // 23 / 293 is about 0.078, cut down to 7.
    EXPECT_EQ(popup->currentProgress->text, "7 / 100");
    EXPECT_TRUE(popup->statsPanel->ActiveSelf());
    EXPECT_FALSE(popup->closeWButton->EngineButton()->interactable) << "locked while the popup is open";

    popup->nextLevelButton->SimulateClick();
    EXPECT_EQ(GameSave::Of(engine).GetCurrentMap(), 2) << "scene index of map 1";
    // The load needs frames after the click. From here the cards and popup belong to the replaced
    // scene, so only the engine, the save and the recorded indexes are read.
    Run(kDt * 4);
    EXPECT_EQ(loadedScenes, (std::vector<int>{2}));
    ASSERT_NE(engine.ActiveScene(), nullptr);
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 2);
}

// Saved level 9 would fill 132 / 195 of the bar, while live level 2 fills 6 / 195, so the expected
// value tells the two sources apart.
TEST_F(MapScreenTest, ThePopupOfTheMapBeingPlayedOnlyCloses) {
    StartAll(0);
    eng::GameStores::Of(engine).save().SetInt("0SaveLevel", 9);
    config.currentLevel = 2;  // the live level wins over the saved one
    controller->OpenMap();
    cards[0]->button->SimulateClick();
    EXPECT_EQ(popup->mapName->text, "Lumber 1");
    EXPECT_EQ(popup->currentMoney->text, "0/400");
    EXPECT_NEAR(popup->progress->fillAmount, 6.0f / 195, 1e-5f);
    popup->nextLevelButton->SimulateClick();
    // Long enough for the popup and then the map to finish closing, after which the popup's close
    // button can be used again.
    Run(1.5f);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_TRUE(popup->closeWButton->EngineButton()->interactable);
    EXPECT_FALSE(controllerObject->ActiveSelf()) << "the screen's own action closes the map";
    EXPECT_TRUE(loadedScenes.empty());
    // 1 is the scene index of map 0, the value from the start of the scene.
    EXPECT_EQ(GameSave::Of(engine).GetCurrentMap(), 1) << "nothing saved";
}

// Only map 0 is unlocked, so map 1 is the next one and shows the locked panel, while map 2 lies
// beyond it and shows the other. In both cases the popup's button must neither load a scene nor
// change the saved map.
TEST_F(MapScreenTest, LockedMapsShowTheirPanelAndGoNowhere) {
    StartAll(0);
    struct Case {
        int id;
        bool locked, comingSoon;
    } cases[] = {{1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        popup->Open({c.id});
        EXPECT_FALSE(popup->statsPanel->ActiveSelf()) << c.id;
        EXPECT_EQ(popup->lockedPanel->ActiveSelf(), c.locked) << c.id;
        EXPECT_EQ(popup->lockedPanel2->ActiveSelf(), c.comingSoon) << c.id;
        popup->nextLevelButton->SimulateClick();
        // Lets the popup finish closing before the next case opens it again.
        Run(1.5f);
    }
    EXPECT_TRUE(loadedScenes.empty());
    EXPECT_EQ(GameSave::Of(engine).GetCurrentMap(), 1);
    // An empty opening shows the stats panel without content.
    popup->Open({});
    EXPECT_TRUE(popup->statsPanel->ActiveSelf());
    EXPECT_FALSE(popup->lockedPanel->ActiveSelf());
}

// Opening adds one action to the three permanent ones. The second Open must replace the first
// one's action, giving 4 and not 5, or a single click would run the actions of both maps. Close
// returns the count to 3 and leaves the permanent ones alone.
TEST_F(MapScreenTest, EachOpeningAddsOneActionAndClosingRemovesIt) {
    SetUnlocked({0, 1});
    StartAll(0);
    const int permanent = popup->Callback.Count();
    EXPECT_EQ(permanent, 3) << "close map, game panel, progress window";
    popup->Open({1});
    popup->Open({0});  // reopened without a close
    EXPECT_EQ(popup->Callback.Count(), permanent + 1);
    popup->Close();
    EXPECT_EQ(popup->Callback.Count(), permanent);
}

}  // namespace
