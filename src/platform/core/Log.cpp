#include "Log.h"

#include <cstdio>
#include <fstream>

namespace eng {
namespace {
LogCapture* g_capture = nullptr;
bool g_quiet = false;
std::ofstream& File() {
    static std::ofstream file;
    return file;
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
    if (g_capture) {
        g_capture->_entries.push_back({level, std::string(message)});
        return;
    }
    if (File().is_open()) {
        File() << Prefix(level) << message << '\n';
        File().flush();
    }
    if (!g_quiet || level != LogLevel::Info) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

bool Log::OpenFile(const std::string& path) {
    if (File().is_open()) File().close();
    if (path.empty()) return true;
    File().open(path, std::ios::out | std::ios::trunc);
    return File().is_open();
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = _previous;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& e : _entries)
        if (e.message.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
