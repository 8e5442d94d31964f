#include "GameStores.h"

#include <filesystem>
#include <vector>

#include "DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

std::unique_ptr<GameStores>& Instance() {
    static std::unique_ptr<GameStores> instance;
    return instance;
}

}  // namespace

GameStores& GameStores::Open(const std::string& folder) {
    Close();
    Instance().reset(new GameStores());
    GameStores& stores = *Instance();
    std::string prepared = PrepareDataFolder(folder);
    if (prepared.empty()) {
        stores._save.OpenInMemory();
        stores._preferences.OpenInMemory();
        return stores;
    }
    stores._folder = prepared;
    std::filesystem::path dir(prepared);
    stores._save.Open((dir / kSaveFileName).string());
    stores._preferences.Open((dir / kPreferenceFileName).string());
    return stores;
}

GameStores& GameStores::OpenInMemory() {
    Close();
    Instance().reset(new GameStores());
    Instance()->_save.OpenInMemory();
    Instance()->_preferences.OpenInMemory();
    return *Instance();
}

void GameStores::Close() {
    Instance().reset();
}

bool GameStores::IsOpen() {
    return Instance() != nullptr;
}

GameStores& GameStores::Get() {
    if (!Instance()) {
        Log::Warning("Stores used before being opened: values are kept in memory only");
        return OpenInMemory();
    }
    return *Instance();
}

void GameStores::WriteOnPauseAndQuit(Engine& engine) {
    // The handlers look the stores up when they fire, so they stay valid if the stores are reopened; they
    // end with the engine.
    static std::vector<Connection> writes;
    writes.push_back(engine.onApplicationPause.Add([](bool paused) {
        if (paused && IsOpen()) Get().Flush();
    }));
    writes.push_back(engine.onQuit.Add([] {
        if (IsOpen()) Get().Flush();
    }));
}

}  // namespace eng
