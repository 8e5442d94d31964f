#pragma once
// The engine log. Game diagnostics are plain messages; tests capture them instead of printing.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Mirrors every message into a file as well (the --log option). Empty path closes it. False (with the
    // reason in `error`) when the file cannot be opened or does not take a first line.
    static bool OpenFile(const std::string& path, std::string* error = nullptr);
    // Info messages are not printed to stderr when quiet; warnings and errors always are.
    static void SetQuiet(bool quiet);
};

// While alive, every log message is recorded here and not printed (nested captures stack).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { _entries.clear(); }

  private:
    friend class Log;
    std::vector<LogEntry> _entries;
    LogCapture* _previous;
};

}  // namespace eng
