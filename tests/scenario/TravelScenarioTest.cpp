// Travel between the shipped maps: with map 1 unlocked, its popup on map 0's map screen loads map 1's scene
// and saves it as the current map, and the next start of the game opens map 1 directly.
#include <gtest/gtest.h>

#include "MillPlay.h"
#include "economy/GameSave.h"
#include "progress/MapItem.h"
#include "progress/MapWindowPopup.h"
#include "ui/BaseButton.h"
#include "ui/MapOpenButton.h"

using namespace mill_play;

TEST(TravelScenarioTest, MapOnesPopupTravelsThereAndTheNextStartOpensIt) {
    Earlier e;
    e.zonesBought = {1, 2, 3, 4, 5, 6};
    const auto dir = Prepare(e, "travel");
    {
        eng::Engine engine;
        auto& stores = eng::GameStores::Of(engine);
        stores.Open(dir.Path());
        stores.save().SetInts("UnlockedMaps", {0, 1});
        stores.Flush();
        stores.Close();
    }
    const TempFolder kept("mill-travel-kept");
    {
        Scenario s(1, "", dir.Path());
        s.RunUntil(2);
        eng::GameObject* mapButton = s.Find("map_open_button");
        ASSERT_TRUE(mapButton->ActiveInHierarchy()) << "the car yard, bought, shows the map button";
        mapButton->GetComponent<MapOpenButton>()->SimulateClick();
        s.RunUntil(s.Now() + 1);
        s.Find("map_card_1")->GetComponent<MapItem>()->button->SimulateClick();
        s.RunUntil(s.Now() + 1);
        auto* popup = s.Find("map_popup")->GetComponent<MapWindowPopup>();
        ASSERT_TRUE(popup->IsOpened());
        popup->nextLevelButton->SimulateClick();
        ASSERT_TRUE(RunUntil(
            s, [&] { return s.scene().BuildIndex() == 2; }, 10))
            << "map 1's scene loads";
        EXPECT_EQ(s.scene().Name(), "Lumber 2");
        EXPECT_EQ(GameSave::Of(s.engine()).GetCurrentMap(), 2);
        s.RunUntil(s.Now() + 2);
        EXPECT_NE(s.Find("register"), nullptr);
        s.engine().NotifyQuit();
        for (const auto& f : std::filesystem::directory_iterator(s.DataDir()))
            if (f.path().extension() == ".data" || f.path().extension() == ".db")
                std::filesystem::copy_file(f.path(), kept.File(f.path().filename().string()));
    }
    // The next start: the loading scene opens the saved map.
    Scenario next(0, "", kept.Path());
    ASSERT_TRUE(RunUntil(
        next, [&] { return next.scene().BuildIndex() != 0; }, 15));
    EXPECT_EQ(next.scene().BuildIndex(), 2);
}
