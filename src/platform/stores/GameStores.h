#pragma once
// The process-wide pair of stores: the save store (Save_0.data) and the preference store (Preferences.db),
// both in the data folder. The app opens them once at start-up, before the first scene runs; tests open them
// in a temporary folder or in memory.
#include <memory>
#include <string>

#include "PreferenceStore.h"
#include "SaveStore.h"

namespace eng {

class Engine;

class GameStores {
  public:
    // "{0}_{1}.data" with "Save" and the profile number; only profile 0 is used.
    static constexpr const char* kSaveFileName = "Save_0.data";
    static constexpr const char* kPreferenceFileName = "Preferences.db";

    // Opens both stores in `folder` (created when missing), replacing any opened before. When the folder
    // cannot be had the stores live in memory (the reason is logged).
    static GameStores& Open(const std::string& folder);
    // Stores without files.
    static GameStores& OpenInMemory();
    // Drops the stores without writing: an orderly exit flushes first (the quit event does).
    static void Close();
    static bool IsOpen();
    // The open stores. Used before Open, it opens them in memory and says so in the log once.
    static GameStores& Get();

    // Writes the save store whenever the engine reports a pause, a loss of focus or the quit.
    static void WriteOnPauseAndQuit(Engine& engine);

    SaveStore& save() { return _save; }
    PreferenceStore& preferences() { return _preferences; }
    // Writes the save store (the preference store is always written through).
    bool Flush() { return _save.Flush(); }
    // "" for stores in memory.
    const std::string& Folder() const { return _folder; }

  private:
    GameStores() = default;
    SaveStore _save;
    PreferenceStore _preferences;
    std::string _folder;
};

}  // namespace eng
