#pragma once
// The key-value save store: typed values under text keys, all held in memory. The file is read once when the
// store opens and written only by Flush (the app calls it when it is paused, loses focus or quits), which
// writes what changed since the last flush in one transaction, so a run that dies between two flushes
// leaves the previous complete file.
//
// A value read as another type than the file holds (an int stored as text) is damage: it is reported once,
// the file is copied aside before the game can overwrite the value, and the getter yields its default. So is
// an int beyond the range its reader can hold (GetIntWithin), which reads as the nearest value held.
//
// File layout: save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL), type one of
// "int", "bool" ("1"/"0"), "text", "ints" (decimal numbers joined by commas, "" for an empty list).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

namespace stores {
class Connection;
}

// What was found damaged in this run's save file, and where the file was kept.
struct SaveDamage {
    std::string reason;  // "key \"CurrencySoft\" holds a text, not an int"
    std::string keptAs;  // the copy or the moved file; "" when none could be made
    bool startedFresh;   // the whole file was unusable and the store started empty
};

class SaveStore {
  public:
    SaveStore();
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Reads the file (a missing one is created empty, a damaged one kept aside with a logged message and
    // replaced by a fresh one). Returns false when no file could be used: values then live in memory only.
    bool Open(const std::string& path);
    // No file at all: Flush keeps nothing (tests and tools).
    void OpenInMemory();
    const std::string& Path() const { return _path; }
    bool HasFile() const;
    // Whether writes wait until the disk holds them (the default). Off, a crash of the process still leaves a
    // complete file, a power cut may not: for folders nobody plays on again, such as balancing runs'. Set
    // before Open, it holds from the file's first write.
    void SetSynchronous(bool on);
    bool Synchronous() const;

    bool HasKey(std::string_view key) const;
    // Returns whether the key was there.
    bool DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const { return _values.size(); }

    // Each getter yields the default when the key is absent or holds a value of another type (the latter is
    // reported as damage, see above).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::vector<int> GetInts(std::string_view key, const std::vector<int>& defaultValue = {}) const;
    // The int under `key` when it lies in [min, max], the default when absent. A value outside is damage of
    // that value: reported once (with a warning; the file is copied aside first, as above), and `instead`
    // (the nearest bound unless given) is used and set in its place, so the next flush stores a value the
    // game can hold.
    int GetIntWithin(std::string_view key, int defaultValue, int min, int max,
                     std::optional<int> instead = std::nullopt);

    // Insert, or replace whatever the key held (whatever its type).
    void SetInt(std::string_view key, int value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);
    void SetInts(std::string_view key, std::vector<int> value);

    // Writes every value to the file in one transaction. False (and logged) when the write failed; the
    // file then still holds the previous complete state and the values stay pending.
    bool Flush();
    // Values changed since the last successful write.
    bool IsDirty() const { return _clearAll || _changedCount != 0 || !_deleted.empty(); }
    // Keys a Flush would write or delete.
    std::size_t PendingCount() const { return _changedCount + _deleted.size(); }

    // Damage found since Open: the game reads it to make up for what a fresh start takes away.
    const std::vector<SaveDamage>& Damage() const { return _damage; }
    // The file could not be used and the store started empty (kept aside, or unreadable).
    bool StartedFresh() const;
    // True once after a fresh start, so whatever a fresh game hands out again (the start money) is handed
    // out once, whichever scene asks first.
    bool AcknowledgeFreshStart();

  private:
    using Value = std::variant<int, bool, std::string, std::vector<int>>;
    // A value and whether it changed since the last flush. The flag lives beside the value so that setting
    // a key the store already holds (the game does it many times a second) costs no memory.
    struct Entry {
        Value value;
        bool changed = false;
    };
    using Values = std::map<std::string, Entry, std::less<>>;
    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    void MarkChanged(Values::iterator it);
    void ClearPending();
    void ReportWrongType(std::string_view key, const Value& held, const char* wanted) const;
    // One report per key: `reason` says what the key holds, `readsAs` what the game uses instead.
    void ReportValue(std::string_view key, const std::string& reason, const std::string& readsAs,
                     bool warning) const;

    // Keys first set in play (a purchase writes its pad's first values) take a node made when the store
    // opened, key room included, so that setting them allocates nothing while these last.
    static constexpr std::size_t kSpareKeys = 256;
    static constexpr std::size_t kSpareKeyRoom = 48;
    void MakeSpareNodes();

    Values _values;
    std::vector<Values::node_type> _spareNodes;
    std::size_t _changedCount = 0;
    // Keys deleted since the last flush; all rows go first when the store was cleared.
    std::set<std::string, std::less<>> _deleted;
    bool _clearAll = false;
    std::unique_ptr<stores::Connection> _db;
    bool _synchronous = true;
    std::string _path;
    // Reported from const getters, hence mutable: one report per key, one copy of the file per run.
    mutable std::vector<SaveDamage> _damage;
    mutable std::set<std::string, std::less<>> _reportedKeys;
    mutable std::string _copyAside;
    bool _freshStartAcknowledged = false;
};

}  // namespace eng
