/*
 * Keeps typed values (int, bool, text, list of ints) in a map and writes them to an SQLite file
 * only when Flush runs. Open checks the rows and loads them into the map. Setters mark entries as
 * changed through MarkChanged, while deletions wait in _deleted or _clearAll. Flush turns these
 * marks into one transaction and clears them only after the commit, so a failed write can be tried
 * again. Getters go through Find, which reports a value of the wrong type and lets the caller use
 * its default.
 */
#include "SaveStore.h"

#include <sqlite3.h>

#include <charconv>

#include "SqliteFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// The column names here must agree with the SELECT in Open and the statements in Flush.
const stores::TableLayout kSaveTable{
    "save_store",
    "CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)",
    {{"key", "TEXT", false, true}, {"type", "TEXT", true, false}, {"value", "TEXT", true, false}}};

// Accepts only a whole text that is one int: "12x" stops early, " 12" and "+12" do not start with
// a digit or minus, and a number too large for int sets ec.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads what JoinInts writes. "3,-4" gives 3, then start moves to 2 and the rest gives -4. An
// empty text is an empty list, but an empty part is an error, so "3,,4" and "3," both fail. After
// a failure `out` may hold the parts read so far.
bool ParseInts(std::string_view text, std::vector<int>& out) {
    out.clear();
    if (text.empty()) return true;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int value;
        if (!ParseInt(part, value)) return false;
        out.push_back(value);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string JoinInts(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// The index is that of the variant Value, so the names must keep the order of its alternatives.
const char* TypeName(std::size_t index) {
    static const char* const names[] = {"an int", "a bool", "a text", "a list of ints"};
    return names[index];
}

}  // namespace

SaveStore::SaveStore() = default;
SaveStore::~SaveStore() = default;

// Pending changes of the previous file are dropped, not written. Rows go into `loaded` first and
// reach _values only on success, so a refused file leaves nothing half read.
bool SaveStore::Open(const std::string& path) {
    _values.clear();
    ClearPending();
    _damage.clear();
    _reportedKeys.clear();
    _copyAside.clear();
    _freshStartAcknowledged = false;
    _path = path;
    _db = std::make_unique<stores::Connection>();
    std::string unopened;  // a connection not yet open only takes note
    _db->SetSynchronous(_synchronous, unopened);

    Values loaded;
    auto reader = [&loaded](stores::Connection& db, std::string& reason) {
        // Starts empty on each run, because emplace would keep a row left from an earlier one.
        loaded.clear();
        auto row = [&loaded](stores::Statement& rows, std::string key, std::string& why) {
            std::string type = rows.ColumnText(1);
            std::string text = rows.ColumnText(2);
            Value value;
            // The type words must match those Flush writes; a row with another word makes the
            // reader refuse the file.
            if (type == "int") {
                int v;
                if (!ParseInt(text, v)) {
                    why = "key \"" + key + "\" holds \"" + text + "\", not an int";
                    return false;
                }
                value = v;
            } else if (type == "bool") {
                // Flush writes only "0" and "1", so another text, even "true", counts as damage.
                if (text != "0" && text != "1") {
                    why = "key \"" + key + "\" holds \"" + text + "\", not a bool";
                    return false;
                }
                value = text == "1";
            } else if (type == "text") {
                value = std::move(text);
            } else if (type == "ints") {
                std::vector<int> list;
                if (!ParseInts(text, list)) {
                    why = "key \"" + key + "\" holds \"" + text + "\", not a list of ints";
                    return false;
                }
                value = std::move(list);
            } else {
                why = "key \"" + key + "\" has the unknown type \"" + type + "\"";
                return false;
            }
            loaded.emplace(std::move(key), Entry{std::move(value)});
            return true;
        };
        return stores::ReadKeyedRows(db, "SELECT key, type, value FROM save_store", row, reason);
    };

    stores::OpenOutcome outcome;
    bool ok = stores::OpenStoreFile(*_db, path, kSaveTable, reader, "Save file", &outcome);
    // Noted before the result is checked, so the damage is known even when no file could be used.
    if (outcome.damaged) _damage.push_back({outcome.reason, outcome.keptAs, true});
    if (!ok) {
        // With no connection HasFile is false: the store works on in memory and Flush has nothing
        // to write.
        _db.reset();
        return false;
    }
    _values = std::move(loaded);
    MakeSpareNodes();
    return true;
}

void SaveStore::OpenInMemory() {
    _values.clear();
    ClearPending();
    _damage.clear();
    _reportedKeys.clear();
    _copyAside.clear();
    _freshStartAcknowledged = false;
    _path.clear();
    _db.reset();
    MakeSpareNodes();
}

// Stocks map nodes in advance so that Put can add a new key without allocating a node. Reserving
// the vector also fixes the room that DeleteKey checks before it hands a node back.
void SaveStore::MakeSpareNodes() {
    _spareNodes.reserve(kSpareKeys);
    Values made;
    while (_spareNodes.size() < kSpareKeys) {
        // A node can only be made inside a map, so an entry is put into `made` and taken out
        // again. That leaves `made` empty, and the same empty key can be used on the next round.
        Values::node_type node = made.extract(made.emplace(std::string(), Entry{}).first);
        // Room set aside now lets Put assign a key of up to this length without allocating.
        node.key().reserve(kSpareKeyRoom);
        _spareNodes.push_back(std::move(node));
    }
}

bool SaveStore::StartedFresh() const {
    for (const auto& d : _damage)
        if (d.startedFresh) return true;
    return false;
}

// True for one caller per opened file, and only if that file was replaced by a fresh one; later
// calls get false.
bool SaveStore::AcknowledgeFreshStart() {
    if (!StartedFresh() || _freshStartAcknowledged) return false;
    _freshStartAcknowledged = true;
    return true;
}

bool SaveStore::HasFile() const {
    return _db && _db->IsOpen();
}

void SaveStore::SetSynchronous(bool on) {
    _synchronous = on;
    std::string error;
    if (HasFile() && !_db->SetSynchronous(on, error))
        Log::Warning("Save file " + _path + ": cannot change how writes reach the disk (" + error + ")");
}

bool SaveStore::Synchronous() const {
    return HasFile() && _db->Synchronous();
}

// Null means either an absent key or a value of another type; only the second is reported. The
// wanted type's name comes from the index of a Value built from an empty T.
template <class T>
const T* SaveStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    const T* typed = std::get_if<T>(&it->second.value);
    if (!typed) ReportWrongType(key, it->second.value, TypeName(Value(T{}).index()));
    return typed;
}

void SaveStore::ReportWrongType(std::string_view key, const Value& held, const char* wanted) const {
    ReportValue(key, "key \"" + std::string(key) + "\" holds " + TypeName(held.index()) + ", not " + wanted,
                "the default", false);
}

void SaveStore::ReportValue(std::string_view key, const std::string& reason, const std::string& readsAs,
                            bool warning) const {
    // One report per key until the next opening, shared by wrong types and out-of-range values,
    // since getters may ask for the same key again and again.
    if (!_reportedKeys.emplace(key).second) return;
    auto write = [warning](const std::string& message) {
        if (warning)
            Log::Warning(message);
        else
            Log::Error(message);
    };
    // A value the game itself changed this run is the game's own slip; the file still holds what it read.
    auto held = _values.find(key);
    bool changedThisRun = held != _values.end() && held->second.changed;
    // After DeleteAll nothing in the map comes from the file, so blaming the file and copying it
    // would be wrong.
    bool fromFile = HasFile() && !changedThisRun && !_clearAll;
    if (!fromFile) {
        write("Save store: " + reason + "; it reads as " + readsAs);
        return;
    }
    // Copy the file (once a run) before the game writes over the value, so nothing is lost.
    write("Save file " + _path + ": " + reason + "; it reads as " + readsAs +
          stores::CopyAsideOnce(_path, _copyAside));
    // The false says that the file stayed in use, so StartedFresh does not count this entry.
    // _copyAside is read only after CopyAsideOnce above had the chance to fill it.
    _damage.push_back({reason, _copyAside, false});
}

// Takes a spare node for a new key, allocates one when none is left, and otherwise changes the
// entry in place.
void SaveStore::Put(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end() && !_spareNodes.empty()) {
        Values::node_type node = std::move(_spareNodes.back());
        _spareNodes.pop_back();
        node.key().assign(key);
        // A node handed back by DeleteKey still carries its old value and changed flag, so the
        // whole entry is replaced.
        node.mapped() = Entry{std::move(value)};
        it = _values.insert(std::move(node)).position;
    } else if (it == _values.end()) {
        it = _values.emplace(std::string(key), Entry{std::move(value)}).first;
    } else {
        // An equal value leaves the entry unmarked and costs no write. The type is compared too:
        // the int 1 and the bool true differ.
        if (it->second.value == value) return;
        it->second.value = std::move(value);
    }
    MarkChanged(it);
}

// _changedCount equals the number of flagged entries, so an entry set twice before a flush counts
// once.
void SaveStore::MarkChanged(Values::iterator it) {
    if (!it->second.changed) {
        it->second.changed = true;
        ++_changedCount;
    }
    // Set again after a delete: the write replaces the delete.
    if (!_deleted.empty())
        if (auto gone = _deleted.find(it->first); gone != _deleted.end()) _deleted.erase(gone);
}

// Called when the marks are written or no longer matter. The count spares a walk through the map
// when no entry is flagged.
void SaveStore::ClearPending() {
    if (_changedCount != 0)
        for (auto& [key, entry] : _values) entry.changed = false;
    _changedCount = 0;
    _deleted.clear();
    _clearAll = false;
}

bool SaveStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool SaveStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return false;
    // The entry leaves the map with its flag, so the count must drop now or it would stay too
    // high.
    if (it->second.changed) --_changedCount;
    // Its node serves the next new key, while there is room to keep it.
    if (_spareNodes.size() < _spareNodes.capacity())
        _spareNodes.push_back(_values.extract(it));
    else
        _values.erase(it);
    // The row may still be in the file, so the deletion is noted for Flush. A later set of the
    // same key takes the note back in MarkChanged.
    _deleted.emplace(key);
    return true;
}

void SaveStore::DeleteAll() {
    // Keys deleted one by one before this are already noted in _deleted, so nothing is lost by
    // returning.
    if (_values.empty()) return;
    _values.clear();
    // Must come before _clearAll is set, because it resets that flag. Single deletions can go, as
    // the whole table will be emptied.
    ClearPending();
    _clearAll = true;
}

int SaveStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

// With bounds 1 to 10, a stored 14 becomes 10, or `instead` when one is given, which is used
// without checking it against the bounds. An absent key or a wrong type gives the default and
// stores nothing.
int SaveStore::GetIntWithin(std::string_view key, int defaultValue, int min, int max,
                            std::optional<int> instead) {
    const int* v = Find<int>(key);
    if (!v) return defaultValue;
    if (*v >= min && *v <= max) return *v;
    const int held = instead ? *instead : (*v < min ? min : max);
    // Reported before SetInt, which marks the entry as changed: after that, ReportValue would take
    // the value for the game's own and copy no file.
    ReportValue(key,
                "key \"" + std::string(key) + "\" holds " + std::to_string(*v) + ", outside " +
                    std::to_string(min) + " to " + std::to_string(max),
                std::to_string(held), true);
    SetInt(key, held);
    return held;
}

bool SaveStore::GetBool(std::string_view key, bool defaultValue) const {
    const bool* v = Find<bool>(key);
    return v ? *v : defaultValue;
}

std::string SaveStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

std::vector<int> SaveStore::GetInts(std::string_view key, const std::vector<int>& defaultValue) const {
    const std::vector<int>* v = Find<std::vector<int>>(key);
    return v ? *v : defaultValue;
}

void SaveStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void SaveStore::SetBool(std::string_view key, bool value) {
    Put(key, value);
}

void SaveStore::SetString(std::string_view key, std::string_view value) {
    // A text replacing a text reuses its room: the time stamp is rewritten every few seconds.
    auto it = _values.find(key);
    if (it != _values.end())
        if (std::string* held = std::get_if<std::string>(&it->second.value)) {
            if (*held == value) return;
            held->assign(value);
            // This path bypasses Put, so it has to mark the entry itself, or Flush would skip it.
            MarkChanged(it);
            return;
        }
    Put(key, std::string(value));
}

void SaveStore::SetInts(std::string_view key, std::vector<int> value) {
    Put(key, std::move(value));
}

// Returns true when nothing is left to write, which includes a store without a file. False means
// the file is as it was and every mark is kept for the next call.
bool SaveStore::Flush() {
    if (!HasFile()) {
        ClearPending();
        return true;
    }
    if (!IsDirty()) return true;

    std::string error;
    // The result of ROLLBACK is ignored: it also runs when BEGIN itself failed and there is no
    // transaction to undo.
    auto fail = [&](std::string why) {
        std::string ignored;
        _db->Exec("ROLLBACK", ignored);
        Log::Error("Save file " + _path + " cannot be written (" + why +
                   "); it keeps its previous state and the changes stay pending");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a file locked by another connection fails here
    // rather than midway.
    if (!_db->Exec("BEGIN IMMEDIATE", error)) return fail(error);
    // Comes before the upserts, which would otherwise be wiped: after DeleteAll and one SetInt,
    // the table ends with just that row.
    if (_clearAll && !_db->Exec("DELETE FROM save_store", error)) return fail(error);
    stores::Statement upsert(_db->Handle(),
                             "INSERT OR REPLACE INTO save_store(key, type, value) VALUES(?1, ?2, ?3)");
    stores::Statement remove(_db->Handle(), "DELETE FROM save_store WHERE key = ?1");
    if (!upsert.Valid() || !remove.Valid()) return fail(_db->LastError());
    // No key is in both lists, since setting a key removes its note here and deleting it removes
    // its entry.
    for (const std::string& key : _deleted) {
        remove.BindText(1, key);
        if (remove.Step() != SQLITE_DONE) return fail(_db->LastError());
        // SQLite needs a statement reset after a step before it takes new bindings.
        remove.Reset();
    }
    // Only what changed: a save with many keys writes nothing for the keys left alone.
    for (const auto& [key, entry] : _values) {
        if (!entry.changed) continue;
        const Value& value = entry.value;
        upsert.BindText(1, key);
        if (const int* i = std::get_if<int>(&value)) {
            upsert.BindText(2, "int");
            upsert.BindText(3, std::to_string(*i));
        } else if (const bool* b = std::get_if<bool>(&value)) {
            upsert.BindText(2, "bool");
            upsert.BindText(3, *b ? "1" : "0");
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            upsert.BindText(2, "text");
            upsert.BindText(3, *s);
        } else {
            upsert.BindText(2, "ints");
            upsert.BindText(3, JoinInts(std::get<std::vector<int>>(value)));
        }
        if (upsert.Step() != SQLITE_DONE) return fail(_db->LastError());
        upsert.Reset();
    }
    // Both statements are released first, so neither is still open on the connection during the
    // commit.
    upsert = stores::Statement();
    remove = stores::Statement();
    if (!_db->Exec("COMMIT", error)) return fail(error);
    // Only now does the file hold the changes; clearing the marks earlier would lose them if the
    // commit failed.
    ClearPending();
    return true;
}

}  // namespace eng
