#pragma once
// The pair of stores of one engine: the save store (Save_0.data) and the preference store (Preferences.db),
// both in the data folder. The app opens them once at start-up, before the first scene runs; tests open them
// in a temporary folder or in memory.
#include <memory>
#include <string>

#include "PreferenceStore.h"
#include "SaveStore.h"
#include "platform/core/Event.h"

namespace eng {

class Engine;

class GameStores {
  public:
    // "{0}_{1}.data" with "Save" and the profile number; only profile 0 is used.
    static constexpr const char* kSaveFileName = "Save_0.data";
    static constexpr const char* kPreferenceFileName = "Preferences.db";

    // The stores of `engine`. Used before Open, they are opened in memory (the log says so once).
    static GameStores& Of(Engine& engine);
    // The stores of `engine` if it has any yet.
    static GameStores* Find(const Engine& engine);

    explicit GameStores(Engine& engine) : _engine(engine) {}
    GameStores(const GameStores&) = delete;
    GameStores& operator=(const GameStores&) = delete;

    // Opens both stores in `folder` (created when missing), replacing any opened before. When the folder
    // cannot be had the stores live in memory (the reason is logged).
    GameStores& Open(const std::string& folder);
    // Stores without files.
    GameStores& OpenInMemory();
    // Drops the stores without writing: an orderly exit flushes first (the quit event does).
    void Close();
    bool IsOpen() const { return _open; }

    // Whether the stores' writes wait until the disk holds them (the default), for the stores open now and
    // any opened later. See SaveStore::SetSynchronous.
    GameStores& SetSynchronous(bool on);

    // Writes the save store whenever the engine reports a pause, a loss of focus or the quit.
    void WriteOnPauseAndQuit();

    SaveStore& save();
    PreferenceStore& preferences();
    // Writes the save store (the preference store is always written through).
    bool Flush() { return _open && _save->Flush(); }
    // "" for stores in memory.
    const std::string& Folder() const { return _folder; }

  private:
    void EnsureOpen();

    Engine& _engine;
    bool _open = false;
    bool _synchronous = true;
    std::unique_ptr<SaveStore> _save;
    std::unique_ptr<PreferenceStore> _preferences;
    std::string _folder;
    Connection _onPause, _onQuit;
};

}  // namespace eng
