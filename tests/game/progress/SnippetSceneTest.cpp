// The objects proposed for the first map's scene, loaded through the content loader into a small scene and
// wired in bootstrap order: the level bar, the map button revealed by its zone, the map screen with its
// three cards and the popup with the coming-soon panel.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bootstrap/GameTypes.h"
#include "economy/SaveSystem.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/stores/GameStores.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "progress/LevelProgressBar.h"
#include "progress/MapController.h"
#include "progress/MapItem.h"
#include "progress/MapWindowPopup.h"
#include "progress/ProgressController.h"
#include "progress/ProgressParticleController.h"
#include "progress/ProgressTypes.h"
#include "progress/ProgressWindow.h"
#include "ui/MapOpenButton.h"
#include "ui/ScreenSpace.h"
#include "world/PoolHandler.h"
#include "zones/ZoneOpener.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Checks that a JSON fixture of scene objects works once it is loaded and wired. The fixture's
// pieces are spliced into a hand-written scene, which is dumped to text and built by the content
// loader into a live engine scene. The single test then calls the set-up steps itself, since no
// bootstrap component is in the scene: save, pools and screen come first, then the stars that take
// both, then the progress controller. After that one scene runs through the whole story, so each
// check depends on the state the earlier ones left: pad opened, points earned, map opened, popup
// shown, map closed.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// A bare map scene around the proposed objects: a bootstrap with the saved state and the pools, the screen
// canvas with its game panel, the worker's follow point and the pad that reveals the map button.
std::string SceneText() {
    // Not const, so indexing with a key the fixture lacks yields null instead of failing, and
    // looping over null adds nothing. The key strings below, with their bracketed notes, must
    // therefore match the fixture letter for letter.
    json snippet =
        ReadJson(std::string(MILL_SOURCE_DIR) + "/tests/game/progress/fixtures/Map0ProgressSnippet.json");
    json bootstrapChildren = json::array();
    bootstrapChildren.push_back({{"name", "SaveSystem"},
                                 {"id", "save_system"},
                                 {"components", json::array({{{"type", "SaveSystem"}, {"mapId", 0}}})}});
    // The fixture lists only the pool entries to append; here they become the handler's entire
    // list.
    bootstrapChildren.push_back(
        {{"name", "Pools"},
         {"id", "pools"},
         {"components",
          json::array({{{"type", "PoolHandler"}, {"pools", snippet["PoolHandler.pools (append)"]}}})}});
    for (auto& o : snippet["bootstrap_children"]) bootstrapChildren.push_back(o);
    json hudChildren = json::array();
    // The panel goes in before the fixture's HUD children because their key asks for that order,
    // and ScreenSpace below refers to it by the id game_panel.
    hudChildren.push_back(
        {{"name", "GamePanel"},
         {"id", "game_panel"},
         {"components", json::array({{{"type", "RectTransform"}}, {{"type", "GamePanel"}}})}});
    for (auto& o : snippet["hud_children (in this order, after game_panel)"]) hudChildren.push_back(o);
    json rootChildren = snippet["root_children"];
    rootChildren.push_back({{"name", "Player"}, {"id", "player"}, {"position", {0, 0, -6}}});
    // The id is what ties this pad to the test, which looks it up and opens it to reveal the map
    // button.
    rootChildren.push_back({{"name", "CarYardPad"},
                            {"id", "pad_car_yard"},
                            {"components", json::array({{{"type", "ZoneOpener"}}})}});
    json scene = {{"name", "Map0Progress"},
                  {"objects",
                   json::array({
                       {{"name", "Bootstrap"}, {"id", "bootstrap"}, {"children", bootstrapChildren}},
                       {{"name", "CameraRig"},
                        {"id", "camera_controller"},
                        {"components", json::array({{{"type", "CameraController"}}})}},
                       {{"name", "Root"}, {"id", "root"}, {"children", rootChildren}},
                       {{"name", "HudCanvas"},
                        {"id", "hud"},
                        {"components", json::array({{{"type", "Canvas"}, {"renderMode", "ScreenSpace"}},
                                                    {{"type", "RectTransform"}},
                                                    {{"type", "ScreenSpace"}, {"gamePanel", "game_panel"}}})},
                        {"children", hudChildren}},
                   })}};
    return scene.dump();
}

TEST(SnippetSceneTest, TheProposedObjectsLoadAndWork) {
    // Registration precedes the scene build because the scene text names its components by type
    // string.
    eng::RegisterRenderTypes();
    eng::RegisterCameraTypes();
    eng::RegisterInputTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterUiTypes();
    eng::RegisterAudioTypes();
    eng::RegisterAnimTypes();
    eng::RegisterParticleTypes();
    eng::RegisterNavTypes();
    RegisterGameTypes();
    RegisterProgressTypes();

    {
        // The inner scope fixes the order of destruction: content goes first, then the UI system,
        // then the engine both were used with.
        eng::Engine engine;
        eng::GameStores::Of(engine).OpenInMemory();
        eng::UiSystem ui(engine);
        ui.SetScreenSize({1080, 1920});
        eng::Content content;
        content.Open(std::string(MILL_SOURCE_DIR) + "/content");
        engine.SetActiveScene(content.BuildSceneText(SceneText(), "snippet", 1));
        eng::Scene* scene = engine.ActiveScene();
        ASSERT_NE(scene, nullptr);
        // Looks objects up by id, inactive ones included, as the hidden map button shows. EXPECT
        // is used because ASSERT needs a function returning void; a miss prints the id and still
        // returns null.
        auto find = [scene](const char* id) {
            eng::GameObject* o = scene->FindById(id);
            EXPECT_NE(o, nullptr) << id;
            return o;
        };

        // The bootstrap's steps that concern these objects, in its order.
        find("save_system")->GetComponent<SaveSystem>()->Init();
        find("pools")->GetComponent<PoolHandler>()->Initialize();
        auto* screen = find("hud")->GetComponent<ScreenSpace>();
        screen->Init();
        // The stars get the screen and the already initialized pools before the progress
        // controller starts, so both are in place before the first points can be earned.
        auto* stars = find("star_burst")->GetComponent<ProgressParticleController>();
        stars->ClaimScreenSpaceCanvas(screen);
        stars->GetPool(find("pools")->GetComponent<PoolHandler>());
        auto* progress = find("progress")->GetComponent<ProgressController>();
        progress->Initialize();
        engine.Frame(1.0f / 60);

        auto* bar = find("level_bar")->GetComponent<LevelProgressBar>();
        ASSERT_NE(screen->GetWindow<ProgressWindow>(), nullptr);
        // Compares pointers: the window must hand out the very bar that stands in the scene, not
        // merely one of the same type.
        EXPECT_EQ(screen->GetWindow<ProgressWindow>()->GetProgressBar<LevelProgressBar>(), bar);
        // The in-memory store holds no earlier progress, so the count starts at 0, and the 6 is
        // the same need the controller reports on the next line.
        EXPECT_EQ(find("level_count")->GetComponent<eng::Text>()->text, "0 / 6");
        EXPECT_EQ(progress->NeedPoints(), 6);
        eng::GameObject* mapButton = find("map_open_button");
        EXPECT_FALSE(mapButton->ActiveSelf());
        // Opens the zone directly, without a player or a payment. The button has to react within
        // this call, as no frame runs before the next check.
        find("pad_car_yard")->GetComponent<ZoneOpener>()->Open();
        EXPECT_TRUE(mapButton->ActiveSelf());

        // Stars: the purchase's points land after the emitter's duration and icons fly while it plays.
        for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
        EXPECT_EQ(progress->Points(), 3);

        auto* controller = find("map_controller")->GetComponent<MapController>();
        // The three cards are already collected while the map screen is still inactive, so the
        // list does not depend on opening it.
        EXPECT_EQ(controller->Items().size(), 3u);
        EXPECT_FALSE(controller->gameObject().ActiveSelf());
        mapButton->GetComponent<MapOpenButton>()->SimulateClick();
        EXPECT_TRUE(controller->gameObject().ActiveSelf());
        const auto& cards = controller->Items();
        // Stops the test before the indexing below if the cards are not there.
        ASSERT_EQ(cards.size(), 3u);
        // The save was set up with mapId 0, so card 0 is the current map, card 1 the next one, and
        // the third card stays hidden.
        EXPECT_EQ(cards[0]->infoText->text, "you're here");
        EXPECT_EQ(cards[1]->infoText->text, "next");
        EXPECT_FALSE(find("map_card_2")->ActiveSelf());

        auto* popup = screen->GetWindow<MapWindowPopup>();
        ASSERT_NE(popup, nullptr);
        // Indices start at 0, so 2 means the third map, shown as "Lumber 3". The popup is opened
        // directly because that map's card is hidden on the screen.
        popup->Open({2});
        EXPECT_TRUE(find("map_popup_soon")->ActiveSelf());
        EXPECT_EQ(find("map_popup_name")->GetComponent<eng::Text>()->text, "Lumber 3");
        popup->Close();

        // The same component serves for opening and closing; its type field tells the two apart,
        // so it is checked before the click.
        auto* closeButton = find("map_close_button")->GetComponent<MapOpenButton>();
        EXPECT_EQ(closeButton->type, MapButtonType::Close);
        closeButton->SimulateClick();
        // Opening was visible at once, while closing is given 90 frames, or 1.5 seconds, before
        // the screen must be inactive.
        for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60);
        EXPECT_FALSE(controller->gameObject().ActiveSelf());
        EXPECT_TRUE(screen->GetWindow<ProgressWindow>()->IsOpened());
        // Lets go of the scene while the content and the UI system still exist, since both are
        // destroyed before the engine.
        engine.SetActiveScene(nullptr);
    }
}

}  // namespace
