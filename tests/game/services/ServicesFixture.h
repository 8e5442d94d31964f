#pragma once
// An engine with the service doubles installed: a scripted ad network, a settable network, recorded
// analytics and stores in a temporary data folder. Scenes by build index come from `builders` (an empty scene
// for any index without one), so the loading scene can open the maps.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Clock.h"
#include "platform/services/Network.h"
#include "platform/stores/GameStores.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"

class TempDataDir {
  public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mill-services-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

class ServicesFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int kScenes = 4;

    ServicesFixture() {
        engine = std::make_unique<eng::Engine>();
        eng::GameStores::Of(*engine).Open(data.path);
        engine->LendService<eng::AdNetwork>(ads);
        engine->LendService<eng::Network>(network);
        engine->LendService<eng::Analytics>(analytics);
        engine->SetSceneFactory(
            [this](int index) {
                auto scene = std::make_unique<eng::Scene>("scene " + std::to_string(index), index);
                if (auto it = builders.find(index); it != builders.end()) it->second(*scene);
                return scene;
            },
            kScenes);
    }
    // The stores go with the engine.
    ~ServicesFixture() override { engine.reset(); }

    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) engine->Frame(kDt);
    }
    void Frame() { engine->Frame(kDt); }
    int ActiveIndex() { return engine->ActiveScene() ? engine->ActiveScene()->BuildIndex() : -1; }

    TempDataDir data;
    eng::ScriptedAdNetwork ads;
    eng::FakeNetwork network{true};
    eng::RealClock clock;
    eng::RecordingAnalytics analytics{clock};
    std::map<int, std::function<void(eng::Scene&)>> builders;
    std::unique_ptr<eng::Engine> engine;
};

// The value of parameter `key` of `e` as text ("true"/"false" for booleans), "" when absent.
inline std::string Param(const eng::AnalyticsEvent& e, const std::string& key) {
    for (const auto& [k, v] : e.params) {
        if (k != key) continue;
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        return "?";
    }
    return "";
}
