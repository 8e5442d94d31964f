#include "SqliteFile.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace eng::stores {

Statement::Statement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

Statement::Statement(Statement&& o) noexcept : _stmt(std::exchange(o._stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(_stmt);
        _stmt = std::exchange(o._stmt, nullptr);
    }
    return *this;
}

void Statement::BindText(int index, std::string_view text) {
    sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::BindInt(int index, long long value) {
    sqlite3_bind_int64(_stmt, index, value);
}

int Statement::Step() {
    return _stmt ? sqlite3_step(_stmt) : SQLITE_MISUSE;
}

void Statement::Reset() {
    if (!_stmt) return;
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

std::string Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    int bytes = sqlite3_column_bytes(_stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

long long Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

int Statement::ColumnType(int column) const {
    return sqlite3_column_type(_stmt, column);
}

Connection::~Connection() {
    Close();
}

bool Connection::Open(const std::string& path, std::string& error) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Before anything is written, the table of a new file included.
    if (!_synchronous && !Exec("PRAGMA synchronous = OFF", error)) {
        Close();
        return false;
    }
    return true;
}

void Connection::Close() {
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool Connection::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : LastError();
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Connection::SetSynchronous(bool on, std::string& error) {
    _synchronous = on;
    return !_db || Exec(on ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF", error);
}

bool Connection::Synchronous() const {
    if (!_db) return false;
    Statement mode(_db, "PRAGMA synchronous");
    return mode.Step() == SQLITE_ROW && mode.ColumnInt(0) != 0;
}

std::string Connection::LastError() const {
    return _db ? sqlite3_errmsg(_db) : "no connection";
}

namespace {

// Compares the table's columns with the expected ones; `exists` tells a missing table from a different one.
bool SchemaMatches(Connection& db, const TableLayout& layout, bool& exists, std::string& reason) {
    std::string sql = std::string("PRAGMA table_info(") + layout.table + ")";
    Statement info(db.Handle(), sql);
    if (!info.Valid()) {
        reason = db.LastError();
        return false;
    }
    std::size_t index = 0;
    int rc;
    exists = false;
    while ((rc = info.Step()) == SQLITE_ROW) {
        exists = true;
        if (index >= layout.columns.size()) {
            reason = std::string("table ") + layout.table + " has unexpected columns";
            return false;
        }
        const ColumnLayout& want = layout.columns[index++];
        bool same = info.ColumnText(1) == want.name && info.ColumnText(2) == want.type &&
                    (info.ColumnInt(3) != 0) == want.notNull && (info.ColumnInt(5) != 0) == want.primaryKey;
        if (!same) {
            reason = std::string("table ") + layout.table + " has another layout";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        reason = db.LastError();
        return false;
    }
    if (exists && index != layout.columns.size()) {
        reason = std::string("table ") + layout.table + " lacks columns";
        return false;
    }
    return true;
}

// Reads the file as far as needed to know it is ours; creates the table in an empty database.
bool ReadFile(Connection& db, const std::string& path, const TableLayout& layout, const RowReader& reader,
              std::string& reason) {
    if (!db.Open(path, reason)) return false;

    // The first real read fails here for anything that is not a database.
    Statement objects(db.Handle(), "SELECT count(*) FROM sqlite_master");
    if (!objects.Valid() || objects.Step() != SQLITE_ROW) {
        reason = db.LastError();
        return false;
    }
    long long objectCount = objects.ColumnInt(0);
    objects = Statement();

    // The full check: the quick one does not see an index that misses rows, after which a replace would
    // write a second row for a key and the next start would read the old one.
    Statement check(db.Handle(), "PRAGMA integrity_check(1)");
    if (!check.Valid() || check.Step() != SQLITE_ROW) {
        reason = db.LastError();
        return false;
    }
    if (std::string verdict = check.ColumnText(0); verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return false;
    }
    check = Statement();

    bool exists = false;
    if (!SchemaMatches(db, layout, exists, reason)) return false;
    if (!exists) {
        // An empty database becomes ours; one holding other things is someone else's file.
        if (objectCount != 0) {
            reason = std::string("no table ") + layout.table;
            return false;
        }
        return db.Exec(layout.createSql, reason);
    }
    return reader(db, reason);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name beside `path` that no earlier kept file has.
std::string FreeAsideName(const std::string& path) {
    std::string base = path + ".damaged-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

// SQLite takes a short file for an empty database and would write over it: a file with bytes in it must
// start with the database header to be ours.
bool HeaderFault(const std::string& path, std::uintmax_t size, std::string& reason) {
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                     'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    if (!in.read(head, sizeof(head)) || std::memcmp(head, kHeader, sizeof(head)) != 0) {
        reason = "not a database (" + std::to_string(size) + " bytes without the database header)";
        return true;
    }
    return false;
}

}  // namespace

std::string CopyAside(const std::string& path, std::string& error) {
    std::string target = FreeAsideName(path);
    std::error_code ec;
    if (!fs::copy_file(path, target, ec)) {
        error = ec ? ec.message() : "copy failed";
        fs::remove(target, ec);  // never leave a partial copy that looks like a kept file
        return "";
    }
    return target;
}

std::string CopyAsideOnce(const std::string& path, std::string& keptAs) {
    if (keptAs.empty()) {
        std::string error;
        keptAs = CopyAside(path, error);
        if (keptAs.empty()) return ", and the file could not be copied aside (" + error + ")";
    }
    return ", and the file was kept as " + keptAs;
}

bool ReadKeyedRows(Connection& db, const char* sql,
                   const std::function<bool(Statement& row, std::string key, std::string& reason)>& row,
                   std::string& reason) {
    Statement rows(db.Handle(), sql);
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (rows.ColumnType(0) == SQLITE_NULL) {
            reason = "a value has no key";
            return false;
        }
        if (!row(rows, rows.ColumnText(0), reason)) return false;
    }
    if (rc != SQLITE_DONE) {
        reason = db.LastError();
        return false;
    }
    return true;
}

std::string KeepAside(const std::string& path, std::string& error) {
    std::string target = FreeAsideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A stale journal left beside the file would be rolled into the fresh file, so it goes along.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
    }
    return target;
}

bool OpenStoreFile(Connection& db, const std::string& path, const TableLayout& layout,
                   const RowReader& reader, std::string_view description, OpenOutcome* outcome) {
    OpenOutcome local;
    OpenOutcome& out = outcome ? *outcome : local;
    out = OpenOutcome{};
    std::string what(description);

    std::error_code ec;
    bool existed = fs::exists(path, ec);
    std::uintmax_t size = existed ? fs::file_size(path, ec) : 0;
    if (ec) size = 0;
    std::string reason;
    bool headerBad = existed && size > 0 && HeaderFault(path, size, reason);

    if (!headerBad) {
        if (existed && ::access(path.c_str(), R_OK | W_OK) != 0) {
            // Not ours to move: someone else's permissions, not damage.
            Log::Error(what + " " + path + " cannot be read and written (" + std::strerror(errno) +
                       "); it is left as it is and values stay in memory this run");
            return false;
        }
        if (ReadFile(db, path, layout, reader, reason)) return true;
        db.Close();
        if (!existed || size == 0) {
            // Nothing was there to be damaged: the folder does not take the file (read-only, full).
            if (!existed) fs::remove(path, ec);
            for (const char* side : {"-journal", "-wal", "-shm"})
                if (!existed) fs::remove(path + side, ec);
            Log::Error(what + " " + path + " cannot be written (" + reason +
                       "); values stay in memory this run");
            return false;
        }
    }
    out.damaged = true;
    out.reason = reason;

    std::string keepError;
    std::string kept = KeepAside(path, keepError);
    if (kept.empty()) {
        // Without a copy the file must stay untouched: this run keeps its values in memory only.
        Log::Error(what + " " + path + " cannot be read (" + reason + ") and could not be moved aside (" +
                   keepError + "); it is left as it is and nothing will be written to it this run");
        return false;
    }
    out.keptAs = kept;
    Log::Error(what + " " + path + " cannot be read (" + reason + "); it was kept as " + kept +
               " and the game starts fresh");

    std::string freshError;
    if (db.Open(path, freshError) && db.Exec(layout.createSql, freshError)) return true;
    db.Close();
    fs::remove(path, ec);
    Log::Error(what + " " + path + " cannot be written (" + freshError + "); values stay in memory this run");
    return false;
}

}  // namespace eng::stores
