#pragma once
// Shared plumbing of the two store files: one SQLite connection, prepared statements, the schema check and
// the keeping aside of a file that cannot be read. Private to the stores module.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::stores {

// A prepared statement; finalized on destruction. Values are only ever bound, never spliced into SQL.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&& o) noexcept;

    bool Valid() const { return _stmt != nullptr; }
    void BindText(int index, std::string_view text);
    void BindInt(int index, long long value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();
    std::string ColumnText(int column) const;
    long long ColumnInt(int column) const;
    int ColumnType(int column) const;

  private:
    sqlite3_stmt* _stmt = nullptr;
};

// One connection to a store file.
class Connection {
  public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    sqlite3* Handle() const { return _db; }
    bool Exec(const char* sql, std::string& error);
    // Whether a commit waits until the disk holds it (the default) or only hands it to the operating system,
    // which keeps it through a crash of the process but not through a power cut. Set before Open, it holds
    // from the first write.
    bool SetSynchronous(bool on, std::string& error);
    // What the connection does now (false without a connection).
    bool Synchronous() const;
    std::string LastError() const;

  private:
    sqlite3* _db = nullptr;
    bool _synchronous = true;
};

struct ColumnLayout {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};

struct TableLayout {
    const char* table;
    const char* createSql;
    std::vector<ColumnLayout> columns;
};

// Reads every row of an opened, schema-checked file; returns false with a reason when a row is unusable.
using RowReader = std::function<bool(Connection& db, std::string& reason)>;

// Steps every row `sql` selects, its first column being the key: `row` takes each (false with a reason
// refuses the file). A row without a key, or a failing read, refuses it too.
bool ReadKeyedRows(Connection& db, const char* sql,
                   const std::function<bool(Statement& row, std::string key, std::string& reason)>& row,
                   std::string& reason);

// What opening found, for stores that report damage to the game.
struct OpenOutcome {
    bool damaged = false;  // the file held something that is not a store of this kind
    std::string reason;
    std::string keptAs;  // where the damaged file went; "" when it could not be moved
};

// Opens the store file at `path` and reads it with `reader`. A missing or empty file gets the table and reads
// as empty. A file that is not a database, fails its integrity check, holds another schema or rows `reader`
// refuses is logged once (naming the file), kept aside under a new name, and a fresh file takes its place.
// A file that cannot be created or written (a read-only or full folder, no permission) is said to be so,
// never called damaged, and nothing is left behind. Returns false when no usable file could be had: the
// store then lives in memory.
bool OpenStoreFile(Connection& db, const std::string& path, const TableLayout& layout,
                   const RowReader& reader, std::string_view description, OpenOutcome* outcome = nullptr);

// Moves `path` (and its journal files) to "<path>.damaged-YYYYMMDD-HHMMSS", adding "-2", "-3"... when that
// name is taken, so an earlier kept file is never overwritten. Returns the new name, "" on failure.
std::string KeepAside(const std::string& path, std::string& error);
// The same name pattern, but the file is copied and stays in use (one bad value in a readable file).
std::string CopyAside(const std::string& path, std::string& error);
// Copies `path` aside once a run, `keptAs` remembering where ("" until then, and after a failed copy), and
// returns how a report of a bad value ends: where the file was kept, or why it could not be copied.
std::string CopyAsideOnce(const std::string& path, std::string& keptAs);

}  // namespace eng::stores
