/*
 * Routes each log message to one destination set: the innermost live LogCapture if there is one,
 * otherwise the open log file plus stderr. The Info, Warning and Error shorthands all funnel into
 * Write, which reads the shared capture pointer, quiet flag and file stream kept here. OpenFile
 * must succeed before lines reach a file, and a failed write closes the stream again, so later
 * messages skip it.
 */
#include "Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
std::ofstream& File() {
    static std::ofstream file;
    return file;
}
std::string& FilePath() {
    static std::string path;
    return path;
}
// Writes one line to the log file; a file that stops taking lines (a full disk) is said once and dropped.
bool WriteToFile(std::string_view prefix, std::string_view message) {
    // errno is zeroed first so that a value left by some earlier call is not reported as the cause
    // of this failure.
    std::ofstream& file = File();
    errno = 0;
    file << prefix << message << '\n';
    // Flushing after each line makes a write error show up at the line that met it, not at some
    // later one.
    file.flush();
    if (file) return true;
    // Saved before close(), which may change errno itself.
    int error = errno;
    file.close();
    std::fprintf(stderr, "error: the log file %s cannot be written (%s); messages go to the terminal only\n",
                 FilePath().c_str(), error ? std::strerror(error) : "write failed");
    return false;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    // A capture takes the message whole: neither the file nor stderr sees it, and an outer capture
    // does not either.
    if (g_capture) {
        g_capture->_entries.push_back({level, std::string(message)});
        return;
    }
    if (File().is_open()) WriteToFile(Prefix(level), message);
    // Quiet affects only stderr; Info lines still go to the file.
    if (!g_quiet || level != LogLevel::Info) {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

bool Log::OpenFile(const std::string& path, std::string* error) {
    if (File().is_open()) File().close();
    FilePath() = path;
    if (path.empty()) return true;
    errno = 0;
    File().open(path, std::ios::out | std::ios::trunc);
    if (!File().is_open()) {
        if (error) *error = errno ? std::strerror(errno) : "cannot open it";
        return false;
    }
    // A first line proves the file takes writes (a full disk, /dev/full, accepts the open and then nothing).
    std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    errno = 0;
    File() << "log opened " << stamp << '\n';
    File().flush();
    if (!File()) {
        if (error) *error = errno ? std::strerror(errno) : "write failed";
        File().close();
        return false;
    }
    return true;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

// Captures link through _previous like a stack, so they must be destroyed in the reverse order of
// their creation.
LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = _previous;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    // Counts matching entries, not occurrences: a message holding the fragment twice adds one.
    for (const auto& e : _entries)
        if (e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
