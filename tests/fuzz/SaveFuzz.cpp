/*
 * Gives one input's bytes to both stores as their files on disk, then checks what they promise: a
 * value written and reported as flushed must be read back by a second store. Arbitrary bytes may
 * be refused, so those checks count only when Open returned true. A broken promise goes through
 * Fail, which aborts so that the fuzzer keeps the input.
 */
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/stores/PreferenceStore.h"
#include "platform/stores/SaveStore.h"

namespace fs = std::filesystem;

namespace {

// The keys the game reads, so the fuzzer can find values of every type under them.
const char* const kKeys[] = {"CurrencySoft", "CurrencyHard",     "CurrentMap",
                             "UnlockedMaps", "0SaveLevel",       "0SaveLevelProgress",
                             "0SaveZONE3",   "0OfflineEarnings", "k"};

// Made on the first call and reused for the whole process. mkdtemp overwrites the six X's in
// place, so the returned pattern is the real path.
const std::string& Folder() {
    static std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "mill-fuzz-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

void Fail(const char* what) {
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}

}  // namespace

int FuzzSave(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    std::error_code ec;
    // Files left by the previous input must not affect this one. With the error code overload a
    // failed listing does not throw.
    for (auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
    std::string save = folder + "/Save_0.data", prefs = folder + "/Preferences.db";
    for (const std::string& path : {save, prefs}) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    eng::LogCapture quiet;
    {
        eng::SaveStore store;
        bool usable = store.Open(save);
        // The results are dropped: each key is asked for as each type, whatever the bytes hold
        // under it.
        for (const char* key : kKeys) {
            store.GetInt(key);
            store.GetBool(key);
            store.GetString(key);
            store.GetInts(key);
        }
        store.SetInt("fuzz", 7);
        store.SetInts("UnlockedMaps", {0, 1});
        store.DeleteKey("CurrencyHard");
        bool flushed = store.Flush();
        if (usable && flushed) {
            // What a flush reported as written is what the next start reads, without a report.
            eng::LogCapture again;
            eng::SaveStore reopened;
            if (!reopened.Open(save)) Fail("a flushed save does not open");
            if (reopened.GetInt("fuzz") != 7) Fail("a flushed value was lost");
            if (reopened.GetInts("UnlockedMaps") != std::vector<int>{0, 1}) Fail("a flushed list was lost");
            if (reopened.HasKey("CurrencyHard")) Fail("a deleted key came back");
            if (!again.Entries().empty()) Fail("a flushed save is reported on reopening");
        }
    }
    {
        eng::PreferenceStore preferences;
        bool usable = preferences.Open(prefs);
        for (const char* key : kKeys) preferences.GetInt(key);
        preferences.SetInt("firstMoney0", 1);
        // No flush comes first: a preference must be readable by a second store as soon as SetInt
        // has returned.
        if (usable) {
            eng::PreferenceStore reopened;
            if (!reopened.Open(prefs) || reopened.GetInt("firstMoney0") != 1) Fail("a preference was lost");
        }
    }
    return 0;
}
