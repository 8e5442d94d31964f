#pragma once
// The preference store: integers under text keys. Every change is written through to the file at once, so a
// value set is kept even if the process dies right after.
//
// File layout: preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

namespace stores {
class Connection;
}

class PreferenceStore {
  public:
    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads the file (a missing one is created empty, a damaged one kept aside with a logged message and
    // replaced by a fresh one). Returns false when no file could be used: values then live in memory only.
    bool Open(const std::string& path);
    void OpenInMemory();
    const std::string& Path() const { return _path; }
    bool HasFile() const;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

  private:
    void WriteFailed(const std::string& why);

    std::map<std::string, int, std::less<>> _values;
    std::unique_ptr<stores::Connection> _db;
    std::string _path;
    bool _writeFailing = false;
};

}  // namespace eng
