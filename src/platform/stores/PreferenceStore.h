#pragma once
// The preference store: integers under text keys. Every change is written through to the file at once, so a
// value set is kept even if the process dies right after.
//
// File layout: preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
    // Whether writes wait until the disk holds them (the default). Off, a crash of the process still leaves a
    // complete file, a power cut may not: for folders nobody plays on again, such as balancing runs'. Set
    // before Open, it holds from the file's first write.
    void SetSynchronous(bool on);
    bool Synchronous() const;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The int under `key` when it lies in [min, max], the default when absent. A value outside is damage of
    // that value: reported once with a warning (the file copied aside first, so nothing is lost), and the
    // nearest bound is used and written in its place.
    int GetIntWithin(std::string_view key, int defaultValue, int min, int max);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    // The keys that begin with `prefix`, in key order.
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    void DeleteAll();

  private:
    void WriteFailed(const std::string& why);
    void ReportOutOfRange(std::string_view key, const std::string& reason, int readsAs);

    std::map<std::string, int, std::less<>> _values;
    std::unique_ptr<stores::Connection> _db;
    bool _synchronous = true;
    std::string _path;
    bool _writeFailing = false;
    std::set<std::string, std::less<>> _reportedKeys;
    std::string _copyAside;
};

}  // namespace eng
