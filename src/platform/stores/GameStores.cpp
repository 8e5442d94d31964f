/*
 * Owns an engine's save store and preference store and opens, replaces and closes them together.
 * Open prepares the data folder and falls back to memory when there is none; a store asked for too
 * early is opened in memory by EnsureOpen. The synchronous setting is kept here as well, so that
 * it outlives the stores it was given to.
 */
#include "GameStores.h"

#include <filesystem>

#include "DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

GameStores& GameStores::Of(Engine& engine) {
    return engine.Service<GameStores>();
}

GameStores* GameStores::Find(const Engine& engine) {
    return engine.FindService<GameStores>();
}

// Destroys the stores held so far, so references got earlier from save() or preferences() dangle
// afterwards, and unflushed save values are lost.
GameStores& GameStores::Open(const std::string& folder) {
    Close();
    _save = std::make_unique<SaveStore>();
    _preferences = std::make_unique<PreferenceStore>();
    // Set before the files are opened, so that it already holds for the first write.
    _save->SetSynchronous(_synchronous);
    _preferences->SetSynchronous(_synchronous);
    _open = true;
    std::string prepared = PrepareDataFolder(folder);
    // _folder stays "" here, as Close left it, which is how callers recognise stores in memory.
    if (prepared.empty()) {
        _save->OpenInMemory();
        _preferences->OpenInMemory();
        return *this;
    }
    _folder = prepared;
    std::filesystem::path dir(prepared);
    _save->Open((dir / kSaveFileName).string());
    _preferences->Open((dir / kPreferenceFileName).string());
    return *this;
}

GameStores& GameStores::SetSynchronous(bool on) {
    _synchronous = on;
    if (_save) _save->SetSynchronous(on);
    if (_preferences) _preferences->SetSynchronous(on);
    return *this;
}

GameStores& GameStores::OpenInMemory() {
    Close();
    _save = std::make_unique<SaveStore>();
    _preferences = std::make_unique<PreferenceStore>();
    _open = true;
    _save->OpenInMemory();
    _preferences->OpenInMemory();
    return *this;
}

void GameStores::Close() {
    _save.reset();
    _preferences.reset();
    _folder.clear();
    _open = false;
}

// Once this has run, _open is true, so the warning comes once until the next Close.
void GameStores::EnsureOpen() {
    if (_open) return;
    Log::Warning("Stores used before being opened: values are kept in memory only");
    OpenInMemory();
}

SaveStore& GameStores::save() {
    EnsureOpen();
    return *_save;
}

PreferenceStore& GameStores::preferences() {
    EnsureOpen();
    return *_preferences;
}

void GameStores::WriteOnPauseAndQuit() {
    // Whatever the stores hold when the engine reports it, reopened ones included; closed ones are skipped.
    _onPause = _engine.onApplicationPause.Add([this](bool paused) {
        // The event also reports the end of a pause, with false, when nothing needs writing.
        if (paused) Flush();
    });
    _onQuit = _engine.onQuit.Add([this] { Flush(); });
}

}  // namespace eng
