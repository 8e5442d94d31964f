/*
 * Reads a file in blocks of up to 64 KiB and checks the limit before appending each one, so the
 * result never exceeds it. Every failure leaves the output empty and a reason in `error`.
 */
#include "TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace eng {

namespace fs = std::filesystem;

bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    if (path.empty()) {
        error = "no file name was given";
        return false;
    }
    std::error_code ec;
    // With an error code this does not throw; a missing path falls through to fopen, which
    // supplies the reason.
    if (fs::is_directory(path, ec)) {
        error = "is a folder, not a file";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return false;
    }
    char buffer[64 * 1024];
    while (true) {
        std::size_t n = std::fread(buffer, 1, sizeof(buffer), file.get());
        if (n > 0) {
            // Exactly `maxBytes` still passes. A limit of 2097152 is reported as 2 MiB, 1500000 in
            // bytes.
            if (out.size() + n > maxBytes) {
                out.clear();
                error = maxBytes >= kMiB && maxBytes % kMiB == 0
                            ? "is larger than " + std::to_string(maxBytes / kMiB) + " MiB"
                            : "is larger than " + std::to_string(maxBytes) + " bytes";
                return false;
            }
            out.append(buffer, n);
        }
        // A short block means end or error, and only ferror tells them apart.
        if (n < sizeof(buffer)) {
            if (std::ferror(file.get())) {
                out.clear();
                error = std::string("cannot be read (") + std::strerror(errno) + ")";
                return false;
            }
            return true;
        }
    }
}

}  // namespace eng
