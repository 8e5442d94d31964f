/*
 * Holds all preferences in a map and mirrors each change to an SQLite table at once. Reads are
 * answered from the map alone; SetInt, DeleteKey and DeleteAll change the map first and then the
 * file, when there is one. A failed write therefore leaves the new value in memory, and
 * WriteFailed logs it once until a write succeeds again.
 */
#include "PreferenceStore.h"

#include <sqlite3.h>

#include <limits>

#include "SqliteFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// The column names here must agree with the SQL in Open, SetInt, DeleteKey and DeleteAll.
const stores::TableLayout kPreferenceTable{
    "preferences",
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    {{"key", "TEXT", false, true}, {"value", "INTEGER", true, false}}};

}  // namespace

// Defined here because the header only declares stores::Connection, and the unique_ptr needs the
// whole type to destroy it.
PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

// Forgets everything about the previous file, then reads rows into a separate map. That map
// replaces _values only when OpenStoreFile succeeds, so a rejected file leaves no half-read values
// behind.
bool PreferenceStore::Open(const std::string& path) {
    _values.clear();
    _reportedKeys.clear();
    _copyAside.clear();
    _path = path;
    _writeFailing = false;
    _db = std::make_unique<stores::Connection>();
    std::string unopened;  // a connection not yet open only takes note
    _db->SetSynchronous(_synchronous, unopened);

    std::map<std::string, int, std::less<>> loaded;
    auto reader = [&loaded](stores::Connection& db, std::string& reason) {
        // Each run of the reader starts empty: emplace does not replace a key already there, so
        // rows of an earlier run would win.
        loaded.clear();
        auto row = [&loaded](stores::Statement& rows, std::string key, std::string& why) {
            long long value = rows.ColumnInt(1);
            // SQLite integers have 64 bits. A stored 3000000000 is above the int maximum of
            // 2147483647, so the row is refused with a reason rather than cut short by the cast
            // below.
            if (rows.ColumnType(1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                why = "key \"" + key + "\" holds \"" + rows.ColumnText(1) + "\", not an int";
                return false;
            }
            loaded.emplace(std::move(key), static_cast<int>(value));
            return true;
        };
        return stores::ReadKeyedRows(db, "SELECT key, value FROM preferences", row, reason);
    };

    if (!stores::OpenStoreFile(*_db, path, kPreferenceTable, reader, "Preference file")) {
        // Without a connection HasFile is false, and later changes stay in the map.
        _db.reset();
        return false;
    }
    _values = std::move(loaded);
    return true;
}

void PreferenceStore::OpenInMemory() {
    _values.clear();
    _reportedKeys.clear();
    _copyAside.clear();
    _path.clear();
    _db.reset();
    _writeFailing = false;
}

bool PreferenceStore::HasFile() const {
    return _db && _db->IsOpen();
}

// Remembered even with no file open, since Open passes _synchronous to the new connection.
void PreferenceStore::SetSynchronous(bool on) {
    _synchronous = on;
    std::string error;
    if (HasFile() && !_db->SetSynchronous(on, error))
        Log::Warning("Preference file " + _path + ": cannot change how writes reach the disk (" + error +
                     ")");
}

bool PreferenceStore::Synchronous() const {
    return HasFile() && _db->Synchronous();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

// With bounds 0 to 100, a stored 120 is returned and saved as 100, and a stored -5 as 0. An absent
// key gives the default, which is neither checked against the bounds nor stored.
int PreferenceStore::GetIntWithin(std::string_view key, int defaultValue, int min, int max) {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const int value = it->second;
    if (value >= min && value <= max) return value;
    const int held = value < min ? min : max;
    // Must come before SetInt, which overwrites the bad value that the copied file is meant to
    // preserve.
    ReportOutOfRange(key,
                     "key \"" + std::string(key) + "\" holds " + std::to_string(value) + ", outside " +
                         std::to_string(min) + " to " + std::to_string(max),
                     held);
    SetInt(key, held);
    return held;
}

void PreferenceStore::ReportOutOfRange(std::string_view key, const std::string& reason, int readsAs) {
    // emplace says whether the key was new, so a key is reported once until the store is opened
    // again.
    if (!_reportedKeys.emplace(key).second) return;
    const std::string readsText = "; it reads as " + std::to_string(readsAs);
    if (!HasFile()) {
        Log::Warning("Preference store: " + reason + readsText);
        return;
    }
    // Copied once a run, before the value is written over.
    Log::Warning("Preference file " + _path + ": " + reason + readsText +
                 stores::CopyAsideOnce(_path, _copyAside));
}

// Writes to the file even when the value is the same as before.
void PreferenceStore::SetInt(std::string_view key, int value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
    if (!HasFile()) return;
    stores::Statement upsert(_db->Handle(), "INSERT OR REPLACE INTO preferences(key, value) VALUES(?1, ?2)");
    upsert.BindText(1, key);
    upsert.BindInt(2, value);
    // The map already has the value, so the game goes on with it although the file does not.
    if (upsert.Step() != SQLITE_DONE) return WriteFailed(_db->LastError());
    // A success ends the run of failures, so the next failure is logged again.
    _writeFailing = false;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // An absent key costs no SQL statement.
    if (it == _values.end()) return;
    _values.erase(it);
    if (!HasFile()) return;
    stores::Statement remove(_db->Handle(), "DELETE FROM preferences WHERE key = ?1");
    remove.BindText(1, key);
    if (remove.Step() != SQLITE_DONE) return WriteFailed(_db->LastError());
    _writeFailing = false;
}

std::vector<std::string> PreferenceStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys sharing a prefix are neighbours in the sorted map. With "lv1", "lv2" and "m", the
    // prefix "lv" starts at "lv1" and stops at "m".
    for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    if (!HasFile()) return;
    std::string error;
    if (!_db->Exec("DELETE FROM preferences", error)) return WriteFailed(error);
    _writeFailing = false;
}

void PreferenceStore::WriteFailed(const std::string& why) {
    // One message per run of failures, not one per value.
    if (_writeFailing) return;
    _writeFailing = true;
    Log::Error("Preference file " + _path + " could not be written (" + why +
               "); changes are kept in memory");
}

}  // namespace eng
