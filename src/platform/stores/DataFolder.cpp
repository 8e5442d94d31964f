/*
 * Chooses the folder for the player's files and, when asked, creates it. DataFolderPath only
 * builds a path; PrepareDataFolder calls it, then touches the disk and answers "" on failure.
 */
#include "DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// An empty HOME counts as unset. The user database comes next, and the working folder is the last
// resort, so the result is not empty for want of a HOME.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

std::string DataFolderPath(std::string_view overridePath) {
    if (!overridePath.empty()) return std::string(overridePath);
    // A relative XDG_DATA_HOME is invalid and is ignored, as the convention asks.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return (fs::path(xdg) / "mill").string();
    // With HOME=/home/u this gives /home/u/.local/share/mill.
    return (fs::path(HomeFolder()) / ".local" / "share" / "mill").string();
}

std::string PrepareDataFolder(std::string_view overridePath) {
    std::string folder = DataFolderPath(overridePath);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The order matters: is_directory overwrites ec, so it runs only when creation reported no
    // error, and the first error reaches the log.
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("Data folder " + folder + " cannot be created (" + (ec ? ec.message() : "not a folder") +
                   ")");
        return "";
    }
    return folder;
}

}  // namespace eng
