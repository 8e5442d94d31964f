#include "SaveStore.h"

#include <sqlite3.h>

#include <charconv>

#include "SqliteFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

const stores::TableLayout kSaveTable{
    "save_store",
    "CREATE TABLE save_store(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)",
    {{"key", "TEXT", false, true}, {"type", "TEXT", true, false}, {"value", "TEXT", true, false}}};

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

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

}  // namespace

SaveStore::SaveStore() = default;
SaveStore::~SaveStore() = default;

bool SaveStore::Open(const std::string& path) {
    _values.clear();
    _dirty = false;
    _path = path;
    _db = std::make_unique<stores::Connection>();

    std::map<std::string, Value, std::less<>> loaded;
    auto reader = [&loaded](stores::Connection& db, std::string& reason) {
        loaded.clear();
        stores::Statement rows(db.Handle(), "SELECT key, type, value FROM save_store");
        int rc;
        while ((rc = rows.Step()) == SQLITE_ROW) {
            if (rows.ColumnType(0) == SQLITE_NULL) {
                reason = "a value has no key";
                return false;
            }
            std::string key = rows.ColumnText(0);
            std::string type = rows.ColumnText(1);
            std::string text = rows.ColumnText(2);
            Value value;
            if (type == "int") {
                int v;
                if (!ParseInt(text, v)) {
                    reason = "key \"" + key + "\" holds \"" + text + "\", not an int";
                    return false;
                }
                value = v;
            } else if (type == "bool") {
                if (text != "0" && text != "1") {
                    reason = "key \"" + key + "\" holds \"" + text + "\", not a bool";
                    return false;
                }
                value = text == "1";
            } else if (type == "text") {
                value = std::move(text);
            } else if (type == "ints") {
                std::vector<int> list;
                if (!ParseInts(text, list)) {
                    reason = "key \"" + key + "\" holds \"" + text + "\", not a list of ints";
                    return false;
                }
                value = std::move(list);
            } else {
                reason = "key \"" + key + "\" has the unknown type \"" + type + "\"";
                return false;
            }
            loaded.emplace(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE) {
            reason = db.LastError();
            return false;
        }
        return true;
    };

    bool ok = stores::OpenStoreFile(*_db, path, kSaveTable, reader, "Save file");
    if (!ok) {
        _db.reset();
        return false;
    }
    _values = std::move(loaded);
    return true;
}

void SaveStore::OpenInMemory() {
    _values.clear();
    _dirty = false;
    _path.clear();
    _db.reset();
}

bool SaveStore::HasFile() const {
    return _db && _db->IsOpen();
}

template <class T>
const T* SaveStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

void SaveStore::Put(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _dirty = true;
}

bool SaveStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool SaveStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return false;
    _values.erase(it);
    _dirty = true;
    return true;
}

void SaveStore::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

int SaveStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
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
    Put(key, std::string(value));
}

void SaveStore::SetInts(std::string_view key, std::vector<int> value) {
    Put(key, std::move(value));
}

bool SaveStore::Flush() {
    if (!HasFile()) {
        _dirty = false;
        return true;
    }
    if (!_dirty) return true;

    std::string error;
    auto fail = [&](std::string why) {
        std::string ignored;
        _db->Exec("ROLLBACK", ignored);
        Log::Error("Save file " + _path + " could not be written (" + why + "); it keeps its previous state");
        return false;
    };
    if (!_db->Exec("BEGIN IMMEDIATE", error)) return fail(error);
    if (!_db->Exec("DELETE FROM save_store", error)) return fail(error);
    stores::Statement insert(_db->Handle(), "INSERT INTO save_store(key, type, value) VALUES(?1, ?2, ?3)");
    if (!insert.Valid()) return fail(_db->LastError());
    for (const auto& [key, value] : _values) {
        insert.BindText(1, key);
        if (const int* i = std::get_if<int>(&value)) {
            insert.BindText(2, "int");
            insert.BindText(3, std::to_string(*i));
        } else if (const bool* b = std::get_if<bool>(&value)) {
            insert.BindText(2, "bool");
            insert.BindText(3, *b ? "1" : "0");
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            insert.BindText(2, "text");
            insert.BindText(3, *s);
        } else {
            insert.BindText(2, "ints");
            insert.BindText(3, JoinInts(std::get<std::vector<int>>(value)));
        }
        if (insert.Step() != SQLITE_DONE) return fail(_db->LastError());
        insert.Reset();
    }
    insert = stores::Statement();
    if (!_db->Exec("COMMIT", error)) return fail(error);
    _dirty = false;
    return true;
}

}  // namespace eng
