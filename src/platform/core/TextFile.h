#pragma once
// Reads a whole text file with a size limit, so a huge file or an endless device (/dev/zero) cannot take all
// memory, and a folder or an empty path is refused instead of reading as empty.
#include <cstddef>
#include <string>

namespace eng {

// One mebibyte, the unit the limits are written in.
inline constexpr std::size_t kMiB = 1024 * 1024;

// Reads `path` into `out`. On failure returns false and says why in `error` (without the path: the caller
// names the file the way its user knows it), e.g. "cannot be opened (No such file or directory)".
bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace eng
